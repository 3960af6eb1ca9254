// The two-player board's turn display: the start of the game, the column
// flip and the slide of the truck backgrounds at a hand-over.
#include <algorithm>

#include "app/grid/view/GridCell.h"
#include "app/grid/view/Tile.h"
#include "app/grid/view/VisualGridPvp.h"
#include "app/match/MatchContext.h"
#include "app/match/MatchStage.h"
#include "app/match/PlayerManager.h"
#include "engine/game_object.h"
#include "engine/ui/image.h"
#include "engine/world.h"

namespace app {

namespace {
// The wait between neighbouring columns, which makes the flip run across the board as a wave.
constexpr float kFlipColumnDelay = 0.1f;

void showObject(eng::RectTransform* background, bool shown) {
    if (background) background->gameObject().setActive(shown);
}
// The overlay keeps its colour; only whether it draws changes.
void showOverlay(eng::Image* overlay, bool shown) {
    if (overlay) overlay->setEnabled(shown);
}
}  // namespace

// Puts the display straight into the state a finished hand-over would leave: the waiting player's
// background is parked one canvas width to its side and hidden, and the overlay shows only if the
// other player begins.
void VisualGridPvp::OnStartGame() {
    const bool localBegins = turnServices().IsTurnOwnerLocal();
    showOverlay(remotePlayScreen(), !localBegins);
    eng::RectTransform* parked = localBegins ? remotePlayerBG_ : localPlayerBG_;
    if (parked) {
        parked->setAnchoredPosition(localBegins ? remoteBoardBGInactiveAnchor()
                                                : localBoardBGInactiveAnchor());
        showObject(parked, false);
    }
    setRemoteCellAlpha(localBegins ? 0.0f : 1.0f);
}

// The flip delays are handed to the tiles and the slide is a routine, so both run side by side and
// neither waits for the other.
void VisualGridPvp::OnEventPlayerTransition(bool localTurnEnded) {
    if (localTurnEnded)
        FlipCellsRightToLeft();
    else
        FlipCellsLeftToRight();
    startRoutine(AnimateGridViewChange(localTurnEnded));
}

void VisualGridPvp::FlipCellsRightToLeft() {
    flipColumns(true);
}
void VisualGridPvp::FlipCellsLeftToRight() {
    flipColumns(false);
}

void VisualGridPvp::flipColumns(bool rightToLeft) {
    if (!levelData()) return;
    const int width = levelData()->Width();
    const int height = levelData()->Height();
    for (int step = 0; step < width; ++step) {
        // On a board 7 wide, right to left starts at x = 6 with no delay and reaches x = 0 at step
        // 6 after 0.6. Left to right gives x = 0 the zero delay instead.
        const int x = rightToLeft ? width - 1 - step : step;
        const float delay = kFlipColumnDelay * static_cast<float>(step);
        for (int y = 0; y < height; ++y) {
            GridCell* cell = GetCellAt(x, y);
            Tile* tile = cell ? cell->Tile() : nullptr;
            if (tile && tile->Type() != TileType::TileBlank) tile->Flip(delay);
        }
    }
}

// A negative duration means unset and falls back to the battle stage's value. Zero counts as set
// and makes the backgrounds jump to their targets.
void VisualGridPvp::SetTurnChangeTween(float duration, eng::AnimationCurve curve) {
    tweenDuration_ = duration;
    tweenCurve_ = std::move(curve);
}

void VisualGridPvp::setRemoteCellAlpha(float alpha) {
    for (const auto* images : {&remoteCellBGs(), &remoteCellBGBorders()})
        for (eng::Image* image : *images) {
            if (!image) continue;
            // Only alpha is replaced, so each image keeps its own tint.
            eng::Color color = image->color();
            color.a = alpha;
            image->setColor(color);
        }
}

float VisualGridPvp::canvasWidth() const {
    // The width comes from the topmost ancestor. If that has no rectangle the result is 0, and the
    // inactive anchors then coincide with the active one, so nothing slides.
    const eng::Transform* canvas = &transform();
    while (canvas->parent())
        canvas = canvas->parent();
    const eng::RectTransform* rect = canvas->asRect();
    return rect ? rect->size().x : 0;
}

// Slides one background in and the other out, fading the remote cells along with them. It starts
// from wherever the backgrounds stand now, so it does not depend on the previous slide having
// reached its end.
eng::Routine VisualGridPvp::AnimateGridViewChange(bool toRemotePlayer) {
    const bool r = toRemotePlayer;
    const eng::Vec2 localStart = localPlayerBG_ ? localPlayerBG_->anchoredPosition() : eng::Vec2{};
    const eng::Vec2 remoteStart =
        remotePlayerBG_ ? remotePlayerBG_->anchoredPosition() : eng::Vec2{};
    const eng::Vec2 localTarget = r ? localBoardBGInactiveAnchor() : boardBGActiveAnchor();
    const eng::Vec2 remoteTarget = r ? boardBGActiveAnchor() : remoteBoardBGInactiveAnchor();
    // The incoming background must be active before it moves. The outgoing one stays active until
    // the slide is over, or it would vanish at the start.
    showObject(r ? remotePlayerBG_ : localPlayerBG_, true);

    float duration = tweenDuration_;
    if (duration < 0) {
        const MatchContext* match = MatchContext::Of(world());
        const MatchStage* stage = match ? match->stage.get() : nullptr;
        duration = stage ? stage->TurnChangeTween() : 0.5f;
    }
    float elapsed = 0;
    while (elapsed < duration) {
        elapsed += static_cast<float>(world().time().deltaTime);
        // The last frame usually overshoots: 0.52 elapsed of 0.5 becomes 1, so the curve is not
        // asked for a point past its end.
        const float p = std::clamp(duration > 0 ? elapsed / duration : 1.0f, 0.0f, 1.0f);
        const float c = tweenCurve_(p);
        if (localPlayerBG_)
            localPlayerBG_->setAnchoredPosition(localStart + (localTarget - localStart) * c);
        if (remotePlayerBG_)
            remotePlayerBG_->setAnchoredPosition(remoteStart + (remoteTarget - remoteStart) * c);
        setRemoteCellAlpha(r ? c : 1 - c);
        co_await eng::nextFrame();
    }
    // The exact targets are set once more because a custom curve need not end at 1, and a zero
    // duration skips the loop altogether.
    if (localPlayerBG_) localPlayerBG_->setAnchoredPosition(localTarget);
    if (remotePlayerBG_) remotePlayerBG_->setAnchoredPosition(remoteTarget);
    showObject(r ? localPlayerBG_ : remotePlayerBG_, false);
    co_await eng::endOfFrame();
    // The overlay is settled before the report, so the turn cycle is told only once the display is
    // in its final state.
    showOverlay(remotePlayScreen(), r);
    reportFinished();
}

void VisualGridPvp::reportFinished() {
    // A callback that is set replaces the report to the PlayerManager; the two are not both told.
    if (onGridViewTransitionFinished) {
        onGridViewTransitionFinished();
        return;
    }
    if (PlayerManager* manager = MatchContext::PlayersIn(world()))
        manager->OnTurnChangeAnimFinish(PlayerManager::TransitionType::GridView);
}

}  // namespace app
