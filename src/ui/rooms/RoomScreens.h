#pragma once
// The three room screens, each a RoomScreenCore with its family table:
//   Canvas_restUI       first map's lounges 1-3 (canvas "Canvas_rest");
//   Canvas_RestUIMap2   second map's lounges 1-4 with queue places (canvas "Canvas_restMap2");
//   Canvas_GymUI        first map's gym rooms 1-2 (canvas "Canvas_gym").
// A room tap stores the room number in RecordManager.restNum or gymNum, points an existing
// screen at the room (SetShoWhichRest / SetShoWhichGym) and shows the screen.

#include "src/ui/rooms/RoomScreenCore.h"

class Canvas_restUI : public RoomScreenCore {
public:
    static inline Canvas_restUI* InstanceK = nullptr;
    static const RoomFamily& Family();

    Canvas_restUI() : RoomScreenCore(Family()) {}
    void Awake() override;
    void OnDestroy() override;
    void SetShoWhichRest(std::int32_t num) { ShowRoom(num); }

    static void Describe(gh::TypeBuilder<Canvas_restUI>& t);
};

class Canvas_RestUIMap2 : public RoomScreenCore {
public:
    static inline Canvas_RestUIMap2* InstanceK = nullptr;
    static const RoomFamily& Family();

    Canvas_RestUIMap2() : RoomScreenCore(Family()) {}
    void Awake() override;
    void OnDestroy() override;
    void SetShoWhichRest(std::int32_t num) { ShowRoom(num); }

    static void Describe(gh::TypeBuilder<Canvas_RestUIMap2>& t);
};

class Canvas_GymUI : public RoomScreenCore {
public:
    static inline Canvas_GymUI* InstanceK = nullptr;
    static const RoomFamily& Family();

    Canvas_GymUI() : RoomScreenCore(Family()) {}
    void Awake() override;
    void OnDestroy() override;
    void SetShoWhichGym(std::int32_t num) { ShowRoom(num); }
    // Adds a new gym room record under the next number (not called by the game).
    void CreateNewRestRoom();

    static void Describe(gh::TypeBuilder<Canvas_GymUI>& t);
};
