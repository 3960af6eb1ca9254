/*
 * Checks the countdown to the next daily reward as the text of a label. A test stores a reset date
 * relative to a fixed time, builds the widget, then steps frames and reads the label. Time passes
 * in two ways: frames carry the countdown on, and the test clock is moved by hand and then
 * announced through the event hub.
 */
#include "app/ui/DisplayDailyRewardTimer.h"

#include <gtest/gtest.h>

#include "app/common/ConstantsEvent.h"
#include "app/data/ScopedStringTable.h"
#include "app/ui/DisplayFixture.h"
#include "engine/ui/label.h"

namespace {

class DisplayDailyRewardTimerTest : public test::DisplayFixture {
protected:
    app::DisplayDailyRewardTimer* makeWidget() {
        eng::GameObject* root = world.createUIObject("Daily", nullptr);
        label = world.createUIObject("Timer", root)->addComponent<eng::Label>();
        return root->addComponent<app::DisplayDailyRewardTimer>(*label);
    }

    // Supplies the wording for the test's lifetime, so the expected texts rest on this format
    // alone.
    test::ScopedStringTable strings{{"questlog_quests_reset_in", "Next in {0}"}};
    eng::Label* label = nullptr;
};

// The wait is 24 hours. One frame leaves just under that, and whole seconds are cut off, not
// rounded: 23h 59m 59s.
TEST_F(DisplayDailyRewardTimerTest, CountsDownFromACollectedReward) {
    app::TimeManager::Instance()->SetDailyRewardTimer(true);  // collected just now
    app::DisplayDailyRewardTimer* widget = makeWidget();
    frames(1);
    EXPECT_TRUE(widget->countdownReady());
    EXPECT_EQ(label->text(), "Next in 23h 59m 59s");
    runFor(1.5);
    EXPECT_EQ(label->text(), "Next in 23h 59m 58s");
}

// The marker text is set after the widget is built, so any write during the three frames would
// show.
TEST_F(DisplayDailyRewardTimerTest, AnAvailableRewardShowsNoCountdown) {
    player().setDailyRewardResetDate(dateText(now.addSeconds(-5)));
    app::DisplayDailyRewardTimer* widget = makeWidget();
    label->setText("daily_ready");
    frames(3);
    EXPECT_FALSE(widget->countdownReady());
    EXPECT_EQ(label->text(), "daily_ready");
}

// Only the prefix is checked, as the final seconds shown depend on where the last frame falls
// before zero.
TEST_F(DisplayDailyRewardTimerTest, TheLabelKeepsItsLastTextAtZero) {
    player().setDailyRewardResetDate(dateText(now.addSeconds(1)));
    app::DisplayDailyRewardTimer* widget = makeWidget();
    frames(1);
    ASSERT_TRUE(widget->countdownReady());
    runFor(1.2);
    EXPECT_FALSE(widget->countdownReady());
    const std::string last = label->text();
    EXPECT_EQ(last.rfind("Next in 00h 00m ", 0), 0u) << last;
    runFor(0.5);
    EXPECT_EQ(label->text(), last);
}

// Two hours less the one skipped leaves one, and the next frame takes it just below: 00h 59m 59s.
TEST_F(DisplayDailyRewardTimerTest, AnnouncedTimeResynchronisesTheCountdown) {
    player().setDailyRewardResetDate(dateText(now.addHours(2)));
    app::DisplayDailyRewardTimer* widget = makeWidget();
    frames(1);
    EXPECT_EQ(label->text(), "Next in 01h 59m 59s");
    clock.advanceSeconds(3600);  // an hour in the background
    app::ConstantsEvent::dispatchSetTime();
    frames(1);
    EXPECT_TRUE(widget->countdownReady());
    EXPECT_EQ(label->text(), "Next in 00h 59m 59s");
}

}  // namespace
