// The score pop-up: its text, and the one seeded draw of a cascade's word.
#include <gtest/gtest.h>

#include "app/grid/GridTypes.h"
#include "app/grid/view/BoardPrefabs.h"
#include "app/grid/view/FloatingScoreText.h"
#include "engine/ui/label.h"
#include "engine/world.h"
#include "pw/random/Random.h"

// Named, not anonymous: the names it brings in mean other classes in other
// files of this suite, which a unity batch may compile with it.
namespace floating_score_test {

using app::FloatingScoreText;
using app::LevelActions;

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
    for (const Case& c : {Case{"40", "+40"}, Case{"2.5", "+2.5"}, Case{"0", "template"},
                          Case{"-3", "template"}, Case{"abc", "template"}}) {
        FloatingScoreText* popUp = make();
        popUp->SetScoreText(c.text, false, eng::Color::white());
        EXPECT_EQ(popUp->label()->text(), c.shown) << c.text;
        EXPECT_EQ(popUp->comboIndex(), -1);
    }
    EXPECT_EQ(pw::Random::getSeed(LevelActions::RANDOM_SESSION_ID), 4242) << "no draw";
}

TEST_F(FloatingScore, ACascadeDrawsItsWordOnceFromTheLevelSession) {
    pw::Random::setSeed(LevelActions::RANDOM_SESSION_ID, 4242);
    const int expected = pw::Random::randomInt(0, 12, LevelActions::RANDOM_SESSION_ID);
    const std::int32_t after = pw::Random::getSeed(LevelActions::RANDOM_SESSION_ID);
    pw::Random::setSeed(LevelActions::RANDOM_SESSION_ID, 4242);

    FloatingScoreText* popUp = make();
    const float size = popUp->label()->fontSize();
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
    eng::Ref<FloatingScoreText> ref = popUp;
    popUp->SetScoreText("10", false, eng::Color::white());
    const float startY = popUp->rectTransform()->anchoredPosition().y;
    for (int i = 0; i < 30; ++i)
        world.step(1.0 / 60);
    ASSERT_TRUE(ref);
    EXPECT_GT(popUp->rectTransform()->anchoredPosition().y, startY);
    for (int i = 0; i < 120 && ref; ++i)
        world.step(1.0 / 60);
    EXPECT_FALSE(ref) << "gone after its animation";
}

}  // namespace floating_score_test
