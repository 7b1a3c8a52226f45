#include "engine/anim/ClipSampler.h"

#include <cstring>

#include "engine/anim/AnimSystem.h"
#include "engine/core/Log.h"
#include "engine/core/Quat.h"
#include "engine/reflect/TypeRegistry.h"

namespace gh {

namespace {
Transform* Resolve(SceneObject& root, const std::string& path) {
    if (path.empty() || path == ".") return root.transform();
    return root.transform()->Find(path);
}
}  // namespace

void ClipSampler::Sample(const AnimationClip& clip, SceneObject& root, float time) {
    if (clip_ != &clip) {
        clip_ = &clip;
        targets_.assign(clip.curves.size(), Ref<Transform>());
        missing_.assign(clip.curves.size(), 0);
        rotations_.assign(clip.curves.size(), Rotation{});
    }
    for (std::size_t i = 0; i < clip.curves.size(); ++i) {
        const ClipCurve& curve = clip.curves[i];
        Transform* t = targets_[i].Get();
        if (!t) {
            if (missing_[i]) continue;
            t = Resolve(root, curve.path);
            if (!t) {
                missing_[i] = 1;
                Log::Warning("Clip '" + clip.name + "' on '" + root.name + "': no child '" + curve.path +
                             "'");
                continue;
            }
            targets_[i] = t;
        }
        Vec3 v = curve.Evaluate(time);
        switch (curve.property) {
            case CurveProperty::LocalPosition:
                t->localPosition = v;
                break;
            case CurveProperty::LocalRotation: {
                // Bit for bit the same angles (so -0 and NaN count as they are): the same rotation.
                Rotation& r = rotations_[i];
                if (!r.known || std::memcmp(&r.euler, &v, sizeof v) != 0) {
                    r.euler = v;
                    r.rotation = Quat::Euler(v);
                    r.known = true;
                }
                t->localRotation = r.rotation;
                break;
            }
            case CurveProperty::LocalScale:
                t->localScale = v;
                break;
            case CurveProperty::Active: {
                bool active = v.x != 0.0f;
                if (t->gameObject()->activeSelf() != active) t->gameObject()->SetActive(active);
                break;
            }
        }
    }
}

void ClipSampler::Deliver(const AnimationClip& clip, const ClipEvent& ev, SceneObject& root) {
    Engine* engine = root.engine();
    if (!engine) return;
    const std::string where = "Clip '" + clip.name + "' on '" + root.name + "', event '" + ev.fn + "'";
    MethodArg arg;
    switch (ev.arg) {
        case ArgKind::None:
            break;
        case ArgKind::Float:
            arg = ev.floatValue;
            break;
        case ArgKind::Int:
            arg = ev.intValue;
            break;
        case ArgKind::String:
            arg = ev.text;
            break;
        case ArgKind::Object: {
            Transform* t = Resolve(root, ev.text);
            if (!t) {
                Log::Error(where + ": no object '" + ev.text + "'");
                return;
            }
            arg = t->gameObject();
            break;
        }
        case ArgKind::Asset: {
            std::shared_ptr<Asset> a = AnimSystem::Of(*engine).ResolveAsset(ev.text);
            if (!a) return;
            arg = std::move(a);
            break;
        }
    }
    TypeRegistry& registry = TypeRegistry::Of(*engine);
    if (registry.SendMessage(root, ev.fn, arg) > 0) return;
    for (int i = 0; i < root.componentCount(); ++i)
        if (Component* c = root.GetComponentAt(i); c && registry.HasMethod(*c, ev.fn))
            return;  // logged by Call
    Log::Error(where + ": no component has this method");
}

bool ClipSampler::FireEvents(const AnimationClip& clip, SceneObject& root, float from, float to,
                             bool includeFrom, const std::function<bool()>& interrupted, float* stoppedAt) {
    const auto& evs = clip.events;
    if (evs.empty()) return false;
    Ref<SceneObject> self(&root);
    auto deliver = [&](const ClipEvent& e) {
        Deliver(clip, e, root);
        if (!self || (interrupted && interrupted())) {
            if (stoppedAt) *stoppedAt = e.t;
            return true;
        }
        return false;
    };
    if (from <= to) {
        for (std::size_t i = 0; i < evs.size(); ++i) {
            float t = evs[i].t;
            bool after = includeFrom ? t >= from : t > from;
            if (after && t <= to && deliver(evs[i])) return true;
        }
    } else {
        for (std::size_t i = evs.size(); i-- > 0;) {
            float t = evs[i].t;
            bool before = includeFrom ? t <= from : t < from;
            if (before && t >= to && deliver(evs[i])) return true;
        }
    }
    return false;
}

}  // namespace gh
