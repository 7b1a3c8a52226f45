/*
 * Reports numbered levels through the native bridge: 5 finishes "4", then starts "5"; 1 only
 * starts.
 */
#include "src/ui/screens/PelinData.h"

#include "src/services/NativeBridgeManager.h"

void PelinData::SendLevelEvent(std::int32_t config1Id) {
    if (config1Id > 1) NativeBridgeManager::FinishLevelTovi(std::to_string(config1Id - 1));
    NativeBridgeManager::StartLevelTovi(std::to_string(config1Id));
}
