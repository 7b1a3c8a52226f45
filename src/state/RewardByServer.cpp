#include "src/state/RewardByServer.h"

#include "src/state/RuleManager.h"

double RewardByServer::profitPerSecond() const {
    return RuleManager::GetPerMachineSecondGet();
}
