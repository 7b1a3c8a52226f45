#pragma once
// PelinData: the names of the partner's analytics events for tutorial steps and first-map
// buildings, and the level events sent after every building bought.

#include <cstdint>
#include <string>

class PelinData {
public:
    PelinData() = delete;

    static inline const std::string guid1 = "1_guide_start";
    static inline const std::string guid2 = "2_upgrade_1st";
    static inline const std::string guid3 = "3_upgrade_park";
    static inline const std::string guid4 = "4_upgrade_entrance";
    static inline const std::string guid5 = "5_click_doll";
    static inline const std::string guid6 = "6_click_entrance";
    static inline const std::string guid7 = "7_unlock_2nd";
    static inline const std::string guid8 = "8_unlock_3rd";
    static inline const std::string guid9 = "9_unlock_4th";
    static inline const std::string guid10 = "10_unlock_5th";
    static inline const std::string guid11 = "11_unlock_6th";
    static inline const std::string guid12 = "map2_unlock";

    // The n-th building ever bought: finishes level n - 1 (from the second on), starts level n.
    static void SendLevelEvent(std::int32_t config1Id);
};
