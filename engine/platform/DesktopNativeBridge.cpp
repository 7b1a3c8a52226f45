#include "engine/platform/DesktopNativeBridge.h"

#include "engine/core/Log.h"

namespace gh {

std::span<const EnumEntry<DesktopAdMode>> DescribeEnum(DesktopAdMode*) {
    static constexpr EnumEntry<DesktopAdMode> entries[] = {GH_ENUM_ENTRY(DesktopAdMode, Reward),
                                                           GH_ENUM_ENTRY(DesktopAdMode, Fail),
                                                           GH_ENUM_ENTRY(DesktopAdMode, NeverReady)};
    return entries;
}

void DesktopNativeBridge::LoadRewardAd() {
    if (settings_.adMode == DesktopAdMode::NeverReady) {
        Log::Info("DesktopBridge: video load requested, none available");
        return;
    }
    if (state_ != State::Idle) return;  // loading, loaded or showing already
    state_ = State::Loading;
    readyAt_ = now_ + settings_.loadSeconds;
}

void DesktopNativeBridge::ShowRewardAd(const std::string& position) {
    if (state_ != State::Ready) {
        Log::Warning("DesktopBridge: show video for " + position + " with none loaded");
        Schedule(0.0, AdResultCode::Error);
        return;
    }
    Log::Info("DesktopBridge: show video for " + position);
    state_ = State::Showing;
    if (settings_.adMode == DesktopAdMode::Fail) {
        Schedule(0.0, AdResultCode::Error);
        return;
    }
    Schedule(0.0, AdResultCode::Shown);
    Schedule(settings_.videoSeconds, AdResultCode::Rewarded);
    Schedule(settings_.videoSeconds, AdResultCode::Closed);
}

void DesktopNativeBridge::Schedule(double delay, std::string_view code) {
    Scheduled s{now_ + delay, std::string(code)};
    auto it = scheduled_.begin();
    while (it != scheduled_.end() && it->at <= s.at) ++it;  // same time keeps call order
    scheduled_.insert(it, std::move(s));
}

void DesktopNativeBridge::Advance(double realDeltaSeconds) {
    now_ += realDeltaSeconds;
    if (state_ == State::Loading && now_ >= readyAt_) {
        state_ = State::Ready;
        Log::Info("DesktopBridge: video loaded");
        PostResult(std::string(AdResultCode::Loaded));
    }
    size_t due = 0;
    while (due < scheduled_.size() && scheduled_[due].at <= now_) {
        const std::string& code = scheduled_[due].code;
        if (code == AdResultCode::Closed || code == AdResultCode::Error) {
            if (state_ == State::Showing) state_ = State::Idle;
        }
        PostResult(code);
        ++due;
    }
    scheduled_.erase(scheduled_.begin(), scheduled_.begin() + static_cast<std::ptrdiff_t>(due));
}

void DesktopNativeBridge::SendAnalyticsEvent(const std::string& eventName) {
    Log::Info("DesktopBridge: event " + eventName);
}

void DesktopNativeBridge::SendGuideEvent(const std::string& text) {
    Log::Info("DesktopBridge: guide event " + text);
}

void DesktopNativeBridge::StartLevel(const std::string& level) {
    Log::Info("DesktopBridge: level start " + level);
}

void DesktopNativeBridge::FinishLevel(const std::string& level) {
    Log::Info("DesktopBridge: level finish " + level);
}

}  // namespace gh
