#pragma once
// How many more units a room can take in the world: the map's build-state registry must still
// hold a hidden object of the room's kind, and the next unit's count must be a value the kind
// accepts ("LFBox1" .. "LFBox10" on the first map, up to 5 on the second). Asked of the first
// map's registry or the second's, whichever the screen belongs to.

#include <cstdint>
#include <string_view>

namespace room_boxes {

// True when a unit with count `nextCount` can still be shown in the room of registry kind
// `kind` (a state-map name such as "LoungeFirstStateDic") on map 1 or 2. False without the
// map's registry or the kind.
bool CanShowUnit(int map, std::string_view kind, std::int32_t nextCount);

}  // namespace room_boxes
