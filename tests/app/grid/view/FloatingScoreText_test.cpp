// The score pop-up: its text, and the one seeded draw of a cascade's word.
#include <gtest/gtest.h>

#include "app/common/I18n.h"
#include "app/grid/GridTypes.h"
#include "app/grid/view/BoardPrefabs.h"
#include "app/grid/view/BoardStage.h"
#include "app/grid/view/FloatingScoreText.h"
#include "app/match/MatchContext.h"
#include "app/match/MatchStage.h"
#include "engine/audio/audio_clip.h"
#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/ui/label.h"
#include "engine/world.h"
#include "pw/random/Random.h"
#include "pw/sound/SoundManager.h"

// Named, not anonymous: the names it brings in mean other classes in other
// files of this suite, which a unity batch may compile with it.
namespace floating_score_test {

using app::FloatingScoreText;
using app::LevelActions;

// Covers the score pop-up: its text, the word drawn for a cascade, its rise and removal, and its
// voice line. The fixture seeds the level's random session before each test, so a draw can be
// repeated by hand or shown not to have happened by comparing seeds. Pop-ups come from make() with
// the text "template", which makes it plain when SetScoreText leaves the label alone. The voice
// test adds a stage that hands out one clip and remembers which index it was asked for.
class FloatingScore : public ::testing::Test {
protected:
    void SetUp() override {
        pw::Random::resetForTests(7);
        pw::Random::setSeed(LevelActions::RANDOM_SESSION_ID, 4242);
    }
    FloatingScoreText* make() {
        auto prefabs = app::BoardPrefabs::Defaults(nullptr);
        FloatingScoreText* popUp = prefabs.floatingScoreText(nullptr);
        popUp->label()->setText("template");
        return popUp;
    }
    eng::World world;
};

TEST_F(FloatingScore, PositiveNumbersGetAPlusOthersKeepTheTemplate) {
    struct Case {
        const char* text;
        const char* shown;
    };
    // Numbers above zero get the plus sign, with their digits kept as given. Zero, a negative
    // number and text that is no number leave the label as it was.
    for (const Case& c : {Case{"40", "+40"}, Case{"2.5", "+2.5"}, Case{"0", "template"},
                          Case{"-3", "template"}, Case{"abc", "template"}}) {
        FloatingScoreText* popUp = make();
        popUp->SetScoreText(c.text, false, eng::Color::white());
        EXPECT_EQ(popUp->label()->text(), c.shown) << c.text;
        // Without a cascade no word is chosen, and the index stays at -1.
        EXPECT_EQ(popUp->comboIndex(), -1);
    }
    EXPECT_EQ(pw::Random::getSeed(LevelActions::RANDOM_SESSION_ID), 4242) << "no draw";
}

TEST_F(FloatingScore, ACascadeDrawsItsWordOnceFromTheLevelSession) {
    // Makes the draw once by hand to learn the index and the seed that follows it, then rewinds
    // the session. SetScoreText has to arrive at the same pair; a second draw would leave a
    // different seed behind.
    pw::Random::setSeed(LevelActions::RANDOM_SESSION_ID, 4242);
    const int expected = pw::Random::randomInt(0, 12, LevelActions::RANDOM_SESSION_ID);
    const std::int32_t after = pw::Random::getSeed(LevelActions::RANDOM_SESSION_ID);
    pw::Random::setSeed(LevelActions::RANDOM_SESSION_ID, 4242);

    FloatingScoreText* popUp = make();
    // Taken before the call, because a cascade adds 45 to whatever size the template has.
    const float size = popUp->label()->fontSize();
    // A score of "0" would not change the label by itself, so the change seen below comes from the
    // cascade.
    popUp->SetScoreText("0", true, eng::Color::white());
    EXPECT_EQ(popUp->comboIndex(), expected);
    EXPECT_EQ(pw::Random::getSeed(LevelActions::RANDOM_SESSION_ID), after);
    EXPECT_FLOAT_EQ(popUp->label()->fontSize(), size + 45);
    // The word follows on a line of its own (here the untranslated key).
    const std::string key(FloatingScoreText::kComboWordKeys[static_cast<std::size_t>(expected)]);
    EXPECT_NE(popUp->label()->text().find("\n[" + key + "]"), std::string::npos)
        << popUp->label()->text();
}

TEST_F(FloatingScore, RisesThenRemovesItself) {
    FloatingScoreText* popUp = make();
    // The reference turns false once the pop-up is destroyed; the raw pointer would dangle after
    // that and could not be tested.
    eng::Ref<FloatingScoreText> ref = popUp;
    popUp->SetScoreText("10", false, eng::Color::white());
    const float startY = popUp->rectTransform()->anchoredPosition().y;
    // Thirty frames of 1/60 make half a second, after which the pop-up must still exist and stand
    // higher.
    for (int i = 0; i < 30; ++i)
        world.step(1.0 / 60);
    ASSERT_TRUE(ref);
    EXPECT_GT(popUp->rectTransform()->anchoredPosition().y, startY);
    // Allows at most two more seconds and stops as soon as the pop-up is gone.
    for (int i = 0; i < 120 && ref; ++i)
        world.step(1.0 / 60);
    EXPECT_FALSE(ref) << "gone after its animation";
}

// A stage that speaks every praise word with one clip.
class SpeakingStage : public eng::Component, public app::MatchStage, public app::BoardStage {
public:
    bool ServingCustomers() const override { return false; }
    bool ReadyForAIAction() const override { return true; }
    bool LikesFilling() const override { return false; }
    float TurnChangeTween() const override { return 0; }
    void TweenTileToPlayer(app::TileType, eng::Vec2) override {}
    void ExecuteCustomerServedParticle(app::TileType, eng::Vec3) override {}
    void ServeCustomer(bool) override {}
    bool WaitingToFeedCustomers() const override { return false; }
    void FillLikeMeter(bool) override {}
    void StartMoveTimer() override {}
    void MakeGameOverBanner(app::VisualGrid&, eng::GameObject&) override {}
    std::shared_ptr<const eng::AudioClip> ComboVoiceClip(int index) const override {
        // Kept so the test can compare the requested line with the word on the label; the method
        // is const, hence the mutable member.
        asked = index;
        return clip;
    }
    std::shared_ptr<const eng::AudioClip> clip = std::make_shared<eng::AudioClip>();
    mutable int asked = -1;
};

// A cascade's word speaks its own line on the voice channel where the
// display language has voice-over; elsewhere, and for a plain score, the
// pop-up stays silent.
TEST_F(FloatingScore, ACascadeSpeaksItsWordsLineWhereTheLanguageHasVoiceOver) {
    // The stage and the voice source are both in place before the first pop-up is made: one
    // supplies the clip, the other is what the voice channel plays it on.
    app::MatchContext context(world);
    context.Attach();
    SpeakingStage& stage = *world.createObject("Stage")->addComponent<SpeakingStage>();
    context.stage.set(&stage);
    eng::GameObject* speaker = world.createObject("SoundManager");
    pw::VoiceController& voice = pw::SoundManager::voiceController();
    voice.setDefaultSource(speaker);
    struct Case {
        const char* language;
        bool cascade;
        bool spoken;
    } cases[] = {{"English", true, true},
                 {"French", true, true},
                 {"German", true, false},
                 {"English", false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.language) + (c.cascade ? " cascade" : " score"));
        app::I18n::setLoadedLanguage(c.language);
        // The controller is shared by all cases. Without this, the line spoken for French could
        // still count as playing in the German case, which expects silence.
        voice.forgetClips();
        // A capture for each case, so the voice entry of an earlier one is not found again.
        eng::LogCapture log;
        FloatingScoreText* popUp = make();
        popUp->SetScoreText("30", c.cascade, eng::Color::white());
        world.step(1.0 / 60);
        EXPECT_EQ(voice.IsPlaying(), c.spoken);
        EXPECT_EQ(log.containsPart("[FloatingScoreText] Voice line"), c.spoken);
        // This holds for German too: the clip is still fetched and kept on the pop-up, and the
        // language decides just whether it is played.
        if (c.cascade) {
            EXPECT_EQ(stage.asked, popUp->comboIndex()) << "the line of the word shown";
            EXPECT_EQ(popUp->voWord(), stage.clip);
        }
    }
    // The voice controller and the loaded language outlive the test, and the speaker belongs to
    // the fixture's world, so all of them are reset here.
    voice.forgetClips();
    voice.setDefaultSource(nullptr);
    app::I18n::resetForTests();
}

}  // namespace floating_score_test
