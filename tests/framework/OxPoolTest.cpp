#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "src/framework/OxPool.h"
#include "tests/framework/FrameworkFixture.h"

using gh::LogCapture;
using gh::LogLevel;
using gh::SceneObject;
using gh::Vec3;
using Oxbow::OxPool;

namespace {

class OxPoolTest : public gh::test::FrameworkFixture {
protected:
    OxPool& pools = OxPool::Instance();

    std::vector<SceneObject*> TakeActivated(const std::string& pool, int n) {
        std::vector<SceneObject*> out;
        for (int i = 0; i < n; ++i) {
            SceneObject* o = pools.Create(pool);
            if (o) o->SetActive(true);
            out.push_back(o);
        }
        return out;
    }
    std::vector<std::string> HolderNames() const {
        std::vector<std::string> names;
        gh::Transform* root = OxPool::Instance().gameObject()->transform();
        for (int i = 0; i < root->childCount(); ++i) names.push_back(root->GetChild(i)->gameObject()->name);
        return names;
    }
};

TEST_F(OxPoolTest, StartingClonesAreInactiveUnderOneHolderBelowTheKeptRoot) {
    SceneObject* car = MakeTemplate("Car_Prefab1");
    car->transform()->SetPosition(Vec3(4.0f, 0.0f, 2.0f));
    pools.Regist("Car_Pool", car, 5, true);

    EXPECT_EQ(pools.gameObject()->name, "(singleton) Oxbow.OxPool");
    EXPECT_EQ(HolderNames(), std::vector<std::string>{"Car_PoolPool"});
    ASSERT_EQ(pools.PooledObjects["Car_Pool"].size(), 5u);
    for (const Oxbow::OxPoolItem& entry : pools.PooledObjects["Car_Pool"]) {
        SceneObject* clone = entry.poolObject.Get();
        ASSERT_NE(clone, nullptr);
        EXPECT_FALSE(clone->activeSelf());
        EXPECT_EQ(clone->name, "Car_Prefab1(Clone)");
        EXPECT_EQ(clone->transform()->parent()->gameObject()->name, "Car_PoolPool");
        EXPECT_NEAR(clone->transform()->position().x, 4.0f, 1e-5f);
    }
    LoadEmptyScene();
    EXPECT_NE(pools.Create("Car_Pool"), nullptr);  // pools live on with the service
}

TEST_F(OxPoolTest, AllInUseGrowsThePoolWhateverTheFlag) {
    pools.Regist("A", MakeTemplate("T"), 3, false);
    std::vector<SceneObject*> taken = TakeActivated("A", 4);
    EXPECT_EQ(std::set<SceneObject*>(taken.begin(), taken.end()).size(), 4u);
    EXPECT_EQ(pools.PooledObjects["A"].size(), 4u);

    // Released clones are handed out again, first in order of making.
    pools.Destory(taken[2]);
    pools.Destory(taken[0]);
    EXPECT_EQ(pools.Create("A"), taken[0]);
}

TEST_F(OxPoolTest, AnInactiveCloneIsReturnedUntilTheCallerActivatesIt) {
    pools.Regist("A", MakeTemplate("T"), 2, true);
    SceneObject* first = pools.Create("A");
    EXPECT_FALSE(first->activeSelf());
    EXPECT_EQ(pools.Create("A"), first);
    first->SetActive(true);
    EXPECT_NE(pools.Create("A"), first);
}

TEST_F(OxPoolTest, TheFirstRegistrationStays) {
    pools.Regist("A", MakeTemplate("First"), 1, true);
    pools.Regist("A", MakeTemplate("Second"), 4, true);
    EXPECT_EQ(pools.PooledObjects["A"].size(), 1u);
    for (SceneObject* o : TakeActivated("A", 3)) EXPECT_EQ(o->name, "First(Clone)");
}

TEST_F(OxPoolTest, UnknownPoolsAreLoggedAndGiveNothing) {
    LogCapture log;
    EXPECT_EQ(pools.Create("Nope"), nullptr);
    EXPECT_TRUE(log.Has(LogLevel::Error, "OxPool.Get(Nope) not exist!"));

    pools.Regist("Missing", nullptr, 2, true);  // a template that could not be loaded
    EXPECT_EQ(pools.Create("Missing"), nullptr);
    EXPECT_TRUE(log.Has(LogLevel::Error, "OxPool.Get(Missing) not exist!"));
    pools.Destory(nullptr);
}

TEST_F(OxPoolTest, APoolRegisteredWithoutStartingClonesStillGrows) {
    pools.Regist("Empty", MakeTemplate("T"), 0, true);
    SceneObject* made = pools.Create("Empty");
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(pools.PooledObjects["Empty"].size(), 1u);
}

TEST_F(OxPoolTest, ACloneDestroyedFromOutsideIsReplaced) {
    pools.Regist("A", MakeTemplate("T"), 2, true);
    std::vector<SceneObject*> taken = TakeActivated("A", 2);
    gh::Object::Destroy(taken[0]);
    SceneObject* replacement = pools.Create("A");
    ASSERT_NE(replacement, nullptr);
    EXPECT_TRUE(replacement->IsAlive());
    EXPECT_NE(replacement, taken[1]);
    EXPECT_EQ(pools.PooledObjects["A"].size(), 2u);
}

TEST_F(OxPoolTest, DestroyAllPoolsEmptiesEverythingButTheServiceAndItsRoot) {
    LogCapture log;
    pools.Regist("A", MakeTemplate("T"), 2, true);
    pools.Regist("Prefabs/AI/Car3", MakeTemplate("Car3"), 2, true);
    std::vector<SceneObject*> agents = TakeActivated("Prefabs/AI/Car3", 3);
    SceneObject* movedOut = pools.Create("A");
    movedOut->transform()->SetParent(SceneObject::Create("CarList")->transform());  // into the map's scene

    // A "/" in the name is part of the holder's name, not a path.
    EXPECT_EQ(HolderNames(), (std::vector<std::string>{"APool", "Prefabs/AI/Car3Pool"}));

    pools.DestroyAllPools();
    for (SceneObject* o : agents) EXPECT_FALSE(o->IsAlive());
    EXPECT_TRUE(movedOut->IsAlive());
    EXPECT_TRUE(HolderNames().empty());
    EXPECT_TRUE(pools.IsAlive());
    EXPECT_TRUE(pools.ItemsToPool.empty() && pools.PooledObjects.empty() && pools.PooledObectsParent.empty());

    EXPECT_EQ(pools.Create("A"), nullptr);
    EXPECT_TRUE(log.Has(LogLevel::Error, "OxPool.Get(A) not exist!"));
    pools.Regist("A", MakeTemplate("T2"), 1, true);
    EXPECT_EQ(pools.Create("A")->name, "T2(Clone)");
    EXPECT_EQ(HolderNames(), std::vector<std::string>{"APool"});

    LoadEmptyScene();
    EXPECT_FALSE(movedOut->IsAlive());  // it died with the scene it was moved into
}

}  // namespace
