/*
 * Checks the match root from creation to destruction: its single instance, match clock, camera
 * shake, music, end stinger and tie to the board view. Time moves only when a test runs frames, so
 * each expected value follows from the steps before it. The instance, the start-game event and the
 * sound controllers are static and shared by all roots, which is why the sound tests reset the
 * sound manager at both ends.
 */
#include "app/states/GameStateGameplay.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/grid/view/VisualGrid.h"
#include "app/states/GameStateGameplayKinds.h"
#include "app/states/StatesFixture.h"
#include "engine/audio/audio_clock.h"
#include "engine/audio/headless_audio_backend.h"
#include "engine/log.h"
#include "engine/transform.h"
#include "pw/sound/SoundManager.h"
#include "pw/sound/SoundManifest.h"

namespace {

using app::GameStateGameplay;
using app::GameStateGameplayPvp;
using app::GameStateGameplayTutorial;
using app::Main;

class GameStateGameplayTest : public states_test::StatesFixture {};

TEST_F(GameStateGameplayTest, SecondRootIsRefusedAndDestroyedLeavingTheFirstInPlace) {
    auto* first = buildRoot<GameStateGameplayPvp>("First");
    eng::LogCapture log;
    auto* second = buildRoot<GameStateGameplayTutorial>("Second");
    // A second root is reported, not thrown on, and the static instance keeps pointing at the
    // first.
    EXPECT_TRUE(log.contains(app::kOnlyOneRootMessage));
    EXPECT_EQ(GameStateGameplay::Instance(), first);
    // The rest of its creation step still ran.
    EXPECT_EQ(Main::PlayerMode, app::PlayerMode::Tutorial);
    EXPECT_NE(second->PlayerManager(), nullptr);

    // Carries out the destruction. `second` dangles from here on, so the object is looked up by
    // name.
    frame();
    EXPECT_EQ(world.find("Second"), nullptr);
    // The refused root's destruction must not clear an instance that is not its own, or the
    // running match would lose its root.
    EXPECT_EQ(GameStateGameplay::Instance(), first);
    EXPECT_NE(first->PlayerManager(), nullptr);
}

TEST_F(GameStateGameplayTest, DestructionDisposesTheMatchAndClearsTheInstance) {
    auto* root = buildRoot<GameStateGameplayPvp>();
    ASSERT_NE(root->PlayerManager(), nullptr);
    // The handler is counted before and after, because one left on the static event would be
    // called for a match that no longer exists.
    EXPECT_EQ(Main::OnStartGame.count(), 1u);  // the turn keeper's handler
    world.destroy(&root->gameObject());
    // destroy() only marks the object; it is gone after the next frame.
    frame();
    EXPECT_EQ(GameStateGameplay::Instance(), nullptr);
    EXPECT_EQ(Main::OnStartGame.count(), 0u);
}

TEST_F(GameStateGameplayTest, EachFrameAddsTheGameTimeToTheMatchLength) {
    auto* root = buildRoot<GameStateGameplayPvp>();
    // The starting frame counts too: 0.25 + 0.25, and nothing for the third frame at time scale 0,
    // makes 0.5.
    frame(0.25);  // start
    frame(0.25);
    world.setTimeScale(0);
    frame(0.25);
    EXPECT_FLOAT_EQ(root->PlayerManager()->MatchDuration(), 0.5f);
}

class ShakeTest : public GameStateGameplayTest {
public:
    ShakeTest() {
        root = buildRoot<GameStateGameplayPvp>();
        target = world.createObject("Camera");
        target->transform().setLocalPosition({10, 20, -5});
        // Gets the root's start out of the way, so that each later frame is one step of the shake.
        frame(kStep);  // the root's start
    }
    eng::Vec3 position() const { return target->transform().localPosition(); }

    // Exact in binary: the amount falls 0.5 per frame.
    static constexpr double kStep = 0.125;
    GameStateGameplay* root = nullptr;
    eng::GameObject* target = nullptr;
};

TEST_F(ShakeTest, EndsInTheFirstFrameTheAmountIsNoLongerAboveZeroWithoutAnOffset) {
    // The amount starts at 1.0 and falls by 4.0 a second, so by 4.0 * 0.125 = 0.5 a frame; 3.0
    // bounds the offset.
    root->Screenshake(&target->transform(), 1.0f, 3.0f, 4.0f);
    frame(kStep);  // 1.0 -> 0.5, offset
    EXPECT_NE(position(), (eng::Vec3{10, 20, -5}));
    frame(kStep);  // 0.5 -> 0.0, offset
    // The amount is already 0 but the shake still runs, because each frame tests the amount before
    // lowering it. The end comes one frame later.
    EXPECT_TRUE(root->shaking());
    const eng::Vec3 offset = position() - eng::Vec3{10, 20, -5};
    // Compares squared lengths: at most 3.0 away from rest, so at most 9.0.
    EXPECT_LE(offset.x * offset.x + offset.y * offset.y + offset.z * offset.z, 9.0f);
    frame(kStep);  // not above 0: back at rest, shake over
    EXPECT_EQ(position(), (eng::Vec3{10, 20, -5}));
    EXPECT_FALSE(root->shaking());
    EXPECT_EQ(root->shakeDuration(), 0.0f);
    frame(kStep);
    EXPECT_EQ(position(), (eng::Vec3{10, 20, -5}));
}

// The second shake does not remember the first one's rest. The target therefore settles where the
// first had pushed it, not at (10, 20, -5); a caller who wants the old place back has to restore
// it.
TEST_F(ShakeTest, NewShakeTakesTheDisplacedPositionAsItsRest) {
    root->Screenshake(&target->transform(), 1.0f, 3.0f, 4.0f);
    frame(kStep);
    const eng::Vec3 displaced = position();
    root->Screenshake(&target->transform(), 0.5f, 1.0f, 4.0f);
    EXPECT_EQ(root->shakeRestPosition(), displaced);
    // Starting at 0.5 takes two frames: one with an offset, and one that finds 0 and goes back to
    // rest.
    frame(kStep);  // 0.5 -> 0.0
    frame(kStep);
    EXPECT_EQ(position(), displaced);
}

TEST_F(ShakeTest, TargetDestroyedMidShakeEndsIt) {
    root->Screenshake(&target->transform(), 1.0f, 3.0f, 4.0f);
    // A shake of 1.0 would still be running after two frames, as the first shake test shows, so
    // its end here can only come from the lost target. The root must not reach for the dead
    // transform.
    world.destroy(target);
    frame(kStep);
    frame(kStep);
    EXPECT_FALSE(root->shaking());
}

// The headless match runner has no sound manager: a match there plays no
// music and says nothing about it.
TEST_F(GameStateGameplayTest, WithoutASoundManagerTheMatchQueuesNoMusicQuietly) {
    pw::SoundManager::resetForTests();
    eng::LogCapture log;
    eng::GameObject* object = world.createObject("Root");
    // A component added to an active object runs its creation step at once, before its fields can
    // be set. Kept inactive, the object lets the music be assigned first; setActive(true) then
    // runs the step.
    object->setActive(false);
    auto* pvp = object->addComponent<GameStateGameplayPvp>();
    auto clip = std::make_shared<eng::AudioClip>();
    clip->name = "gameplay";
    pvp->gameplayMusic = {clip};
    object->setActive(true);
    frame(0.125);
    EXPECT_TRUE(pw::SoundManager::musicController().Queue().empty());
    EXPECT_FALSE(pw::SoundManager::musicController().IsPlaying());
    EXPECT_FALSE(log.containsPart("[MusicController]"));
}

// The sound manager on the root's world with a recording backend; the
// manifest holds only the stinger.
class SoundTest : public GameStateGameplayTest {
public:
    // The backend and the clock are put on the world before the sound manager is created, so that
    // it can find them.
    SoundTest() {
        pw::SoundManager::resetForTests();
        world.setService<eng::AudioBackend>(&backend);
        world.setService<eng::AudioClock>(&clock);
        soundObject = world.createObject("SoundManager");
        soundObject->addComponent<pw::SoundManager>();
        manifestObject = world.createObject("SoundManifest");
        manifestObject->addComponent<pw::SoundManifest>();
    }
    ~SoundTest() override {
        // The channels let go of their sources while the world still holds them.
        pw::SoundManager::resetForTests();
        // Destroyed at once and not at the next frame, because the backend and the clock belong to
        // this class and die before the base fixture's world does.
        world.destroyImmediate(manifestObject);
        world.destroyImmediate(soundObject);
    }
    // 10000 samples at 1000 a second make 10 s, longer than any test here runs, so a clip that
    // stops was stopped and did not just end.
    static pw::AudioClipPtr clip(const std::string& name) {
        auto c = std::make_shared<eng::AudioClip>();
        c->name = name;
        c->frequency = 1000;
        c->channels = 1;
        c->samples = 10000;
        return c;
    }
    // Rounds up to whole steps: 0.1 s takes 7 steps of 1/64, about 0.109 s. The step is exact in
    // binary, so the sum does not drift. The clock moves before the world, so each step sees the
    // new audio time.
    void frames(double seconds) {
        constexpr double kDt = 1.0 / 64;
        for (double t = 0; t < seconds; t += kDt) {
            clock.advance(kDt);
            world.step(kDt);
        }
    }

    eng::HeadlessAudioBackend backend;
    eng::AudioClock clock;
    eng::GameObject* soundObject = nullptr;
    eng::GameObject* manifestObject = nullptr;
    GameStateGameplay* root = nullptr;
};

class EndStingerTest : public SoundTest {
public:
    EndStingerTest() {
        root = buildRoot<GameStateGameplayPvp>();
        frames(1.0 / 64);  // past the root's first frame, which stops all music
    }
};

using GameplayMusicTest = SoundTest;

TEST_F(GameplayMusicTest, TheMatchReplacesTheMusicBeforeWithItsOwnLoopFadingIn) {
    pw::MusicController& music = pw::SoundManager::musicController();
    const pw::AudioClipPtr hubLoop = clip("hub");
    // Music from the scene before, playing when the match root arrives.
    music.Enqueue({hubLoop});
    music.Update();
    ASSERT_TRUE(music.IsPlaying());

    const pw::AudioClipPtr loop = clip("gameplay");
    eng::GameObject* object = world.createObject("Root");
    object->setActive(false);
    auto* pvp = object->addComponent<GameStateGameplayPvp>();
    pvp->gameplayMusic = {loop};
    object->setActive(true);
    EXPECT_FALSE(music.IsPlaying());  // creation stops what played before

    frames(1.0 / 64);  // the first frame
    ASSERT_TRUE(music.Current());
    EXPECT_EQ(music.Current()->audioClip(), loop);
    EXPECT_TRUE(music.Queue().empty());
    const auto current = music.Current();
    // The numbers fit a fade-in of about one second: near silent after the first frame, around
    // half after 0.5 s more, and at full volume after a further 0.6 s.
    EXPECT_LT(current->Volume(), 0.1f * current->initialVolume() + 0.05f);
    frames(0.5);
    EXPECT_GT(current->Volume(), 0.3f * current->initialVolume());
    EXPECT_LT(current->Volume(), 0.7f * current->initialVolume());
    frames(0.6);
    EXPECT_FLOAT_EQ(current->Volume(), current->initialVolume());
}

TEST_F(GameplayMusicTest, ASceneWithoutMusicLeavesTheChannelSilent) {
    pw::MusicController& music = pw::SoundManager::musicController();
    music.Enqueue({clip("hub")});
    music.Update();
    // Creation stops the hub music, and with no gameplayMusic set there is nothing to queue in its
    // place.
    buildRoot<GameStateGameplayPvp>();
    frames(0.1);
    EXPECT_FALSE(music.IsPlaying());
}

TEST_F(EndStingerTest, TheLoopIsStoppedOnceItHasFadedOut) {
    pw::MusicController& music = pw::SoundManager::musicController();
    music.Enqueue({clip("gameplay")});
    music.Update();
    root->PlayEndStinger();
    // Halfway through the half-second fade the loop still plays. The next 0.35 s carry it past the
    // end, where it must be stopped and not left running at volume 0.
    frames(0.25);
    EXPECT_TRUE(music.IsPlaying());
    frames(0.35);
    EXPECT_FALSE(music.IsPlaying());
    EXPECT_EQ(music.Current(), nullptr);
}

TEST_F(EndStingerTest, MusicFadesOutInHalfASecondUnderTheStingerAtHalfVolume) {
    const pw::AudioClipPtr stinger = clip("stinger_match_over");
    pw::SoundManifest::Instance()->stingerMatchOver = stinger;
    pw::MusicController& music = pw::SoundManager::musicController();
    music.Enqueue({clip("gameplay")});
    music.Update();
    // Held here so that the volume can still be read after the controller has let go of the clip.
    auto current = music.Current();
    ASSERT_TRUE(current);

    root->PlayEndStinger();
    // The stinger is there right after the call; no frame has run since.
    const auto& effects = pw::SoundManager::sfxController().CurrentClips();
    ASSERT_EQ(effects.size(), 1u);
    EXPECT_EQ(effects[0]->audioClip(), stinger);
    EXPECT_FLOAT_EQ(effects[0]->initialVolume(), GameStateGameplay::kEndStingerVolume);
    frames(0.25);
    EXPECT_GT(current->Volume(), 0.2f);
    EXPECT_LT(current->Volume(), 0.8f);
    frames(0.3);
    EXPECT_EQ(current->Volume(), 0.0f);
    EXPECT_EQ(music.Current(), nullptr);  // and then stopped
}

TEST_F(EndStingerTest, AManifestWithoutTheStingerIsLoggedAndStillFadesTheMusic) {
    pw::MusicController& music = pw::SoundManager::musicController();
    music.Enqueue({clip("gameplay")});
    music.Update();
    eng::LogCapture log;
    // Without a clip the root logs and plays no effect, but the fade must not depend on the
    // stinger.
    root->PlayEndStinger();
    EXPECT_TRUE(log.containsPart("No match-over stinger"));
    EXPECT_TRUE(pw::SoundManager::sfxController().CurrentClips().empty());
    frames(0.6);
    EXPECT_FALSE(music.IsPlaying());
}

// The board's shake and stinger are the root's: it hands itself to the
// board view with the board, and the view holds it only while it lives.
TEST_F(GameStateGameplayTest, TheRootIsItsBoardViewsSceneWhileItLives) {
    eng::GameObject* object = world.createObject("Root");
    auto* root = object->addComponent<GameStateGameplayPvp>();
    auto* view = world.createUIObject("Board")->addComponent<app::VisualGrid>();
    EXPECT_EQ(view->Scene(), nullptr);
    // The board itself may be null here; the tie checked is between the root and the view.
    root->SetBoard(nullptr, view);
    EXPECT_EQ(view->Scene(), static_cast<app::BoardScene*>(root));
    // No frame runs between this and the check, so the root has to clear the view's pointer during
    // its own destruction.
    world.destroyImmediate(object);
    EXPECT_EQ(view->Scene(), nullptr);
}

}  // namespace
