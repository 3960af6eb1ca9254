// The two-player board's hand-over: the column flip, the slide of the
// backgrounds and the cross-fade of the cell colours.
#include <gtest/gtest.h>

#include "PvpBoardFixture.h"
#include "app/match/PlayerManager.h"

namespace {

using test::PvpBoard;

// The delay grows with the distance from the right edge, (6 - x) x 0.1 s on this board of seven
// columns: column 6 starts at once, column 5 after 0.1 s and column 0 after 0.6 s.
TEST(VisualGridPvp, RightToLeftFlipDelaysEachColumnByATenth) {
    PvpBoard t({"MGVCMGV", "GMVCGMV", "MDDVCGM"});
    t.pvp->FlipCellsRightToLeft();
    const auto delay = [&](int x) {
        return t.b.viewAt(x, 0)->SkeletonAnim()->state().getCurrent(0)->delay();
    };
    EXPECT_FLOAT_EQ(delay(6), 0.0f);
    EXPECT_NEAR(delay(0), 0.6f, 1e-5);
    EXPECT_NEAR(delay(5), 0.1f, 1e-5);
}

TEST(VisualGridPvp, HandOverCrossesToTheNewTurnOwnerAndReportsOnce) {
    PvpBoard t;
    eng::GameObject* canvas = t.b.world.createUIObject("Canvas");
    canvas->rectTransform()->setSizeDelta({1080, 1920});
    auto* local = t.b.world.createUIObject("LocalBG", canvas)->rectTransform();
    auto* remote = t.b.world.createUIObject("RemoteBG", canvas)->rectTransform();
    t.b.board->transform().setParent(&canvas->transform(), false);
    t.pvp->SetBackgrounds(local, remote);
    // Half a second is 30 frames, the least the loop below accepts before a report.
    t.pvp->SetTurnChangeTween(0.5f, eng::AnimationCurve::linear(0, 0, 1, 1));
    t.pvp->OnStartGame();  // the local player begins
    // The waiting background is parked one canvas width, 1080, to the right and switched off.
    EXPECT_EQ(remote->anchoredPosition(), (eng::Vec2{1080, 0}));
    EXPECT_FALSE(remote->gameObject().activeSelf());
    EXPECT_FLOAT_EQ(t.remoteAlpha(), 0);

    struct Step {
        bool localEnded;
        float alpha;
        eng::Vec2 local, remote;
        bool overlay;
    };
    // Both steps run on the same board, so the second starts where the first ended and has to
    // bring everything back.
    for (const Step s :
         {Step{true, 1, {-1080, 0}, {0, 0}, true}, Step{false, 0, {0, 0}, {1080, 0}, false}}) {
        // The report count runs on over both steps. Comparing with the value before the event
        // shows that each hand-over reports exactly once.
        const int before = t.reports;
        app::PlayerManager::PlayerTransition.raise(s.localEnded);
        EXPECT_GE(t.b.stepUntil([&] { return t.reports > before; }), 30);
        EXPECT_EQ(t.reports, before + 1);
        EXPECT_FLOAT_EQ(t.remoteAlpha(), s.alpha);
        EXPECT_EQ(local->anchoredPosition(), s.local);
        EXPECT_EQ(remote->anchoredPosition(), s.remote);
        EXPECT_EQ(local->gameObject().activeSelf(), !s.localEnded);
        EXPECT_EQ(remote->gameObject().activeSelf(), s.localEnded);
    }
}

}  // namespace
