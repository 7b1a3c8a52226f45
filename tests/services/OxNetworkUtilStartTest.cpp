// The client's creation: the install id, the channel and the active-day counter.

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "tests/services/ServicesFixture.h"

namespace services_test {
namespace {

using StartTest = ServicesTest;

TEST_F(StartTest, FirstStartStoresTheInstallIdAndStartsTheCounter) {
    gh::LogCapture log;
    OxNetworkUtil& net = OxNetworkUtil::Instance();

    EXPECT_EQ(prefs->GetString("appInfo_uid"), kDeviceUid);
    EXPECT_EQ(AppDataManager::UID, kDeviceUid);
    EXPECT_EQ(AppDataManager::Channel, "huawei");
    EXPECT_EQ(prefs->GetInt("activeDate", -1), 1);
    EXPECT_EQ(prefs->GetInt("activeDate_Time", -1), 70);  // 10 March of a leap year
    EXPECT_EQ(net.activeDate, 1);
    EXPECT_TRUE(log.Has(gh::LogLevel::Info, "当前是一年中的第70天"));

    net.PostGame(true, true, false);
    EXPECT_EQ(LastBody("/report/count/data")["userInfo"]["activeDate"], 1);
}

TEST_F(StartTest, InstanceIsOneKeptObject) {
    OxNetworkUtil& net = OxNetworkUtil::Instance();
    EXPECT_EQ(&OxNetworkUtil::Instance(), &net);
    ASSERT_NE(gh::SceneObject::Find("OxNetworkUtil"), nullptr);
    EXPECT_EQ(net.gameObject()->scene(), engine.sceneManager().keptScene());
    EXPECT_EQ(gh::Object::CountObjectsOfType<OxNetworkUtil>(), 1);
}

TEST_F(StartTest, StoredIdIsReplacedByTheCurrentOne) {
    prefs->SetString("appInfo_uid", "an-older-id");
    OxNetworkUtil::Instance();
    EXPECT_EQ(prefs->GetString("appInfo_uid"), kDeviceUid);
    EXPECT_EQ(AppDataManager::UID, kDeviceUid);
}

TEST_F(StartTest, CounterGrowsOncePerCalendarDayWithAStart) {
    struct Start {
        double at;
        int counter;
        int storedDay;
    };
    const Start starts[] = {
        {UnixAt(2024, 3, 10, 8), 1, 70},
        {UnixAt(2024, 3, 10, 13), 1, 70},
        {UnixAt(2024, 3, 10, 23), 1, 70},
        {UnixAt(2024, 3, 11, 0), 2, 71},
        {UnixAt(2024, 3, 11, 18), 2, 71},
        {UnixAt(2024, 3, 20, 9), 3, 80},  // days without a start do not count
        {UnixAt(2024, 12, 31, 9), 4, 366},
        {UnixAt(2025, 1, 1, 9), 5, 1},  // a new year is another day
    };
    for (const Start& s : starts) {
        clock.Set(s.at);
        OxNetworkUtil& net = Restart();
        SCOPED_TRACE(s.storedDay);
        EXPECT_EQ(net.activeDate, s.counter);
        EXPECT_EQ(prefs->GetInt("activeDate"), s.counter);
        EXPECT_EQ(prefs->GetInt("activeDate_Time"), s.storedDay);
    }
}

TEST_F(StartTest, CounterIsReadOncePerStart) {
    OxNetworkUtil& net = OxNetworkUtil::Instance();
    clock.Set(UnixAt(2024, 3, 12));
    Step();
    net.PostGame(true, false, false);
    EXPECT_EQ(net.activeDate, 1) << "a run that passes midnight keeps its count";
    EXPECT_EQ(LastBody("/report/count/data")["userInfo"]["activeDate"], 1);
}

}  // namespace
}  // namespace services_test
