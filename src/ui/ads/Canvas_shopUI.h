#pragma once
// Canvas_shopUI: the shop of permanent boosts, one row per shop table row. Rows 1 to 3 are always
// listed; a later row belongs to a station (named in its title) and is listed once that station
// is built. The list is rebuilt when a station is built, also while the shop is open (never while
// one of its rows waits for a video).

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/reflect/TypeInfo.h"
#include "src/data/ShopData.h"
#include "src/ui/EnableDisableK.h"

class Canvas_shopUI : public gh::Component, public EnableDisableK {
public:
    static inline Canvas_shopUI* InstanceK = nullptr;

    gh::Ref<gh::SceneObject> itemObj;  // the row template
    gh::Ref<gh::SceneObject> content;  // the rows' parent
    std::vector<gh::Ref<gh::SceneObject>> objList;
    float intervalTime = 0.0f;  // the rows' ad-free cooldown
    bool freeInForce = false;   // a shop ad-free privilege ran at the last EnableK

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void Init();
    bool CanBorn(const ShopData& row) const;

    void EnableK() override;
    void DisableK() override {}

    static void Describe(gh::TypeBuilder<Canvas_shopUI>& t);

private:
    std::size_t builtSeen_ = 0;
    bool staleFlagLogged_ = false;
};
