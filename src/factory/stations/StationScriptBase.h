#pragma once
// What the station scripts of both maps share (MachineCallbackBase on the first map,
// MachineCallBack on the second): the clip-event operations on the car body handed over (moves,
// parts shown and hidden, re-parenting, painting), the end of the clip that frees the slot and
// sends the body on, and the every-frame look-ahead that asks for a free slot of the next station
// that has one. A clip event that finds no car body, a part path or a renderer missing logs once
// and is skipped.

#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/world/Material.h"
#include "engine/world/MeshRenderer.h"
#include "engine/world/ParticleSystem.h"

class StationScriptBase : public gh::Component {
public:
    enum class Axis { X, Y, Z };

protected:
    StationScriptBase() = default;
    StationScriptBase(const StationScriptBase&) = default;

    // The car body handed to this slot (nullptr when none).
    virtual gh::SceneObject* HandedCar() const = 0;

    gh::SceneObject* CarFor(std::string_view operation);
    void KeepHome(gh::SceneObject* car);
    void MoveCar(std::string_view operation, Axis axis, bool local, float to, float seconds);
    void MoveCarChild(std::string_view operation, int child, Axis axis, float to, float seconds);
    void ShowCarChildren(std::string_view operation, std::initializer_list<int> children, bool show);
    void ShowSlotPart(std::string_view path, bool show);
    // Material colour white, then emission white × 0.5.
    void WhitenCarChild(std::string_view operation, int child);
    void SetCarParent(gh::SceneObject* parent);
    void MaterialOnChildren(std::string_view operation, const std::shared_ptr<gh::Material>& material);
    // The painting station: a random spray colour on both nozzles, played.
    void DrawSpray(std::string_view nozzle1, std::string_view nozzle2, gh::Ref<gh::Transform>& root1,
                   gh::Ref<gh::Transform>& root2, gh::Ref<gh::ParticleSystem>& effect1,
                   gh::Ref<gh::ParticleSystem>& effect2, gh::Color& tmpColor);
    // The painting station: the spray colour on the parts, then their emission 0.6 of it.
    void PaintCarChildren(std::initializer_list<int> children, gh::Color& tmpColor);
    gh::MeshRenderer* CarChildRenderer(std::string_view operation, int child);

    // The end of the clip: the body moves on past `station`, the slot reads free again and a body
    // re-parented under the slot goes back where it was handed over.
    void FinishCar(std::string_view operation, int station, std::string* slotText,
                   const std::function<void()>& stationOneCredit);
    // Asks for a free slot of the first later station that is not all occupied.
    static void LookAhead(int station, std::string_view findKey,
                          const std::function<bool(const std::string&)>& isAllOccupied);

    void LogOnce(std::string_view what, const std::string& line);

    gh::Ref<gh::Transform> homeParent_;  // where the body was when it was handed over

private:
    std::vector<std::string> logged_;
};
