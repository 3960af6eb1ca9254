#include "app/ui/DisplaySauceTimer.h"

#include <gtest/gtest.h>

#include "app/ConstantsEvent.h"
#include "app/data/Database.h"
#include "app/data/DateText.h"
#include "app/data/TimeManager.h"
#include "app/data/save/PlayerData.h"
#include "engine/application.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/world.h"
#include "platform/remote_settings/InProcessRemoteSettings.h"
#include "support/temp_dir.h"

namespace {

using app::DateTime;

// A database, the clock on a test clock, and a sauce timer on a layout.
class DisplaySauceTimerTest : public ::testing::Test {
protected:
    void SetUp() override {
        app::ConstantsEvent::resetForTests();
        app::DatabaseServices services;
        services.application = &application;
        services.remoteSettings = &remote;
        eng::GameObject* data = world.createObject("Data");
        data->addComponent<app::Database>(services);
        clock.set(now);
        data->addComponent<app::TimeManager>(clock);
    }
    void TearDown() override { app::ConstantsEvent::resetForTests(); }

    app::DisplaySauceTimer* makeWidget() {
        eng::GameObject* root = world.createUIObject("Sauce", nullptr);
        auto* timer = world.createUIObject("Timer", root)->addComponent<eng::Label>();
        auto* count = world.createUIObject("Count", root)->addComponent<eng::Label>();
        auto* icon = world.createUIObject("Icon", root)->addComponent<eng::Image>();
        timerText = timer;
        return root->addComponent<app::DisplaySauceTimer>(*timer, *count, *icon);
    }
    app::Save::PlayerData& player() { return *app::Database::PlayerData(); }
    void refillDue(double minutesAgo) {
        player().setSauceRefillDate(app::DateText::formatGeneral(now.addMinutes(-minutesAgo)));
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i)
            world.step(1.0 / 60);
    }

    const DateTime now = DateTime::utc(2024, 3, 10, 12, 0, 0);
    test::TempDir dir;
    eng::Application application{dir / "data", dir / "assets", "en_US.UTF-8"};
    platform::InProcessRemoteSettings remote;
    app::ManualClock clock;
    eng::World world;
    eng::Label* timerText = nullptr;
};

TEST_F(DisplaySauceTimerTest, MissedPeriodsRefillRoundingHalvesToEven) {
    struct Case {
        double minutesLate;
        int sauce;
        int expected;
    } cases[] = {{10, 10, 16}, {3, 10, 13}, {5, 10, 13}, {0.5, 10, 11}, {10, 72, 75}};
    for (const Case& c : cases) {
        player().setSauce(c.sauce);
        refillDue(c.minutesLate);
        makeWidget();
        frames(2);
        EXPECT_EQ(player().Sauce(), c.expected) << c.minutesLate << " min late";
        EXPECT_EQ(player().SauceRefillDate(), app::DateText::formatGeneral(now.addMinutes(2)));
    }
}

TEST_F(DisplaySauceTimerTest, FullSauceNeitherRefillsNorCounts) {
    player().setSauce(75);
    refillDue(60);
    const std::string due = player().SauceRefillDate();
    app::DisplaySauceTimer* widget = makeWidget();
    frames(3);
    EXPECT_EQ(player().Sauce(), 75);
    EXPECT_EQ(player().SauceRefillDate(), due);
    EXPECT_FALSE(widget->countdownReady());
}

TEST_F(DisplaySauceTimerTest, CountsDownToTheNextRefillAndAppliesIt) {
    player().setSauce(20);
    player().setSauceRefillDate(app::DateText::formatGeneral(now.addSeconds(65)));
    app::DisplaySauceTimer* widget = makeWidget();
    frames(2);
    EXPECT_TRUE(widget->countdownReady());
    EXPECT_EQ(timerText->text(), "01:04");
    EXPECT_EQ(player().Sauce(), 20);
    clock.advanceSeconds(66);
    app::ConstantsEvent::dispatchSetTime();  // focus or another screen announces the time
    frames(2);
    EXPECT_EQ(player().Sauce(), 21);
}

TEST_F(DisplaySauceTimerTest, AnEndedWindowClosesWithoutTouchingSauce) {
    player().setSauce(30);
    player().setHasUnlimitedSauce(true);
    player().setUnlimitedSauceEndDate(app::DateText::formatGeneral(now.addSeconds(-1)));
    makeWidget();
    frames(2);
    EXPECT_FALSE(player().HasUnlimitedSauce());
    EXPECT_EQ(player().UnlimitedSauceEndDate(), "");
    EXPECT_EQ(player().Sauce(), 30);
    EXPECT_EQ(player().SauceRefillDate(), app::DateText::formatGeneral(now.addMinutes(2)));
}

}  // namespace
