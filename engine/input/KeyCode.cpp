#include "engine/input/KeyCode.h"

namespace gh {

std::span<const EnumEntry<KeyCode>> DescribeEnum(KeyCode*) {
    static constexpr EnumEntry<KeyCode> kEntries[] = {
        GH_ENUM_ENTRY(KeyCode, None),        GH_ENUM_ENTRY(KeyCode, A),
        GH_ENUM_ENTRY(KeyCode, B),           GH_ENUM_ENTRY(KeyCode, C),
        GH_ENUM_ENTRY(KeyCode, D),           GH_ENUM_ENTRY(KeyCode, E),
        GH_ENUM_ENTRY(KeyCode, F),           GH_ENUM_ENTRY(KeyCode, G),
        GH_ENUM_ENTRY(KeyCode, H),           GH_ENUM_ENTRY(KeyCode, I),
        GH_ENUM_ENTRY(KeyCode, J),           GH_ENUM_ENTRY(KeyCode, K),
        GH_ENUM_ENTRY(KeyCode, L),           GH_ENUM_ENTRY(KeyCode, M),
        GH_ENUM_ENTRY(KeyCode, N),           GH_ENUM_ENTRY(KeyCode, O),
        GH_ENUM_ENTRY(KeyCode, P),           GH_ENUM_ENTRY(KeyCode, Q),
        GH_ENUM_ENTRY(KeyCode, R),           GH_ENUM_ENTRY(KeyCode, S),
        GH_ENUM_ENTRY(KeyCode, T),           GH_ENUM_ENTRY(KeyCode, U),
        GH_ENUM_ENTRY(KeyCode, V),           GH_ENUM_ENTRY(KeyCode, W),
        GH_ENUM_ENTRY(KeyCode, X),           GH_ENUM_ENTRY(KeyCode, Y),
        GH_ENUM_ENTRY(KeyCode, Z),           GH_ENUM_ENTRY(KeyCode, Alpha0),
        GH_ENUM_ENTRY(KeyCode, Alpha1),      GH_ENUM_ENTRY(KeyCode, Alpha2),
        GH_ENUM_ENTRY(KeyCode, Alpha3),      GH_ENUM_ENTRY(KeyCode, Alpha4),
        GH_ENUM_ENTRY(KeyCode, Alpha5),      GH_ENUM_ENTRY(KeyCode, Alpha6),
        GH_ENUM_ENTRY(KeyCode, Alpha7),      GH_ENUM_ENTRY(KeyCode, Alpha8),
        GH_ENUM_ENTRY(KeyCode, Alpha9),      GH_ENUM_ENTRY(KeyCode, Space),
        GH_ENUM_ENTRY(KeyCode, Return),      GH_ENUM_ENTRY(KeyCode, Escape),
        GH_ENUM_ENTRY(KeyCode, Backspace),   GH_ENUM_ENTRY(KeyCode, Tab),
        GH_ENUM_ENTRY(KeyCode, Delete),      GH_ENUM_ENTRY(KeyCode, Insert),
        GH_ENUM_ENTRY(KeyCode, Home),        GH_ENUM_ENTRY(KeyCode, End),
        GH_ENUM_ENTRY(KeyCode, PageUp),      GH_ENUM_ENTRY(KeyCode, PageDown),
        GH_ENUM_ENTRY(KeyCode, UpArrow),     GH_ENUM_ENTRY(KeyCode, DownArrow),
        GH_ENUM_ENTRY(KeyCode, LeftArrow),   GH_ENUM_ENTRY(KeyCode, RightArrow),
        GH_ENUM_ENTRY(KeyCode, LeftShift),   GH_ENUM_ENTRY(KeyCode, RightShift),
        GH_ENUM_ENTRY(KeyCode, LeftControl), GH_ENUM_ENTRY(KeyCode, RightControl),
        GH_ENUM_ENTRY(KeyCode, LeftAlt),     GH_ENUM_ENTRY(KeyCode, RightAlt),
        GH_ENUM_ENTRY(KeyCode, KeypadEnter), GH_ENUM_ENTRY(KeyCode, F1),
        GH_ENUM_ENTRY(KeyCode, F2),          GH_ENUM_ENTRY(KeyCode, F3),
        GH_ENUM_ENTRY(KeyCode, F4),          GH_ENUM_ENTRY(KeyCode, F5),
        GH_ENUM_ENTRY(KeyCode, F6),          GH_ENUM_ENTRY(KeyCode, F7),
        GH_ENUM_ENTRY(KeyCode, F8),          GH_ENUM_ENTRY(KeyCode, F9),
        GH_ENUM_ENTRY(KeyCode, F10),         GH_ENUM_ENTRY(KeyCode, F11),
        GH_ENUM_ENTRY(KeyCode, F12),
    };
    return kEntries;
}

}  // namespace gh
