/*
 * Turns a station number into the matching component of a slot, returned as a MachineBase pointer
 * so callers need not know the concrete class.
 */
#pragma once
// The first map's station component of a slot for station 1..9 (Machine1 .. Machine9).

#include "engine/core/SceneObject.h"
#include "src/factory/stations/MachineBase.h"

inline MachineBase* FirstMapStation(gh::SceneObject& slot, int station) {
    switch (station) {
        case 1:
            return slot.GetComponent<Machine1>();
        case 2:
            return slot.GetComponent<Machine2>();
        case 3:
            return slot.GetComponent<Machine3>();
        case 4:
            return slot.GetComponent<Machine4>();
        case 5:
            return slot.GetComponent<Machine5>();
        case 6:
            return slot.GetComponent<Machine6>();
        case 7:
            return slot.GetComponent<Machine7>();
        case 8:
            return slot.GetComponent<Machine8>();
        case 9:
            return slot.GetComponent<Machine9>();
        // Numbers outside 1 to 9 give null, including the 0 that MachineCallbackBase::Station()
        // uses for a slot without a tag.
        default:
            return nullptr;
    }
}
