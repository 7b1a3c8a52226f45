#include "engine/backend_sdl/EventPump.h"

#include "engine/backend_sdl/KeyMap.h"

namespace gh {

Vec2 EventPump::ToScreen(const ScreenMapping& mapping, float windowScale, float x, float y) const {
    // The centre of the pixel under the pointer.
    return mapping.ToScreen({(x + 0.5f) * windowScale, (y + 0.5f) * windowScale});
}

void EventPump::UpdatePause() {
    bool paused = !focused_ || minimized_;
    if (paused == paused_) return;
    paused_ = paused;
    if (paused) {
        input_.ReleaseAll();
        leftDown_ = false;
        fingers_.clear();
    }
    engine_.PostApplicationPause(paused);
}

EventPump::Result EventPump::Pump(const ScreenMapping& mapping, float windowScale) {
    Result result;
    SDL_Event e;
    while (SDL_PollEvent(&e)) Handle(e, mapping, windowScale, result);
    return result;
}

void EventPump::Handle(const SDL_Event& e, const ScreenMapping& mapping, float windowScale, Result& result) {
    const bool simulated = input_.simulateMouseWithTouches;
    switch (e.type) {
        case SDL_QUIT:
            if (!result.quit) engine_.PostApplicationQuit();
            result.quit = true;
            break;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    focused_ = false;
                    break;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    focused_ = true;
                    break;
                case SDL_WINDOWEVENT_MINIMIZED:
                    minimized_ = true;
                    break;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_MAXIMIZED:
                    minimized_ = false;
                    break;
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                    result.resized = true;
                    break;
                default:
                    break;
            }
            UpdatePause();
            break;
        case SDL_KEYDOWN:
            if (e.key.repeat) break;
            if (e.key.keysym.scancode == SDL_SCANCODE_F3) result.toggleLabels = !result.toggleLabels;
            if (KeyCode k = KeyFromScancode(e.key.keysym.scancode); k != KeyCode::None) input_.PressKey(k);
            break;
        case SDL_KEYUP:
            if (KeyCode k = KeyFromScancode(e.key.keysym.scancode); k != KeyCode::None) input_.ReleaseKey(k);
            break;
        case SDL_TEXTINPUT:
            input_.TypeText(e.text.text);
            break;
        case SDL_MOUSEMOTION: {
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;  // a finger, handled as a touch
            Vec2 p = ToScreen(mapping, windowScale, static_cast<float>(e.motion.x),
                              static_cast<float>(e.motion.y));
            if (leftDown_) {
                input_.MoveTouch(kMouseFinger, p);
                if (!simulated) input_.MoveMouse(p);
            } else {
                input_.MoveMouse(p);
            }
            break;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (e.button.which == SDL_TOUCH_MOUSEID) break;
            const bool down = e.type == SDL_MOUSEBUTTONDOWN;
            Vec2 p = ToScreen(mapping, windowScale, static_cast<float>(e.button.x),
                              static_cast<float>(e.button.y));
            if (e.button.button == SDL_BUTTON_LEFT) {
                if (down == leftDown_) break;
                leftDown_ = down;
                if (!simulated) {
                    input_.MoveMouse(p);
                    if (down)
                        input_.PressMouseButton(0);
                    else
                        input_.ReleaseMouseButton(0);
                }
                if (down)
                    input_.BeginTouch(kMouseFinger, p);
                else
                    input_.EndTouch(kMouseFinger, p);
            } else if (e.button.button == SDL_BUTTON_RIGHT || e.button.button == SDL_BUTTON_MIDDLE) {
                int b = e.button.button == SDL_BUTTON_RIGHT ? 1 : 2;
                input_.MoveMouse(p);
                if (down)
                    input_.PressMouseButton(b);
                else
                    input_.ReleaseMouseButton(b);
            }
            break;
        }
        case SDL_MOUSEWHEEL: {
            float x = static_cast<float>(e.wheel.x);
            float y = static_cast<float>(e.wheel.y);
            if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) {
                x = -x;
                y = -y;
            }
            input_.ScrollWheel({x, y});
            break;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            Vec2 p = mapping.ToScreen({e.tfinger.x * static_cast<float>(mapping.outputWidth),
                                       e.tfinger.y * static_cast<float>(mapping.outputHeight)});
            auto it = fingers_.find(e.tfinger.fingerId);
            if (e.type == SDL_FINGERDOWN) {
                if (it != fingers_.end()) break;
                int id = nextFinger_++;
                if (nextFinger_ > 1000) nextFinger_ = 1;
                fingers_[e.tfinger.fingerId] = id;
                input_.BeginTouch(id, p);
            } else if (it != fingers_.end()) {
                if (e.type == SDL_FINGERMOTION) {
                    input_.MoveTouch(it->second, p);
                } else {
                    input_.EndTouch(it->second, p);
                    fingers_.erase(it);
                }
            }
            break;
        }
        default:
            break;
    }
}

}  // namespace gh
