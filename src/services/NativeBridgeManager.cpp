#include "src/services/NativeBridgeManager.h"

#include "engine/core/Log.h"
#include "engine/platform/NativeBridge.h"
#include "src/services/GameServices.h"

namespace {

bool g_warnedMissing = false;

// The bridge of the running game services; null (logged once) without them.
gh::NativeBridge* sNativeBridge() {
    GameServices* services = GameServices::Current();
    if (!services) {
        if (!g_warnedMissing) gh::Log::Error("NativeBridgeManager: no bridge, calls answer empty");
        g_warnedMissing = true;
        return nullptr;
    }
    g_warnedMissing = false;
    return &services->Bridge();
}

}  // namespace

std::string NativeBridgeManager::getChannel() {
    auto* b = sNativeBridge();
    return b ? b->GetChannel() : std::string();
}
std::string NativeBridgeManager::GetDeviceID() {
    auto* b = sNativeBridge();
    return b ? b->GetDeviceId() : std::string();
}
std::string NativeBridgeManager::GetImei() {
    auto* b = sNativeBridge();
    return b ? b->GetImei() : std::string();
}
std::string NativeBridgeManager::GetOaid() {
    auto* b = sNativeBridge();
    return b ? b->GetOaid() : std::string();
}
std::string NativeBridgeManager::GetAndroidID() {
    auto* b = sNativeBridge();
    return b ? b->GetAndroidId() : std::string();
}
std::string NativeBridgeManager::GetPositionID() {
    auto* b = sNativeBridge();
    return b ? b->GetPositionId() : std::string();
}
std::string NativeBridgeManager::GetSign() {
    auto* b = sNativeBridge();
    return b ? b->GetSign() : std::string();
}
std::string NativeBridgeManager::GetUa() {
    auto* b = sNativeBridge();
    return b ? b->GetUserAgent() : std::string();
}
std::string NativeBridgeManager::GetPackageNameForWVP() {
    auto* b = sNativeBridge();
    return b ? b->GetPackageName() : std::string();
}
bool NativeBridgeManager::IsDebug() {
    auto* b = sNativeBridge();
    return b && b->IsDebug();
}
bool NativeBridgeManager::IsReady() {
    auto* b = sNativeBridge();
    return b && b->IsReady();
}
void NativeBridgeManager::LoadRewardAd() {
    if (auto* b = sNativeBridge()) b->LoadRewardAd();
}
void NativeBridgeManager::ShowRewardAd(const std::string& adPosName) {
    if (auto* b = sNativeBridge()) b->ShowRewardAd(adPosName);
}
void NativeBridgeManager::SendUmengEvent(const std::string& eventName) {
    if (auto* b = sNativeBridge()) b->SendAnalyticsEvent(eventName);
}
void NativeBridgeManager::SendGuidEvent(const std::string& str) {
    if (auto* b = sNativeBridge()) b->SendGuideEvent(str);
}
void NativeBridgeManager::StartLevelTovi(const std::string& str) {
    if (auto* b = sNativeBridge()) b->StartLevel(str);
}
void NativeBridgeManager::FinishLevelTovi(const std::string& str) {
    if (auto* b = sNativeBridge()) b->FinishLevel(str);
}
