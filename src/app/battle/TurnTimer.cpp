/*
 * Drives one MoveTimer per move action and mirrors those timers in a row of bar segments.
 * SetupTurn sizes and resets the timers, StartMove or a remote start opens a slot through
 * beginSlot, update ticks the open slot, and AdvanceTimer closes the spent one. The timers hold
 * the state and the segments are redrawn from them, so the countdown also runs with no bar set.
 * SetupTurn must come before StartMove, since a slot outside timers_ is refused.
 */
#include "app/battle/TurnTimer.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <string>

#include "app/common/AppState.h"
#include "app/data/Database.h"
#include "app/data/Tutorial.h"
#include "app/data/save/PlayerData.h"
#include "app/grid/VirtualGrid.h"
#include "app/match/MatchContext.h"
#include "app/match/PlayerManager.h"
#include "app/match/ScreenPulse.h"
#include "app/network/NetworkHub.h"
#include "engine/d2/particle_system.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/world.h"

namespace app {

namespace {

// Stands in while the database has no remote settings to give.
constexpr int kDefaultTimeoutLimit = 3;

int timeoutLimit() {
    const RemoteSettingsData* settings = Database::RemoteSettingsData();
    return settings ? settings->GameplayTimeoutLimit() : kDefaultTimeoutLimit;
}

void freeBoardInput(const eng::World& world) {
    if (VirtualGrid* board = MatchContext::BoardIn(world)) board->view().SetInputLocked(false);
}

}  // namespace

// Each test relies on the one before it having failed: kingdom 3 fails the first, passes the
// second and gets the intermediate time. Zero and negative values land in the beginner band.
float TurnTimer::TimePerMoveForKingdom(const RemoteGameplayData& tuning, int kingdom) {
    if (kingdom <= 1) return tuning.TimePerMoveBeginner();
    if (kingdom <= 3) return tuning.TimerPerMoveIntermediate();
    return tuning.TimePerMoveExpert();
}

TurnTimer::~TurnTimer() = default;

namespace {

// Taken off each segment's width but not off the distance between segments, which leaves the gap.
constexpr float kSegmentGap = 8;
constexpr float kFuseSize = 54;
constexpr const char* kFillSprite = "ui/bar_fill_timer";
constexpr const char* kWarningSprite = "ui/bar_fill_warning";
// The test is strict, so a fill of exactly 0.25 still shows the normal sprite.
constexpr float kWarningShare = 0.25f;

// A row is looked up by its movesLeft; a count without a row leaves the pulse's speeds as they
// were.
struct PulseSpeeds {
    int movesLeft;
    float fadeIn, fadeOut;
};
constexpr PulseSpeeds kPulseSpeeds[] = {{3, 0.1f, 1.5f}, {2, 0.75f, 1.25f}, {1, 0.5f, 0.75f}};

}  // namespace

void TurnTimer::awake() {
    // The kingdom is read once, here, so a later change does not alter TimePerMove. Without player
    // data it counts as 0, which gives the beginner time.
    const Save::PlayerData* player = Database::PlayerData();
    TimePerMove = TimePerMoveForKingdom(NetworkHub::CurrentRemoteGameplayData(),
                                        player ? player->KingdomID() : 0);
    subscribe(NetworkHub::OnMoveStart, [this] { onRemoteStart(true); });
    subscribe(NetworkHub::OnPlayerLeave, [this] { onRemoteStart(false); });
    subscribe(MoveTimer::OnTimerHalfway, [this] { setPose("gameplay_timer_2"); });
    subscribe(MoveTimer::OnTimerWarning, [this] { setPose("gameplay_timer_3"); });
}

void TurnTimer::setBar(TurnTimerBar bar) {
    bar_ = bar;
    // The pointers in bar_ are raw and are used only after barRef_ has given an object, so the
    // icon and the label must last as long as the bar does.
    barRef_ =
        bar.bar ? eng::Ref<eng::GameObject>(&bar.bar->gameObject()) : eng::Ref<eng::GameObject>();
    layOut();
}

void TurnTimer::setPose(const char* pose) {
    // Stored before the check below, so iconPose() is right even with no icon to tint.
    iconPose_ = pose;
    if (!bar_.icon || !barRef_.get()) return;
    // The icon's three poses: calm, hurried, alarmed.
    const eng::Color tints[] = {{1, 1, 1, 1}, {1, 0.85f, 0.45f, 1}, {1, 0.45f, 0.4f, 1}};
    // A pose with any other name falls back to the first, calm tint.
    const int pick = iconPose_ == "gameplay_timer_3" ? 2 : iconPose_ == "gameplay_timer_2" ? 1 : 0;
    bar_.icon->setColor(tints[pick]);
}

float TurnTimer::CurrentMovePercent() const {
    if (activeSlot_ < 0 || activeSlot_ >= static_cast<int>(timers_.size())) return 0;
    return timers_[static_cast<std::size_t>(activeSlot_)].MovePercent();
}

int TurnTimer::segmentsShown() const {
    int shown = 0;
    for (std::size_t i = 0; i < segments_.size() && i < timers_.size(); ++i)
        if (eng::GameObject* root = segments_[i].root.get(); root && root->activeSelf()) ++shown;
    return shown;
}

// One segment per move, the first move's at the right end; the rest of the
// pool is parked, hidden.
void TurnTimer::layOut() {
    eng::GameObject* barObject = barRef_.get();
    if (!barObject) return;
    eng::RectTransform* bar = bar_.bar;
    const int n = static_cast<int>(timers_.size());
    const float W = bar->size().x;
    const float H = bar->size().y;
    const float margin = W * kMarginShare;
    // The pitch from one segment to the next. With W = 1000 the margin is 70, so three moves give
    // w = 310: each segment is 302 wide and they sit at 0, -310 and -620 from the right end.
    const float w = n > 0 ? (W - margin) / static_cast<float>(n) : 0;
    // The pool only grows, so going back to a longer turn reuses the parked segments instead of
    // building new ones.
    while (static_cast<int>(segments_.size()) < n) {
        Segment segment;
        eng::GameObject* root = world().createUIObject("MoveTimer", barObject);
        auto* back = root->addComponent<eng::Image>();
        back->setSprite("ui/bar_bg");
        back->setRaycastTarget(false);
        eng::GameObject* fill = world().createUIObject("Fill", root);
        fill->rectTransform()->setAnchors({0, 0}, {1, 1});
        // The fill is 6 smaller than its root both ways; the fuse's position in drawSegments
        // counts on the same inset.
        fill->rectTransform()->setSizeDelta({-6, -6});
        segment.fill = fill->addComponent<eng::Image>();
        segment.fill->setSprite(kFillSprite);
        segment.fill->setType(eng::Image::Type::Filled);
        segment.fill->setRaycastTarget(false);
        eng::GameObject* fuse = world().createUIObject("Fuse", root);
        fuse->rectTransform()->setSizeDelta({kFuseSize, kFuseSize});
        auto* flame = fuse->addComponent<eng::Image>();
        flame->setSprite("icons/icon_fire");
        flame->setRaycastTarget(false);
        segment.fuse = fuse->rectTransform();
        eng::GameObject* sparks = world().createUIObject("MoveConfirmation", root);
        sparks->rectTransform()->setAnchoredPosition({0, 15});
        segment.confirm = sparks->addComponent<eng::ParticleSystem>();
        segment.confirm->playOnAwake = false;
        segment.confirm->looping = false;
        // With no steady rate, the sparks come from the burst that AdvanceTimer emits.
        segment.confirm->emissionRate = 0;
        segment.confirm->startLifetime = 0.5f;
        segment.confirm->startVelocity = {0, 160, 0};
        segment.confirm->startSize = 34;
        segment.confirm->endSize = 6;
        segment.confirm->startColor = {1, 0.95f, 0.6f, 1};
        segment.root = root;
        segments_.push_back(segment);
    }
    // Laid out again: everything is drawn afresh.
    labelDrawn_ = false;
    for (std::size_t i = 0; i < segments_.size(); ++i) {
        // The fuse's place depends on the segment's width, which Drawn does not hold, so a new
        // width would go unnoticed if the old record stayed valid.
        segments_[i].drawn.valid = false;
        eng::GameObject* root = segments_[i].root.get();
        if (!root) continue;
        const bool used = static_cast<int>(i) < n;
        root->setActive(used);
        if (!used) continue;
        eng::RectTransform* rect = root->rectTransform();
        // Anchor and pivot both sit at the right end, which is why the offsets below are negative.
        rect->setAnchors({1, 0.5f}, {1, 0.5f});
        rect->setPivot({1, 0.5f});
        rect->setSizeDelta({w - kSegmentGap, H});
        rect->setAnchoredPosition({-(static_cast<float>(i) * w), 0});
    }
    drawSegments();
}

void TurnTimer::drawSegments() {
    if (!barRef_.get()) return;
    for (std::size_t i = 0; i < segments_.size() && i < timers_.size(); ++i) {
        Segment& segment = segments_[i];
        if (!segment.root.get()) continue;
        const MoveTimer& timer = timers_[i];
        const float fill = timer.MovePercent();
        // Drawn every frame: a segment whose timer stands still is left as it is.
        const Drawn now{true, fill, timer.Active(), timer.Draining(), timer.Ended()};
        const Drawn& was = segment.drawn;
        // The fill is compared bit by bit, so even the smallest change redraws, while a NaN would
        // still match itself and not redraw every frame.
        if (was.valid &&
            std::bit_cast<std::uint32_t>(was.fill) == std::bit_cast<std::uint32_t>(fill) &&
            was.active == now.active && was.draining == now.draining && was.ended == now.ended)
            continue;
        // was refers to this same record, so the comparison has to be finished before it is
        // overwritten.
        segment.drawn = now;
        segment.fill->setFillAmount(fill);
        // Both conditions are needed: a low fill on a timer that is not active keeps the normal
        // sprite.
        const char* sprite = fill < kWarningShare && timer.Active() ? kWarningSprite : kFillSprite;
        // Redrawn every frame: only build a new name when the sprite changes.
        if (segment.fill->sprite() != sprite) segment.fill->setSprite(sprite);
        segment.fill->setEnabled(!timer.Ended());
        // The fuse burns at the fill's edge while there is time to burn.
        const bool burning = (timer.Active() || timer.Draining()) && fill >= MoveTimer::FUSE_CUTOFF;
        segment.fuse->gameObject().setActive(burning);
        const float width = segment.root.get()->rectTransform()->size().x;
        segment.fuse->setAnchors({0, 0.5f}, {0, 0.5f});
        // Measured from the segment's left end, inside the fill's inset: at width 302 and fill 0.5
        // this is 3 + 0.5 * 296 = 151, the middle.
        segment.fuse->setAnchoredPosition({3 + fill * (width - 6), 6});
    }
    // Skipped unless the count or the mode changed, or layOut asked for a fresh drawing. The label
    // shows only in untimed play.
    if (bar_.movesLeft &&
        (!labelDrawn_ || labelShown_ != movesLeftShown_ || labelTimed_ != timed_)) {
        labelDrawn_ = true;
        labelShown_ = movesLeftShown_;
        labelTimed_ = timed_;
        bar_.movesLeft->gameObject().setActive(!timed_);
        bar_.movesLeft->setText(std::to_string(movesLeftShown_));
    }
}

void TurnTimer::SetupTurn() {
    PlayerManager* manager = manager_ ? manager_ : MatchContext::PlayersIn(world());
    const Player* owner = manager ? manager->TurnOwner().get() : nullptr;
    // Without a turn owner the previous turn's timers and layout stay untouched.
    if (!owner) return;
    // Kept from turn to turn: each slot keeps its count of time-outs.
    timers_.resize(static_cast<std::size_t>(std::max(0, owner->MoveActionsPerTurn())));
    for (MoveTimer& timer : timers_)
        timer.Reset();
    activeSlot_ = -1;
    waitingForRemote_ = false;
    timed_ = !AppState::isSinglePlayerFlow;
    movesLeftShown_ = owner->MoveActionsAvailable();
    // Comes last because it also draws, from the timers, timed_ and movesLeftShown_ set above.
    layOut();
}

void TurnTimer::StartMove() {
    PlayerManager* manager = manager_ ? manager_ : MatchContext::PlayersIn(world());
    Player* owner = manager ? manager->TurnOwner().get() : nullptr;
    if (!owner) return;
    // Moves already spent give the slot: with 3 per turn, 3 available is slot 0 and 2 available is
    // slot 1. With none left it is 3, one past the last timer, which the range check below
    // catches.
    const int slot = owner->MoveActionsPerTurn() - owner->MoveActionsAvailable();
    // The world's online layer is its hub.
    auto* hub = dynamic_cast<NetworkHub*>(MatchOnline::In(world()));
    // An online layer of another type, or none, makes the cast null and the match is handled as
    // offline.
    const bool online = hub && hub->IsActive();
    if (slot < 0 || slot >= static_cast<int>(timers_.size())) {
        eng::Log::warning("Trying to start a move timer for an incorrect move index " +
                          std::to_string(slot) + ".");
        // Only the slot just past the end with no moves left ends the turn, and only offline;
        // other bad indexes are just logged.
        if (!online && slot == static_cast<int>(timers_.size()) && !owner->HasMoves()) {
            eng::Log::info("Out of moves to ending turn");
            owner->EndTurn();
        }
        return;
    }
    // Untimed play opens no slot, so activeSlot_ stays -1 and update has nothing to count down.
    if (!timed_) {
        freeBoardInput(world());
        OnMoveBegun.raise();
        return;
    }
    if (online && owner->IsLocal()) {
        hub->SendMatchState(OpCode::MOVE_START, "");
    } else if (online) {
        switch (hub->State) {
            case NetworkHubState::BothConnected:
                // The other phone's MOVE_START, or its leaving, starts it.
                waitingForRemote_ = true;
                return;
            case NetworkHubState::OtherDisconnected:
            case NetworkHubState::OtherReconnecting:
            case NetworkHubState::OtherRebuilding:
                break;
            // waitingForRemote_ is not set here, so a player leaving does not start the segment.
            default:
                // This phone's own link is down or rebuilding: nothing runs
                // until the other phone's MOVE_START reaches it.
                return;
        }
    }
    beginSlot(slot);
}

// The other phone's MOVE_START starts its owner's next segment whenever it
// comes; its leaving only stands in for one being waited for.
void TurnTimer::onRemoteStart(bool moveStart) {
    if (!moveStart && !waitingForRemote_) return;
    // Cleared before the checks below, so a start that they turn down still ends the wait.
    waitingForRemote_ = false;
    PlayerManager* manager = manager_ ? manager_ : MatchContext::PlayersIn(world());
    Player* owner = manager ? manager->TurnOwner().get() : nullptr;
    // A local owner's segment is started by StartMove, not by a message.
    if (!owner || owner->IsLocal()) return;
    const int slot = owner->MoveActionsPerTurn() - owner->MoveActionsAvailable();
    if (slot < 0 || slot >= static_cast<int>(timers_.size())) {
        eng::Log::warning("Trying to start a move timer for an incorrect move index " +
                          std::to_string(slot) + ".");
        return;
    }
    // A repeated MOVE_START leaves a running segment as it is.
    if (slot == activeSlot_) return;
    beginSlot(slot);
}

// The caller must have checked that slot lies within timers_; it is not checked again here.
void TurnTimer::beginSlot(int slot) {
    setPose("gameplay_timer_1");
    // With TimePerMove 10 and FirstMoveExtraTime 5, slot 0 runs for 15 and the others for 10.
    timers_[static_cast<std::size_t>(slot)].Begin(TimePerMove +
                                                  (slot == 0 ? FirstMoveExtraTime : 0));
    activeSlot_ = slot;
    freeBoardInput(world());
    // Raised last, so listeners find the slot already active and the board's input free.
    OnMoveBegun.raise();
}

void TurnTimer::AdvanceTimer(int movesLeft, bool timeRanOut) {
    PlayerManager* manager = manager_ ? manager_ : MatchContext::PlayersIn(world());
    const Player* owner = manager ? manager->TurnOwner().get() : nullptr;
    const int perTurn = owner ? owner->MoveActionsPerTurn() : static_cast<int>(timers_.size());
    // movesLeft no longer includes the spent move: with 3 per turn, 2 left closes slot 0 and 0
    // left closes slot 2.
    const int slot = perTurn - movesLeft - 1;
    setPose("gameplay_timer_1");
    if (slot >= 0 && slot < static_cast<int>(timers_.size())) {
        timers_[static_cast<std::size_t>(slot)].Close(timeRanOut);
        // Sparks mark a move that was made; one lost to the clock gets none.
        if (!timeRanOut && slot < static_cast<int>(segments_.size()) && barRef_.get())
            if (eng::ParticleSystem* sparks = segments_[static_cast<std::size_t>(slot)].confirm)
                sparks->emit(14);
    }
    // Closing some other slot leaves the running countdown alone. After a time-out update has
    // already cleared activeSlot_.
    if (slot == activeSlot_) activeSlot_ = -1;
    waitingForRemote_ = false;
    movesLeftShown_ = movesLeft;
    if (!timed_)
        for (const PulseSpeeds& speeds : kPulseSpeeds)
            if (speeds.movesLeft == movesLeft)
                if (ScreenPulse* pulse = MatchContext::PulseIn(world())) {
                    pulse->setFadeInSpeed(speeds.fadeIn);
                    pulse->setFadeOutSpeed(speeds.fadeOut);
                    if (movesLeft == 3) pulse->StartPulse();
                }
    drawSegments();
}

void TurnTimer::update() {
    const float dt = world().time().deltaTime;
    // Spent segments go on draining whether or not a slot is active, so this comes before the
    // early returns.
    for (std::size_t i = 0; i < timers_.size(); ++i)
        if (timers_[i].Draining()) timers_[i].Tick(dt);
    // Drawn before the active slot's tick below, so that tick normally shows on the next frame.
    drawSegments();
    if (activeSlot_ < 0) return;
    // An ended match spends no more moves.
    PlayerManager* players = manager_ ? manager_ : MatchContext::PlayersIn(world());
    if (players && players->IsMatchEnd()) {
        // Closed as if time had run out, but without raising OnTimeout or adding to the slot's
        // count.
        timers_[static_cast<std::size_t>(activeSlot_)].Close(true);
        activeSlot_ = -1;
        return;
    }
    // The first match's swipe and timer lessons leave the player all the
    // time needed: the segment stays full.
    if (Tutorial::HoldsMoveCountdown()) return;
    const int slot = activeSlot_;
    if (!timers_[static_cast<std::size_t>(slot)].Tick(dt)) return;
    // Cleared before the event, because a handler may start the next move and set activeSlot_
    // itself; clearing it afterwards would stop that new countdown.
    activeSlot_ = -1;
    MoveTimer::OnTimeout.raise();
    // The handler may have laid the bar out again; the slot's count stays.
    if (slot >= static_cast<int>(timers_.size())) return;
    // Counts are kept per slot, not summed: with a limit of 3, two time-outs in slot 0 and two in
    // slot 1 do not end the match.
    if (timers_[static_cast<std::size_t>(slot)].CountTimeout() < timeoutLimit()) return;
    PlayerManager* manager = manager_ ? manager_ : MatchContext::PlayersIn(world());
    if (manager) manager->TriggerMatchForceEnd();
}

}  // namespace app
