#pragma once
// An engine with game services made of fakes: a scripted web client, a recording phone bridge,
// settings kept in memory and fixed device texts; local time is UTC and the clock starts at
// noon on 10 March 2024. The hub reads point at `save` and `debug`.

#include <gtest/gtest.h>
#include <time.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/platform/FakeNativeBridge.h"
#include "engine/platform/FakeWebClient.h"
#include "engine/platform/Json.h"
#include "engine/platform/Prefs.h"
#include "src/services/AppDataManager.h"
#include "src/services/GameServices.h"
#include "src/services/OxNetworkUtil.h"
#include "tests/engine/platform/EnvironmentGuard.h"
#include "tests/support/EngineFixture.h"

namespace services_test {

// Unix seconds of a UTC date and hour.
inline double UnixAt(int year, int month, int day, int hour = 12) {
    std::tm t{};
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = hour;
    return static_cast<double>(timegm(&t));
}

inline const char* kDeviceUid = "0f1e2d3c4b5a69788796a5b4c3d2e1f0";

class ServicesTest : public gh::test::EngineFixture {
protected:
    ServicesTest() {
        timeZone_.Set("TZ", "UTC");
        tzset();
        clock.Set(UnixAt(2024, 3, 10));
        AppDataManager::Reset();
        OxNetworkUtil::SetHubReads({[this] { return &save; }, [this] { return debug; }});

        auto webClient = std::make_unique<gh::FakeWebClient>();
        auto fakeBridge = std::make_unique<gh::FakeNativeBridge>();
        web = webClient.get();
        bridge = fakeBridge.get();
        bridge->answers.channel = "huawei";
        bridge->answers.deviceId = "DEV-7f3a91";
        bridge->answers.imei = "IMEI-860012";
        bridge->answers.oaid = "OAID-1c2d3e";
        bridge->answers.androidId = "AID-9e8f7a";
        bridge->answers.positionId = "POS-945";
        bridge->answers.sign = "SIG-ab12cd";
        bridge->answers.userAgent = "Mozilla/5.0 Android-12";
        bridge->answers.packageName = "com.gearhaven.test";

        GameServices::Parts parts;
        parts.web = std::move(webClient);
        parts.bridge = std::move(fakeBridge);
        parts.prefs = prefs;
        parts.device = {"TestModel X1", "TestOS 12", kDeviceUid, "1.0.0"};
        services = &GameServices::Install(engine, std::move(parts));

        save.sceneDomainDict.emplace(1, GameDataDomain{});
        save.guidContinueID = 7;
    }
    ~ServicesTest() override {
        OxNetworkUtil::SetHubReads({});
        AppDataManager::Reset();
    }

    // Ends this run's client and starts the app's client again, as a new app start would.
    OxNetworkUtil& Restart() {
        if (auto* o = gh::SceneObject::Find("OxNetworkUtil")) gh::Object::Destroy(o);
        Step();
        return OxNetworkUtil::Instance();
    }

    // The body of the last request to `path`, parsed.
    gh::Json LastBody(const std::string& path) const {
        auto sent = web->RequestsTo(path);
        if (sent.empty()) {
            ADD_FAILURE() << "nothing sent to " << path;
            return {};
        }
        auto json = gh::ParseJson(sent.back().body);
        if (!json) {
            ADD_FAILURE() << "body is not JSON: " << sent.back().body;
            return {};
        }
        return *json;
    }

    std::vector<std::string> Events() const { return bridge->ArgumentsOf("sendUmengEvent"); }

    EnvironmentGuard timeZone_;
    std::shared_ptr<gh::Prefs> prefs = std::make_shared<gh::Prefs>(gh::Prefs::InMemory());
    gh::FakeWebClient* web = nullptr;
    gh::FakeNativeBridge* bridge = nullptr;
    GameServices* services = nullptr;
    SaveSceneDomain save;
    bool debug = false;
};

}  // namespace services_test
