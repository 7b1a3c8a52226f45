#pragma once
// The values a rewarded offer sends with the server's advertisement-reward request, in this
// order: stayAdTime, profitPerSecond, diamond, aiCount. Only the income per second is live.

class RewardByServer {
public:
    double stayAdTime() const { return -1.0; }
    double profitPerSecond() const;  // RuleManager::GetPerMachineSecondGet, asked each time
    double diamond() const { return 1.0; }
    double aiCount() const { return -1.0; }
};
