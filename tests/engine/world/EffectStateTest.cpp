// Play state of particle systems and skeletal graphics over game time.
#include <gtest/gtest.h>

#include "engine/world/World.h"
#include "tests/support/EngineFixture.h"

using namespace gh;

namespace {

class EffectStateTest : public test::EngineFixture {
protected:
    ParticleSystem* MakeSystem(const char* name, bool loop, float duration, float lifetime,
                               bool playOnAwake = false, Transform* parent = nullptr) {
        SceneObject* o = SceneObject::Create(name, parent);
        o->SetActive(false);  // fields first, as a scene file sets them
        auto* p = o->AddComponent<ParticleSystem>();
        p->loop = loop;
        p->duration = duration;
        p->startLifetime = lifetime;
        p->playOnAwake = playOnAwake;
        o->SetActive(true);
        return p;
    }
};

TEST_F(EffectStateTest, OneShotSystemEmitsForItsDurationThenItsParticlesDieOut) {
    ParticleSystem* p = MakeSystem("Spray", false, 1.0f, 0.5f);
    Step();
    EXPECT_TRUE(p->isStopped());
    p->Play();
    EXPECT_TRUE(p->isPlaying());
    EXPECT_TRUE(p->isEmitting());
    StepSeconds(0.5f);
    EXPECT_NEAR(p->time(), 0.5f, 0.02f);
    p->Play();  // playing already: no restart
    EXPECT_NEAR(p->time(), 0.5f, 0.02f);
    StepSeconds(0.6f);  // emission over, particles still alive
    EXPECT_FALSE(p->isEmitting());
    EXPECT_TRUE(p->isPlaying());
    EXPECT_TRUE(p->IsAlive());
    StepSeconds(0.5f);
    EXPECT_FALSE(p->IsAlive());
    EXPECT_TRUE(p->isStopped());
    // Played again, it starts over.
    p->Play();
    EXPECT_TRUE(p->isEmitting());
    EXPECT_FLOAT_EQ(p->time(), 0.0f);
}

TEST_F(EffectStateTest, LoopingSystemRunsUntilStoppedAndStopLetsParticlesLive) {
    ParticleSystem* p = MakeSystem("Smoke", true, 1.0f, 2.0f);
    p->Play();
    StepSeconds(3.5f);
    EXPECT_TRUE(p->isEmitting());
    EXPECT_NEAR(p->time(), 0.5f, 0.05f);
    p->Stop();
    EXPECT_FALSE(p->isPlaying());
    EXPECT_TRUE(p->IsAlive());
    StepSeconds(2.1f);
    EXPECT_TRUE(p->isStopped());

    p->Play();
    p->Stop(true, /*clear=*/true);
    EXPECT_TRUE(p->isStopped());
    // Game time drives it: a paused game holds the effect.
    p->Play();
    Time::SetTimeScale(0.0f);
    StepSeconds(1.0f);
    EXPECT_FLOAT_EQ(p->time(), 0.0f);
    Time::SetTimeScale(1.0f);
}

TEST_F(EffectStateTest, PlayReachesChildrenAndActivationFollowsPlayOnAwake) {
    ParticleSystem* root = MakeSystem("Nozzle", true, 1, 1);
    ParticleSystem* child = MakeSystem("penqi", true, 1, 1, false, root->transform());
    root->Play(/*withChildren=*/false);
    EXPECT_FALSE(child->isPlaying());
    root->Play();
    EXPECT_TRUE(child->isPlaying());
    root->Stop();
    EXPECT_FALSE(child->isPlaying());

    // A pooled effect starts hidden; showing it plays it; hiding clears it.
    ParticleSystem* blast = MakeSystem("MoneyBlast", false, 1, 1, /*playOnAwake=*/true);
    EXPECT_TRUE(blast->isPlaying());
    blast->gameObject()->SetActive(false);
    EXPECT_TRUE(blast->isStopped());
    blast->Play();  // an inactive system does not play
    EXPECT_TRUE(blast->isStopped());
    blast->gameObject()->SetActive(true);
    EXPECT_TRUE(blast->isEmitting());

    // A clone starts from its own activation, not from what its original was doing.
    StepSeconds(0.5f);
    SceneObject* copy = Object::Instantiate(*blast->gameObject());
    auto* copied = copy->GetComponent<ParticleSystem>();
    EXPECT_TRUE(copied->isEmitting());
    EXPECT_FLOAT_EQ(copied->time(), 0.0f);
}

TEST_F(EffectStateTest, SkeletonPlaysOfferedAnimationsOnce) {
    SceneObject* o = SceneObject::Create("Skelo_BtnClickCommon");
    auto* s = o->AddComponent<SkeletonGraphic>();
    s->animations = {{"dianji", 0.4f}, {"grey", 1.0f}};
    EXPECT_TRUE(s->IsComplete());
    EXPECT_EQ(s->currentAnimation(), "");

    ASSERT_TRUE(s->SetAnimation("dianji"));
    EXPECT_FALSE(s->IsComplete());
    StepSeconds(0.25f);
    EXPECT_FALSE(s->IsComplete());
    StepSeconds(0.2f);
    EXPECT_TRUE(s->IsComplete());
    EXPECT_EQ(s->currentAnimation(), "dianji");

    // Re-initialised and played again from its start, as a pooled effect is.
    s->Initialize();
    EXPECT_EQ(s->currentAnimation(), "");
    s->SetAnimation("dianji");
    EXPECT_FLOAT_EQ(s->trackTime(), 0.0f);

    LogCapture log;
    EXPECT_FALSE(s->SetAnimation("animation"));
    EXPECT_TRUE(log.Contains("no animation 'animation'"));
    EXPECT_EQ(s->currentAnimation(), "dianji");

    s->SetAnimation("grey", /*loop=*/true);
    StepSeconds(2.5f);
    EXPECT_FALSE(s->IsComplete());
}

}  // namespace
