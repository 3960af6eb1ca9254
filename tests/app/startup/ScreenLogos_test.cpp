/*
 * Checks that the logo screen applies the stored mute setting, plays its intro music and raises
 * INIT_OPEN when its animation ends. The screen tests share a sound manager made before any screen
 * opens. The fade curve is tested on LogoAnimation alone, without a world.
 */
#include "app/startup/ScreenLogos.h"

#include <gtest/gtest.h>

#include "app/startup/LogoAnimation.h"
#include "app/startup/StartupFixture.h"

namespace {

class ScreenLogosTest : public test::StartupFixture {
protected:
    ScreenLogosTest() { world->createObject("SoundManager")->addComponent<pw::SoundManager>(); }
};

// Only the lower-case word "true" mutes. The row with "True" follows a muted one, so the screen
// has to switch the mute off again, not merely leave it alone.
TEST_F(ScreenLogosTest, AppliesTheStoredMuteExactlyAsWritten) {
    struct Case {
        const char* stored;  // null: no key
        bool muted;
    };
    const Case cases[] = {{"true", true}, {"True", false}, {"false", false}, {nullptr, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored ? c.stored : "(none)");
        if (c.stored)
            prefs.setString("isMusicMuted", c.stored);
        else
            prefs.deleteKey("isMusicMuted");
        auto* screen = openScreen<app::ScreenLogos>("LogosScreen");
        ASSERT_TRUE(screen);
        frame();
        EXPECT_EQ(pw::SoundManager::musicController().Mute(), c.muted);
        world->destroyImmediate(&screen->gameObject());
    }
}

TEST_F(ScreenLogosTest, PlaysTheIntroMusicAndOpensTheStartUpScreenWhenTheLogosEnd) {
    auto* screen = openScreen<app::ScreenLogos>("LogosScreen");
    ASSERT_TRUE(screen);
    ASSERT_FALSE(screen->introMusicClips.empty());
    ASSERT_TRUE(screen->logoAnimation);
    frame();
    EXPECT_TRUE(pw::SoundManager::musicController().IsPlaying());
    // Stops 0.1 s before the end, then passes it by 0.1 s, so the flow can come neither early nor
    // late.
    seconds(screen->logoAnimation->duration() - 0.1);
    EXPECT_FALSE(raised(app::FLOW::INIT_OPEN));
    seconds(0.2);
    ASSERT_EQ(flows.size(), 1u);
    EXPECT_EQ(flows[0].flow, app::FLOW::INIT_OPEN);
}

TEST(LogoAnimation, FadesInHoldsAndFadesOut) {
    app::LogoAnimation a;
    a.fadeIn = 1;
    a.hold = 2;
    a.fadeOut = 1;
    const float at[][2] = {{0, 0}, {0.5f, 0.5f}, {1, 1}, {2.5f, 1}, {3.5f, 0.5f}, {4, 0}, {9, 0}};
    for (const auto& [t, alpha] : at)
        EXPECT_FLOAT_EQ(a.alphaAt(t), alpha) << t;
    // A fade-in of zero must start at full alpha, not divide zero by zero.
    a.fadeIn = 0;
    EXPECT_FLOAT_EQ(a.alphaAt(0), 1);
}

}  // namespace
