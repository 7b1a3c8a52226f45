/*
 * Carries out station operations on whatever body HandedCar() returns, as tweens, visibility
 * switches, material changes and parent changes. The helpers that need the body fetch it first and
 * return early when it is null; absent parts are logged and passed over. homeParent_ links the two
 * ends of a visit: KeepHome records it and FinishCar restores from it. LookAhead stands apart,
 * using no body and no instance state, and only sends a message.
 */
#include "src/factory/stations/StationScriptBase.h"

#include <algorithm>
#include <array>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/Tween.h"
#include "engine/world/MeshRenderer.h"
#include "src/factory/line/LineCar.h"
#include "src/framework/OxMessageT.h"

void StationScriptBase::LogOnce(std::string_view what, const std::string& line) {
    // Matching is by key, not by text. MoveCarChild, ShowCarChildren and CarChildRenderer share
    // keys such as "child-3", so the first of them to miss part 3 silences the others for that
    // part.
    if (std::find(logged_.begin(), logged_.end(), what) != logged_.end()) return;
    logged_.emplace_back(what);
    gh::Log::Warning(line);
}

gh::SceneObject* StationScriptBase::CarFor(std::string_view operation) {
    gh::SceneObject* car = HandedCar();
    if (!car)
        LogOnce(std::string("nocar-") + std::string(operation),
                "'" + name() + "': " + std::string(operation) + " with no car body handed over; skipped");
    return car;
}

void StationScriptBase::KeepHome(gh::SceneObject* car) {
    // A null car clears the record. This has to run before SetCarParent changes the parent, or
    // FinishCar would take the station part for the body's home.
    homeParent_ = car ? car->transform()->parent() : nullptr;
}

void StationScriptBase::MoveCar(std::string_view operation, Axis axis, bool local, float to, float seconds) {
    gh::SceneObject* car = CarFor(operation);
    if (!car) return;
    gh::Transform& t = *car->transform();
    gh::Tween tween;
    switch (axis) {
        case Axis::X:
            tween = local ? gh::Tween::LocalMoveX(t, to, seconds) : gh::Tween::MoveX(t, to, seconds);
            break;
        case Axis::Y:
            tween = local ? gh::Tween::LocalMoveY(t, to, seconds) : gh::Tween::MoveY(t, to, seconds);
            break;
        case Axis::Z:
            tween = local ? gh::Tween::LocalMoveZ(t, to, seconds) : gh::Tween::MoveZ(t, to, seconds);
            break;
    }
    tween.SetTarget(car);
}

void StationScriptBase::MoveCarChild(std::string_view operation, int child, Axis axis, float to,
                                     float seconds) {
    gh::SceneObject* car = CarFor(operation);
    if (!car) return;
    // Tests the upper bound only, so callers must pass 0 or more. Child 3 needs a count of at
    // least 4.
    if (child >= car->transform()->childCount()) {
        LogOnce(std::string("child-") + std::to_string(child),
                "'" + name() + "': the car body has no part " + std::to_string(child) + "; skipped");
        return;
    }
    // Child tweens are local, so `to` is relative to the body and stays valid while the body
    // itself is moving.
    gh::Transform& t = *car->transform()->GetChild(child);
    gh::Tween tween = axis == Axis::X   ? gh::Tween::LocalMoveX(t, to, seconds)
                      : axis == Axis::Y ? gh::Tween::LocalMoveY(t, to, seconds)
                                        : gh::Tween::LocalMoveZ(t, to, seconds);
    tween.SetTarget(t.gameObject());
}

void StationScriptBase::ShowCarChildren(std::string_view operation, std::initializer_list<int> children,
                                        bool show) {
    gh::SceneObject* car = CarFor(operation);
    if (!car) return;
    for (int n : children) {
        if (n >= car->transform()->childCount()) {
            LogOnce(std::string("child-") + std::to_string(n),
                    "'" + name() + "': the car body has no part " + std::to_string(n) + "; skipped");
            // One absent part does not stop the rest: with {9, 0} on a body of five parts, 9 is
            // logged and 0 is still switched.
            continue;
        }
        car->transform()->GetChild(n)->gameObject()->SetActive(show);
    }
}

void StationScriptBase::ShowSlotPart(std::string_view path, bool show) {
    // The path is searched under this slot, not under the car, so this works with no body handed
    // over.
    gh::Transform* part = transform()->Find(path);
    if (!part) {
        LogOnce(std::string("part-") + std::string(path),
                "'" + name() + "': the station has no part \"" + std::string(path) + "\"; skipped");
        return;
    }
    part->gameObject()->SetActive(show);
}

gh::MeshRenderer* StationScriptBase::CarChildRenderer(std::string_view operation, int child) {
    gh::SceneObject* car = CarFor(operation);
    if (!car) return nullptr;
    if (child >= car->transform()->childCount()) {
        LogOnce(std::string("child-") + std::to_string(child),
                "'" + name() + "': the car body has no part " + std::to_string(child) + "; skipped");
        return nullptr;
    }
    gh::SceneObject* part = car->transform()->GetChild(child)->gameObject();
    gh::MeshRenderer* renderer = part->GetComponent<gh::MeshRenderer>();
    // No renderer gives null just as no part does, so callers need a single test.
    if (!renderer)
        LogOnce(std::string("renderer-") + std::to_string(child),
                "'" + name() + "': car part '" + part->name + "' has no renderer; skipped");
    return renderer;
}

void StationScriptBase::WhitenCarChild(std::string_view operation, int child) {
    gh::MeshRenderer* r = CarChildRenderer(operation, child);
    if (!r) return;
    r->material().color = gh::Color::white();
    r->material().SetColor("_EmissionColor", gh::Color::white() * 0.5f);
}

void StationScriptBase::SetCarParent(gh::SceneObject* parent) {
    gh::SceneObject* car = CarFor("SetParents_M");
    if (!car) return;
    // homeParent_ is left alone, so FinishCar still knows the hand-over parent however often the
    // body is re-parented.
    car->transform()->SetParent(parent ? parent->transform() : nullptr, true);
}

void StationScriptBase::MaterialOnChildren(std::string_view operation,
                                           const std::shared_ptr<gh::Material>& material) {
    gh::SceneObject* car = CarFor(operation);
    if (!car) return;
    // Visits direct children only. The log key uses the part's name, so parts with the same name
    // share one log line.
    for (int i = 0; i < car->transform()->childCount(); ++i) {
        gh::SceneObject* part = car->transform()->GetChild(i)->gameObject();
        if (gh::MeshRenderer* r = part->GetComponent<gh::MeshRenderer>())
            r->SetMaterial(material);
        else
            LogOnce("renderer-" + part->name,
                    "'" + name() + "': car part '" + part->name + "' has no renderer; skipped");
    }
}

void StationScriptBase::DrawSpray(std::string_view nozzle1, std::string_view nozzle2,
                                  gh::Ref<gh::Transform>& root1, gh::Ref<gh::Transform>& root2,
                                  gh::Ref<gh::ParticleSystem>& effect1, gh::Ref<gh::ParticleSystem>& effect2,
                                  gh::Color& tmpColor) {
    // The root and effect references are outputs, overwritten on each call; a path that is not
    // found leaves its root and effect null.
    root1 = transform()->Find(nozzle1);
    root2 = transform()->Find(nozzle2);
    effect1 = root1 ? root1->gameObject()->GetComponent<gh::ParticleSystem>() : nullptr;
    effect2 = root2 ? root2->gameObject()->GetComponent<gh::ParticleSystem>() : nullptr;
    // Separate locals fix the order of the draws as r, g, b. As constructor arguments their order
    // would be unspecified, and the same random sequence could give different colours.
    const float r = gh::Random::value();
    const float g = gh::Random::value();
    const float b = gh::Random::value();
    tmpColor = gh::Color(r, g, b, 1.0f);
    const std::pair<gh::ParticleSystem*, std::string_view> nozzles[] = {{effect1.Get(), nozzle1},
                                                                        {effect2.Get(), nozzle2}};
    for (const auto& [ps, path] : nozzles) {
        if (!ps) {
            LogOnce(std::string("nozzle-") + std::string(path), "'" + name() + "': no spray nozzle \"" +
                                                                    std::string(path) +
                                                                    "\" with a particle system; skipped");
            continue;
        }
        // The colour is set before Play so that emission starts with it. An absent nozzle is
        // skipped above without stopping the other.
        ps->startColor = tmpColor;
        ps->Play();
    }
}

void StationScriptBase::PaintCarChildren(std::initializer_list<int> children, gh::Color& tmpColor) {
    // Renderers are kept for a second pass because tmpColor changes between the body colour and
    // the emission.
    std::vector<gh::MeshRenderer*> renderers;
    for (int n : children)
        if (gh::MeshRenderer* r = CarChildRenderer("ChangeColor", n)) {
            r->material().color = tmpColor;
            renderers.push_back(r);
        }
    // This writes to the caller's variable: (1.0, 0.5, 0.2) comes back as (0.6, 0.3, 0.12).
    // Another call without a fresh colour would paint with the darker value.
    tmpColor = gh::Color(0.6f * tmpColor.r, 0.6f * tmpColor.g, 0.6f * tmpColor.b, 1.0f);
    for (gh::MeshRenderer* r : renderers) r->material().SetColor("_EmissionColor", tmpColor);
}

void StationScriptBase::FinishCar(std::string_view operation, int station, std::string* slotText,
                                  const std::function<void()>& stationOneCredit) {
    gh::SceneObject* car = HandedCar();
    if (!car) {
        LogOnce(
            std::string("end-") + std::string(operation),
            "'" + name() + "': " + std::string(operation) + " with no car body handed over; nothing changes");
        // Returns before the slot text is written and before the credit callback, so a clip that
        // ends without a body does not free the slot.
        return;
    }
    // A body without a LineCar skips this step, yet the slot is still freed below.
    if (LineCar* body = car->GetComponent<LineCar>()) body->FinishStation(station);
    // The text means "not occupied". A null pointer is accepted and leaves no text to reset.
    if (slotText) *slotText = "未占用";
    // A body re-parented under a station part must not ride along when the clip starts again.
    if (car->transform()->IsChildOf(*transform())) car->transform()->SetParent(homeParent_.Get(), true);
    // Station 1 alone triggers the callback. The second test matters because calling an empty
    // std::function throws.
    if (station == 1 && stationOneCredit) stationOneCredit();
}

void StationScriptBase::LookAhead(int station, std::string_view findKey,
                                  const std::function<bool(const std::string&)>& isAllOccupied) {
    // The empty entry at index 0 makes each tag's index equal its station number. Being static,
    // the strings are built once although the look-ahead runs every frame.
    static const std::array<std::string, 10> kTags = {"",         "machine1", "machine2", "machine3", "machine4",
                                                      "machine5", "machine6", "machine7", "machine8", "machine9"};
    // Station 3 starts the search at 4 and station 0 at 1. Station 9 starts at 10, so the loop
    // does not run and nothing is sent.
    for (int next = std::max(station + 1, 1); next <= 9; ++next) {
        const std::string& tag = kTags[static_cast<std::size_t>(next)];
        // From station 3 with machine4 full and machine5 not, one message goes out for machine5
        // and the search ends. When all later stations are full, nothing is sent and a later call
        // has to try again.
        if (isAllOccupied(tag)) continue;
        Oxbow::OxMessageT::Instance().SendMessage_M(findKey, tag);
        return;
    }
}
