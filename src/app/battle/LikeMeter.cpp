/*
 * Shows both players' likes as bars measured against the win threshold, and plays the finale after
 * the local player wins a duel. Fills are queued as runs that update advances; localFill_ and
 * remoteFill_ hold the true state, and the HUD parts only mirror it. In the finale each heart's
 * landing launches the next, while CheckEndGameIdleActions spends landed hearts one at a time as
 * the board falls idle. Once the chain is over and the board is still, a short countdown in update
 * opens the end-game screen.
 */
#include "app/battle/LikeMeter.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "app/battle/GameOverWinHeart.h"
#include "app/common/AppState.h"
#include "app/common/ConstantsEvent.h"
#include "app/data/Database.h"
#include "app/grid/VirtualCell.h"
#include "app/grid/VirtualGrid.h"
#include "app/grid/view/GridCell.h"
#include "app/grid/view/VisualGrid.h"
#include "app/match/MatchContext.h"
#include "app/match/PlayerManager.h"
#include "engine/d2/particle_system.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/world.h"
#include "pw/random/Random.h"

namespace app {

namespace {

constexpr float kTwoPi = 6.2831855f;
constexpr float kDefaultTileDropSpeed = 0.6f;
constexpr float kShakeSeconds = 0.25f, kShakeMagnitude = 10, kShakeDamping = 1;
constexpr float kHeartSize = 120;

float tileDropSpeed() {
    const RemoteSettingsData* settings = Database::RemoteSettingsData();
    return settings ? settings->GameplayTileDropSpeed() : kDefaultTileDropSpeed;
}

// Callers divide by this, so a missing manager or a threshold of zero or less becomes 1.
float threshold(const eng::World& world) {
    const PlayerManager* manager = MatchContext::PlayersIn(world);
    const float value = manager ? manager->GetWinThreshold() : 0;
    return value > 0 ? value : 1;
}

}  // namespace

LikeMeter::~LikeMeter() {
    if (instance_ == this) instance_ = nullptr;
}

void LikeMeter::awake() {
    // The first meter to wake holds the shared instance; a later one neither replaces it nor
    // clears it when destroyed.
    if (!instance_) instance_ = this;
    subscribe(PlayerManager::OnGameOver, [this] { onGameOver(); });
}

void LikeMeter::onDestroy() {
    if (instance_ == this) instance_ = nullptr;
}

// Runs go before the bars are zeroed, so no old run can move them again. Without a player manager
// the meter is left reset but with its former players.
void LikeMeter::Initialize() {
    InitializedStandIn::Initialize();
    // A new match on this meter: nothing of the last one's end is left.
    runs_.clear();
    heartsToDestroy_.clear();
    finaleStarted_ = chainOver_ = destroyingHearts_ = endGameRaised_ = false;
    endGameLeft_ = 0;
    show(true, 0);
    show(false, 0);
    PlayerManager* manager = MatchContext::PlayersIn(world());
    if (!manager) return;
    InitPlayerScores(manager->LocalPlayer(), manager->OtherPlayer());
}

// The totals are read, not followed: a side catches up when a customer's
// heart reaches it (or the winner's board settles), so the likes scored
// meanwhile are the gain still to show.
void LikeMeter::InitPlayerScores(const PlayerPtr& local, const PlayerPtr& remote) {
    localPlayer_ = local;
    remotePlayer_ = remote;
}

// May be called in mid-match: the new parts are drawn at once from the stored fills. sideRefs_
// watches the parts for destruction, and an empty list is the sign used elsewhere that there is no
// HUD to touch.
void LikeMeter::setSides(LikeMeterSide local, LikeMeterSide remote) {
    sides_[0] = local;
    sides_[1] = remote;
    sideRefs_.clear();
    for (const LikeMeterSide& side : sides_) {
        for (eng::Object* part :
             {static_cast<eng::Object*>(side.fill),
              side.fillEnd ? static_cast<eng::Object*>(&side.fillEnd->gameObject()) : nullptr,
              static_cast<eng::Object*>(side.highlight), static_cast<eng::Object*>(side.tickUp),
              static_cast<eng::Object*>(side.total)})
            if (part) sideRefs_.emplace_back(part);
    }
    show(true, localFill_);
    show(false, remoteFill_);
    showTotals();
}

// A total of 150 against a threshold of 200 gives 0.75, and anything past the threshold stays at
// 1. A player who has gone counts as 0.
float LikeMeter::target(bool local) const {
    const PlayerPtr player = (local ? localPlayer_ : remotePlayer_).lock();
    const float total = player ? player->Score().Total() : 0;
    return std::clamp(total / threshold(world()), 0.0f, 1.0f);
}

// With a target of 0.75 and 0.5 shown, 0.25 is left to fill; a bar already above its target gives
// 0, not a negative share.
float LikeMeter::PercentageBarToFillLocal() const {
    return std::max(0.0f, target(true) - localFill_);
}

// The closing drain is left out, so it never counts as a fill in progress.
bool LikeMeter::IsFilling() const {
    return std::any_of(runs_.begin(), runs_.end(), [](const FillRun& r) { return !r.final; });
}

void LikeMeter::StartMeterPulse(bool isLocalPlayer) {
    (isLocalPlayer ? localPulsing_ : remotePulsing_) = true;
}

void LikeMeter::startFill(bool local, float targetFill, bool final, float finalDuration) {
    FillRun run;
    run.local = local;
    run.target = targetFill;
    run.duration = final ? finalDuration : FillDuration;
    run.wait = final ? kFinalDrainWait : 0;
    runs_.push_back(run);
    // A normal fill begins at once, while the final drain has a wait to sit out and is begun by
    // update.
    if (!final) beginRun(runs_.back());
    showTotals();
}

void LikeMeter::beginRun(FillRun& run) {
    run.began = true;
    // Read when the run begins, not when it is queued, so a delayed drain starts from wherever
    // earlier fills have brought the bar.
    run.start = run.local ? localFill_ : remoteFill_;
    const LikeMeterSide& side = sides_[run.local ? 0 : 1];
    // The run is already marked and has its start, so without a HUD the fill still advances and
    // finishes.
    if (sideRefs_.empty()) return;
    if (side.highlight) side.highlight->setAlpha(1);
    if (side.tickUp) side.tickUp->play();
}

void LikeMeter::endRun(const FillRun& run) {
    const LikeMeterSide& side = sides_[run.local ? 0 : 1];
    // Highlight and tick-up are shared by a side's runs, so they stay on while another begun run
    // is listed. The ending run is itself still in the list, hence the address comparison.
    const bool othersOnSide = std::any_of(runs_.begin(), runs_.end(), [&run](const FillRun& r) {
        return &r != &run && r.local == run.local && r.began;
    });
    if (!sideRefs_.empty() && !othersOnSide) {
        if (side.highlight) side.highlight->setAlpha(0);
        if (side.tickUp) side.tickUp->stop();
    }
    bool& pulsing = run.local ? localPulsing_ : remotePulsing_;
    const PlayerPtr player = (run.local ? localPlayer_ : remotePlayer_).lock();
    // Pulsing latches on here: later runs can set it but do not clear it. The share uses the raw
    // total, not the clamped fill.
    if (!pulsing && player && player->Score().Total() / threshold(world()) >= kPulseShare)
        pulsing = true;
}

// The value is stored before the HUD check, because runs and PercentageBarToFillLocal read it even
// with nothing drawn.
void LikeMeter::show(bool local, float fill) {
    (local ? localFill_ : remoteFill_) = fill;
    if (sideRefs_.empty()) return;
    const LikeMeterSide& side = sides_[local ? 0 : 1];
    if (side.fill) side.fill->setFillAmount(fill);
    if (side.highlight) side.highlight->setFillAmount(fill);
    if (side.fillEnd) {
        // The remote side is drawn mirrored: its own x runs right to left.
        side.fillEnd->setAnchors({fill, side.fillEnd->anchorMin().y},
                                 {fill, side.fillEnd->anchorMax().y});
        side.fillEnd->setAnchoredPosition({0, 0});
    }
}

void LikeMeter::showTotals() {
    if (sideRefs_.empty()) return;
    for (int i = 0; i < 2; ++i) {
        eng::Label* label = sides_[i].total;
        const PlayerPtr player = (i == 0 ? localPlayer_ : remotePlayer_).lock();
        if (label && player)
            label->setText(std::to_string(static_cast<int>(std::lround(player->Score().Total()))));
        if (eng::Label* name = sides_[i].name; name && player && i == 1)
            name->setText(player->AccountData().Name);
    }
}

void LikeMeter::update() {
    for (const eng::Ref<eng::Object>& ref : sideRefs_)
        if (!ref.get()) {
            // One dead part retires them all, as the raw pointers in sides_ cannot be checked
            // singly. Clearing ends the iteration too, so the break must follow directly.
            sideRefs_.clear();  // the HUD went first
            break;
        }
    const float dt = world().time().deltaTime;
    int finished = 0;
    for (std::size_t i = 0; i < runs_.size(); ++i) {
        FillRun& run = runs_[i];
        if (run.wait > 0) {
            run.wait -= dt;
            // When the wait runs out, the run falls through and begins in this same frame.
            if (run.wait > 0) continue;
        }
        if (!run.began) beginRun(run);
        // A run with zero duration lands here on its first step and jumps straight to its target.
        if (run.elapsed >= run.duration) {
            show(run.local, run.target);
        } else {
            run.elapsed += dt;
            const float t =
                run.duration > 0 ? std::clamp(run.elapsed / run.duration, 0.0f, 1.0f) : 1;
            // Linear from the captured start: from 0.2 to 0.6, half the duration shows 0.4.
            show(run.local, run.start + (run.target - run.start) * t);
            if (t < 1) continue;
        }
        endRun(run);
        if (!run.final) ++finished;
        // Only marked here and erased after the loop, so indices and references stay valid while
        // the runs are walked.
        run.duration = -1;  // done
    }
    std::erase_if(runs_, [](const FillRun& r) { return r.duration < 0; });
    if (!sideRefs_.empty()) {
        auto pulse = [dt](bool on, float& phase, eng::Image* image) {
            if (!on || !image) return;
            phase += dt * kPulseFrequency;
            if (phase >= kTwoPi) phase -= kTwoPi;
            // Only the height swells; the sign of x is kept because a mirrored bar has a negative
            // scale that must survive the pulse.
            image->transform().setLocalScale({image->transform().localScale().x < 0 ? -1.0f : 1.0f,
                                              1 + kPulseRadius * std::sin(phase), 1});
        };
        pulse(localPulsing_, localSin_, sides_[0].fill);
        pulse(remotePulsing_, remoteSin_, sides_[1].fill);
    }
    // Raised once per finished normal fill, after the list is tidied: a listener then sees
    // IsFilling up to date and can start a new fill without disturbing the loop.
    for (int i = 0; i < finished; ++i)
        OnLikeMeterFillFinish.raise();
    // Zero means no countdown is armed, so time is subtracted only while one runs, and resetting
    // it below makes the event go out once.
    if (endGameLeft_ > 0 && (endGameLeft_ -= world().time().unscaledDeltaTime) <= 0) {
        endGameLeft_ = 0;
        ConstantsEvent::dispatchFlow(FLOW::END_GAME_OPEN);
    }
}

// --- the win finale ------------------------------------------------------------

void LikeMeter::onGameOver() {
    // Forced ends, campaign levels and local losses get no finale from this meter.
    const PlayerManager* manager = MatchContext::PlayersIn(world());
    if (!manager || manager->IsForcedEnd() || AppState::isSinglePlayerFlow) return;
    const PlayerPtr& local = manager->LocalPlayer();
    if (local && local->DidWin()) BeginWinAnimationCountDown();
}

void LikeMeter::BeginWinAnimationCountDown() {
    // One finale per match; Initialize lifts the guard for the next.
    if (finaleStarted_) return;
    finaleStarted_ = true;
    std::vector<VirtualTilePtr> candidates;
    if (VirtualGrid* board = MatchContext::BoardIn(world())) {
        const auto& cells = board->VirtualCells();
        for (const auto& column : cells)
            for (const VirtualCell& cell : column) {
                const VirtualTilePtr& tile = cell.virtualTile;
                if (tile && tile->Type != TileType::TileBlank && !tile->Locked() &&
                    !tile->IsSpecialTile())
                    candidates.push_back(tile);
            }
    }
    // Drawn even when no tile qualifies, since the drain below takes its length from this count.
    totalHeartsToSpawn_ =
        pw::Random::randomInt(kMinHearts, kMaxHearts, pw::Random::kDefaultSession);
    if (candidates.empty()) {
        // Nothing for a heart to land on: the match still has to end.
        eng::Log::info("[LikeMeter] No tile for the win hearts; the end-game screen opens");
        scheduleEndGame();
    } else {
        SpawnWinHearts(std::move(candidates), totalHeartsToSpawn_);
    }
    startFill(true, 0, true, static_cast<float>(totalHeartsToSpawn_) * kFinalDrainPerHeart);
}

// Launches one heart per call. Its landing calls back with the remaining tiles and a count one
// lower, so three hearts fly in turn; chainOver_ is set when either runs out.
void LikeMeter::SpawnWinHearts(std::vector<VirtualTilePtr> possibleTiles, int heartsToSpawn) {
    if (heartsToSpawn <= 0 || possibleTiles.empty()) {
        chainOver_ = true;
        return;
    }
    VirtualTilePtr picked;
    while (!possibleTiles.empty()) {
        const int i = pw::Random::randomInt(0, static_cast<int>(possibleTiles.size()) - 1,
                                            pw::Random::kDefaultSession);
        const VirtualTilePtr& tile = possibleTiles[static_cast<std::size_t>(i)];
        // Tiles were gathered when the finale began and may have been locked or made special
        // since, so each is tested again. The last one left is taken regardless, so a heart is not
        // lost for want of a perfect target.
        if ((tile && !tile->Locked() && !tile->IsSpecialTile()) || possibleTiles.size() < 2) {
            // Copied before the erase, because tile refers to an element of the vector. Erasing it
            // also keeps a later heart from drawing the same tile.
            picked = tile;
            possibleTiles.erase(possibleTiles.begin() + i);
            break;
        }
        possibleTiles.erase(possibleTiles.begin() + i);
    }
    if (!picked) {
        chainOver_ = true;
        return;
    }
    const GridIndex cell = picked->Index;

    eng::GameObject* parent = &gameObject();
    // Parenting to the cell's view makes local (0, 0) the cell's centre, which is where the flight
    // ends.
    if (VisualGrid* view = MatchContext::ViewIn(world()))
        if (GridCell* cellView = view->GetCellAt(cell)) parent = &cellView->gameObject();
    eng::GameObject* object = world().createUIObject("WinHeart", parent);
    object->rectTransform()->setSizeDelta({kHeartSize, kHeartSize});
    auto* image = object->addComponent<eng::Image>();
    image->setSprite(heartSprite_);
    image->setRaycastTarget(false);
    auto* heart = object->addComponent<GameOverWinHeart>();
    const eng::Transform* from = sides_[0].fillEnd && !sideRefs_.empty()
                                     ? static_cast<const eng::Transform*>(sides_[0].fillEnd)
                                     : &transform();
    // A world position, set after parenting and before TweenToCell, which takes its start from the
    // resulting local position.
    object->transform().setPosition(from->position());
    heartsToDestroy_.emplace_back(heart);
    // The meter can be destroyed while the heart is in the air, so the handler holds a checked
    // reference and not this.
    eng::Ref<LikeMeter> self(this);
    heart->TweenToCell(cell, [self, possibleTiles, heartsToSpawn]() mutable {
        LikeMeter* meter = self.get();
        if (!meter) return;
        // The landed heart gets its chance to clear before the next one is launched.
        meter->CheckEndGameIdleActions();
        meter->SpawnWinHearts(std::move(possibleTiles), heartsToSpawn - 1);
        // The last heart had nothing to clear: no settling will call in.
        if (meter->chainOver_ && meter->heartsToDestroy_.empty()) meter->CheckEndGameIdleActions();
    });
}

// Runs on each landing and again when the board settles. A call spends at most one heart that
// clears something, so lines go one after another.
void LikeMeter::CheckEndGameIdleActions() {
    ++endGameIdleChecks_;
    while (!heartsToDestroy_.empty() && !heartsToDestroy_.front().get())
        heartsToDestroy_.pop_front();
    VirtualGrid* board = MatchContext::BoardIn(world());
    const bool busy = board && board->HasGridActions();
    if (heartsToDestroy_.empty()) {
        // The end waits for the last line to clear and the board to settle.
        if (finaleStarted_ && chainOver_ && !busy) scheduleEndGame();
        return;
    }
    if (busy) return;  // the board's settling calls again
    // A heart still in the air clears nothing yet: its landing calls in.
    if (!heartsToDestroy_.front().get()->landed()) return;
    destroyingHearts_ = true;
    GameOverWinHeart* heart = heartsToDestroy_.front().get();
    // Taken off the queue before it clears, so a check made from within the clearing cannot spend
    // it twice.
    heartsToDestroy_.pop_front();
    if (VisualGrid* view = MatchContext::ViewIn(world()); view && view->GridRectTransform())
        if (BoardScene* scene = view->Scene())
            scene->Screenshake(view->GridRectTransform(), kShakeSeconds, kShakeMagnitude,
                               kShakeDamping);
    const bool cleared = heart->DoDestroyTileLogic();
    world().destroy(&heart->gameObject());
    // A line with nothing left to clear leaves no settling to wait for.
    if (!cleared) CheckEndGameIdleActions();
}

void LikeMeter::scheduleEndGame() {
    // Several paths can arrive here, and a second would restart the countdown.
    if (endGameRaised_) return;
    endGameRaised_ = true;
    // Unscaled, counted here: a paused game still reaches its end screen.
    endGameLeft_ = std::max(tileDropSpeed(), 1e-6f);
}

}  // namespace app
