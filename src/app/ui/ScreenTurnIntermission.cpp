/*
 * Runs the turn hand-over as a small state machine: awake() locks the board and builds the parts,
 * start() works out whose turn it is and picks the first phase, and update() advances that phase
 * until presentationDone() sets Waiting. From then on update() only checks whether the screen may
 * close, which online also needs the hub's turn-start event. Close() runs once, unlocks the board
 * and passes the turn on, either to the player manager or to the tutorial. phaseTime_ restarts
 * with the coin toss, the slide-in, the objectives and the slide-out, while shown_ counts from the
 * first update.
 */
#include "app/ui/ScreenTurnIntermission.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/common/AppState.h"
#include "app/common/ConstantsApp.h"
#include "app/common/ConstantsEvent.h"
#include "app/common/I18n.h"
#include "app/data/Database.h"
#include "app/data/save/PlayerData.h"
#include "app/grid/VirtualGrid.h"
#include "app/grid/level/LevelData.h"
#include "app/match/LevelManager.h"
#include "app/match/MatchContext.h"
#include "app/match/PlayerManager.h"
#include "app/network/NetworkHub.h"
#include "app/ui/ObjectiveIcons.h"
#include "app/ui/ingame/ScreenLoading.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/world.h"
#include "pw/screens/ScreenTemplate.h"
#include "pw/sound/SoundManager.h"
#include "pw/sound/SoundManifest.h"

namespace app {

namespace {

constexpr float kPi = 3.14159265f;
constexpr eng::Color kOutline{0.29f, 0.165f, 0.094f, 1};
constexpr eng::Color kOverlay{0.08f, 0.04f, 0.02f, 0.55f};
// The distance the banner slides, in layout units; the banner is equally wide, so at this offset
// it sits exactly one banner width from its resting place.
constexpr float kScreenWidth = 1080;
constexpr float kCoinSpins = 5;
constexpr float kCoinRise = 300;

void lockBoard(const eng::World& world, bool locked) {
    if (VirtualGrid* board = MatchContext::BoardIn(world)) board->view().SetInputLocked(locked);
}

// The hub states in which a match is being restored, not begun; beginPresentation() skips the coin
// toss then, even on turn 1. Without a hub nothing is being rebuilt.
bool rebuilding(const NetworkHub* hub) {
    if (!hub) return false;
    return hub->State == NetworkHubState::Rebuilding ||
           hub->State == NetworkHubState::OtherReconnecting ||
           hub->State == NetworkHubState::OtherRebuilding;
}

eng::GameObject* child(eng::World& world, const char* name, eng::GameObject* parent,
                       eng::Vec2 position, eng::Vec2 size) {
    eng::GameObject* object = world.createUIObject(name, parent);
    object->rectTransform()->setAnchoredPosition(position);
    object->rectTransform()->setSizeDelta(size);
    return object;
}

eng::Label* titleLabel(eng::GameObject* object, float size) {
    auto* label = object->addComponent<eng::Label>();
    label->setFont("title");
    label->setFontSize(size);
    label->setAlignment(eng::Label::Alignment::Center);
    label->setOutline(kOutline, 6);
    // The label is decoration, so it must not take pointer hits; picture() does the same.
    label->setRaycastTarget(false);
    return label;
}

eng::Image* picture(eng::GameObject* object, const char* sprite) {
    auto* image = object->addComponent<eng::Image>();
    image->setSprite(sprite);
    image->setRaycastTarget(false);
    return image;
}

}  // namespace

float ScreenTurnIntermission::EnterCurve(float p) {
    // Back-out easing: up to about 1.07 near the end, then 1.
    const float s = 1.4f;
    // q runs from -1 to 0. At p = 0 the result is 1 + (2.4 * -1 + 1.4) = 0 and at p = 1 it is 1;
    // the peak of about 1.07 comes at p = 0.61.
    const float q = p - 1;
    return 1 + q * q * ((s + 1) * q + s);
}

// A manager set by the caller wins over the match's own. The result can be null, and callers here
// check for that.
PlayerManager* ScreenTurnIntermission::manager() const {
    return manager_ ? manager_ : MatchContext::PlayersIn(world());
}

void ScreenTurnIntermission::awake() {
    pw::Screen::awake();
    // Locked from the moment the screen wakes; Close() is what unlocks it.
    lockBoard(world(), true);
    NetworkHub* hub = world().service<NetworkHub>();
    // The hub counts both phones' ready signals (the other's may come
    // before this screen opens) and says when the turn starts. A campaign
    // level is played alone, whatever the hub was left at.
    online_ = hub && hub->IsEnabled && !AppState::isSinglePlayerFlow;
    // Subscribed in awake() so that a signal arriving before start() or during the presentation is
    // kept in otherReady_. The handler captures this, so the subscription is dropped both in
    // Close() and in onDestroy().
    if (online_) turnStart_ = NetworkHub::OnTurnStart.subscribe([this] { otherReady_ = true; });
    // withLook is read here and again in start() and update(), so it has to be set before the
    // screen wakes: beginPresentation() uses parts that only buildLook() creates.
    if (withLook) buildLook();
    if (!withLook) presentationDone();  // a bare screen is ready at once
}

void ScreenTurnIntermission::start() {
    pw::Screen::start();
    PlayerManager* players = manager();
    // Without a player manager the turn is treated as the local player's.
    localTurn_ = !players || players->IsTurnOwnerLocal();
    turnText_ = I18n::GetString(localTurn_ ? "turninter_local_turn" : "turninter_opponent_turn");
    // The starter of turn 1 counts as the winner of the toss. This is recorded before the
    // presentation is chosen, so it holds even when no coin is shown.
    if (players && players->TurnCount() == 1 && players->TurnOwner()) {
        localWonFlip_ = players->IsTurnOwnerLocal();
        players->LocalPlayerWonCoinToss = localWonFlip_;
    }
    if (withLook) beginPresentation();
}

void ScreenTurnIntermission::buildLook() {
    eng::World& w = world();
    eng::GameObject* root = &gameObject();
    eng::GameObject* dim = w.createUIObject("Overlay", root);
    // Anchored to all four corners with no extra size, the overlay covers the whole root.
    dim->rectTransform()->setAnchors({0, 0}, {1, 1});
    dim->rectTransform()->setSizeDelta({0, 0});
    overlay_ = dim->addComponent<eng::Image>();
    overlay_->setColor(kOverlay);

    coin_ = child(w, "Coin", root, {0, 120}, {320, 320});
    picture(coin_, "hud/coin_rim");
    eng::GameObject* face = child(w, "Face", coin_, {0, 0}, {230, 230});
    coinFace_ = picture(face, "hud/coin_you");
    eng::GameObject* name = child(w, "NameText", root, {0, -200}, {1000, 140});
    nameText_ = titleLabel(name, 96);

    banner_ = child(w, "PlayerTurnBacking", root, {0, 260}, {1080, 240});
    bannerBack_ = picture(banner_, "hud/banner_local");
    eng::GameObject* text = child(w, "PlayerText", banner_, {0, 6}, {1000, 160});
    playerText_ = titleLabel(text, 92);
    // The countdown and the objectives share one spot under the banner and are its children, so
    // they slide along with it. Only one of them is meant to show: beginPresentation() hides the
    // countdown in a campaign level, and the objectives stay hidden otherwise.
    countdown_ = child(w, "Countdown", banner_, {0, -250}, {230, 230});
    picture(countdown_, "hud/countdown_ring");
    eng::GameObject* number = child(w, "CountdownText", countdown_, {0, -6}, {230, 200});
    countdownText_ = titleLabel(number, 130);
    objectives_ = child(w, "Objectives", banner_, {0, -250}, {1000, 240});
    for (eng::GameObject* part : {coin_, name, banner_, objectives_})
        part->setActive(false);
}

void ScreenTurnIntermission::beginPresentation() {
    const PlayerManager* players = manager();
    const bool tossing = !AppState::isSinglePlayerFlow && players && players->TurnCount() == 1 &&
                         !rebuilding(world().service<NetworkHub>());
    if (bannerBack_) bannerBack_->setSprite(localTurn_ ? "hud/banner_local" : "hud/banner_remote");
    if (playerText_) playerText_->setText(turnText_);
    phaseTime_ = 0;
    if (tossing) {
        phase_ = Phase::CoinToss;
        coin_->setActive(true);
        eng::Log::info("[ScreenTurnIntermission] The coin toss starts at frame " +
                       std::to_string(world().time().frameCount));
        playSound(localWonFlip_ ? "sfxCoinFlipWin" : "sfxCoinFlipLose");
        return;
    }
    // The dimming belongs to the coin toss only; without a toss it is cleared at once, and after
    // one when the banner takes over.
    overlay_->setAlpha(0);
    banner_->setActive(true);
    if (AppState::isSinglePlayerFlow) {
        phase_ = Phase::Objectives;
        countdown_->setActive(false);
        SetupInfoFromData();
        return;
    }
    phase_ = Phase::BannerIn;
    timerStepCountdown_ = 3;
    showCountdown();
}

// The zone and one row per objective of the level being played.
void ScreenTurnIntermission::SetupInfoFromData() {
    playerText_->setText(
        I18n::GetStringFormat("lvlconfirm_zone", std::to_string(ConstantsApp::singlePlayerZoneId)));
    const LevelManager* levels = world().service<LevelManager>();
    const Grid::LevelData* level = levels ? levels->CurrentLevelData() : nullptr;
    // Without level data the rows stay hidden, but the zone title is already set and the phase
    // still runs its full time.
    if (!level || !objectives_) return;
    std::vector<Grid::SinglePlayerObjAndValue> listed;
    for (const Grid::SinglePlayerObjAndValue& objective : level->SinglePlayerObjectives())
        if (ObjectiveListed(objective.objective)) listed.push_back(objective);
    constexpr float kRowStep = 230;
    // Centres the rows around x = 0. Three rows start at -230 * 2 / 2 = -230 and sit at -230, 0
    // and 230, on a card 3 * 230 + 60 = 750 wide. For an empty list the value means nothing, but
    // the loop using it does not run.
    const float first = -kRowStep * static_cast<float>(listed.size() - 1) / 2;
    eng::World& w = world();
    // A dark card under the rows, so they read over the board.
    if (!listed.empty())
        picture(child(w, "Back", objectives_, {0, -6},
                      {kRowStep * static_cast<float>(listed.size()) + 60, 270}),
                "ui/panel_dark");
    for (std::size_t i = 0; i < listed.size(); ++i) {
        const float x = first + kRowStep * static_cast<float>(i);
        eng::GameObject* row = child(w, "Objective", objectives_, {x, 0}, {200, 240});
        picture(child(w, "Back", row, {0, 20}, {170, 170}), "ui/badge");
        picture(child(w, "Icon", row, {0, 24}, {112, 112}),
                ObjectiveIconSprite(listed[i].objective).c_str());
        eng::GameObject* count = child(w, "Count", row, {0, -90}, {220, 80});
        titleLabel(count, 64)->setText(std::to_string(listed[i].value));
    }
    objectives_->setActive(!listed.empty());
}

void ScreenTurnIntermission::showCountdown() {
    playSound("sfxCountdown", 0.5f);
    if (countdownText_) countdownText_->setText(std::to_string(timerStepCountdown_));
}

void ScreenTurnIntermission::playSound(const char* field, float volume) {
    // A missing manifest or clip just means silence; the presentation does not depend on sound.
    pw::SoundManifest* manifest = world().service<pw::SoundManifest>();
    if (auto clip = manifest ? manifest->clipByField(field) : nullptr)
        pw::SoundManager::sfxController().Play(clip, nullptr, volume, 1, false, 0);
}

void ScreenTurnIntermission::updateLook(float dt) {
    phaseTime_ += dt;
    // The local player's banner comes from the left (-1080), the opponent's from the right (1080).
    const float side = localTurn_ ? -kScreenWidth : kScreenWidth;
    switch (phase_) {
        case Phase::CoinToss: {
            const float p = std::clamp(phaseTime_ / CoinTossSeconds, 0.0f, 1.0f);
            // Spins fast, slows, lands on the starter's face.
            const float eased = 1 - (1 - p) * (1 - p);
            const float turn = std::cos(eased * kCoinSpins * 2 * kPi);
            const bool startersFace = turn >= 0;
            // Both sides of the comparison matter: the "you" face shows when the starter's side is
            // up and the local player starts, or when the other side is up and the opponent
            // starts.
            coinFace_->setSprite(startersFace == localWonFlip_ ? "hud/coin_you"
                                                               : "hud/coin_opponent");
            // The width follows the cosine to fake a turning coin; the floor of 0.08 keeps a thin
            // edge visible when the coin is side-on.
            coin_->transform().setLocalScale({std::max(0.08f, std::abs(turn)), 1, 1});
            // The sine is 0 at both ends, so the coin leaves from and returns to y = 120, peaking
            // at 420 halfway through the eased spin.
            coin_->rectTransform()->setAnchoredPosition(
                {0, 120 + kCoinRise * std::sin(eased * kPi)});
            nameText_->gameObject().setActive(phaseTime_ >= CoinBurstAt &&
                                              phaseTime_ < CoinTextFadeAt + 0.6f);
            if (phaseTime_ >= CoinBurstAt)
                nameText_->setText(I18n::GetString(localWonFlip_ ? "turninter_player_text"
                                                                 : "turninter_opponent_turn"));
            // The landed coin is held for 0.6 seconds, so with the default times the banner phase
            // starts at 1.8 + 0.6 = 2.4 seconds.
            if (phaseTime_ < CoinTossSeconds + 0.6f) return;
            coin_->setActive(false);
            nameText_->gameObject().setActive(false);
            overlay_->setAlpha(0);
            phase_ = Phase::BannerIn;
            phaseTime_ = 0;
            banner_->setActive(true);
            timerStepCountdown_ = 3;
            showCountdown();
            return;
        }
        case Phase::BannerIn:
        case Phase::Countdown: {
            // A slide time of zero means already in place, which also avoids dividing by zero.
            const float p =
                EnterSeconds > 0 ? std::clamp(phaseTime_ / EnterSeconds, 0.0f, 1.0f) : 1;
            // The position is set before the phase changes below, so the frame that reaches p = 1
            // still places the banner exactly at x = 0, however long that frame was.
            if (phase_ == Phase::BannerIn)
                banner_->rectTransform()->setAnchoredPosition({side * (1 - EnterCurve(p)), 260});
            if (p >= 1) phase_ = Phase::Countdown;
            // One step per CountdownStepSeconds from the slide-in's start.
            const int stepsDone = static_cast<int>(phaseTime_ / CountdownStepSeconds);
            // Catches up when a long frame spans several steps. With 0.6-second steps, 2 shows at
            // 0.6, 1 at 1.2, and at 1.8 the count falls to 0 and the banner leaves. A first frame
            // of 1.3 seconds runs the loop twice, passing 2 and ending on 1.
            while (3 - stepsDone < timerStepCountdown_) {
                const int n = timerStepCountdown_;
                timerStepCountdown_ = n - 1;
                if (n != 1) {
                    showCountdown();
                    continue;
                }
                phase_ = Phase::BannerOut;
                phaseTime_ = 0;
                playSound("sfxTurnSlideOut");
                // Leaves the while loop, not the switch; the return below ends the case.
                break;
            }
            return;
        }
        case Phase::Objectives: {
            const float p =
                EnterSeconds > 0 ? std::clamp(phaseTime_ / EnterSeconds, 0.0f, 1.0f) : 1;
            banner_->rectTransform()->setAnchoredPosition({side * (1 - EnterCurve(p)), 260});
            // The three seconds include the slide-in, so with the default 0.35 the zone rests in
            // place for about 2.65 seconds.
            if (phaseTime_ < kObjectivesSeconds) return;
            phase_ = Phase::BannerOut;
            phaseTime_ = 0;
            return;
        }
        case Phase::BannerOut: {
            const float p =
                LeaveSeconds > 0 ? std::clamp(phaseTime_ / LeaveSeconds, 0.0f, 1.0f) : 1;
            // Squaring p makes the banner speed up as it leaves: halfway through the time it has
            // moved only a quarter of the way, 270 units.
            banner_->rectTransform()->setAnchoredPosition({side * p * p, 260});
            if (p >= 1) presentationDone();
            return;
        }
        default:
            return;
    }
}

void ScreenTurnIntermission::presentationDone() {
    phase_ = Phase::Waiting;
    if (banner_) banner_->setActive(false);
    // readySent_ limits the screen to one ready signal, sent only when the presentation is over,
    // so the turn cannot start while this phone is still showing it.
    if (online_ && !readySent_) {
        readySent_ = true;
        if (NetworkHub* hub = world().service<NetworkHub>()) hub->SendTurnReady();
    }
}

void ScreenTurnIntermission::update() {
    if (closed_) return;
    const float dt = world().time().deltaTime;
    shown_ += dt;
    // Nothing below runs during the presentation, so a ready signal from the other phone cannot
    // cut it short; it waits in otherReady_.
    if (withLook && phase_ != Phase::Waiting) {
        updateLook(dt);
        return;
    }
    // The other phone going away must not hold the turn.
    if (online_) {
        const NetworkHub* hub = world().service<NetworkHub>();
        // Once cleared, online_ is not set again, so the screen then closes as soon as it has been
        // presented.
        if (!hub || !hub->IsEnabled) online_ = false;
    }
    // With the look, reaching this line already means the presentation ended; a bare screen has to
    // wait out DisplaySeconds.
    const bool presented = withLook || shown_ >= DisplaySeconds;
    if (presented && (!online_ || otherReady_)) return Close();
    // The first turn may wait long for the other phone (its scene still
    // loading): say so over the board.
    const PlayerManager* players = manager();
    if (presented && online_ && !waitingShown_ && players && players->TurnCount() == 1) {
        waitingShown_ = true;
        ScreenLoading::Message = I18n::GetString("waiting_on_player_message");
        ConstantsEvent::dispatchFlow(FLOW::LOADING_OPEN);
    }
}

void ScreenTurnIntermission::Close() {
    if (closed_) return;
    // Set before anything else so that a second Close(), also one made from a call below, returns
    // at once and the turn is not handed over twice.
    closed_ = true;
    phase_ = Phase::Closed;
    turnStart_.reset();
    closeWaiting();
    pw::Screen::Close();
    lockBoard(world(), false);
    PlayerManager* players = manager();
    const Save::PlayerData* save = Database::PlayerData();
    // A flag set beforehand is kept. The tutorial rule is asked only in a two-player match with
    // both a player manager and a save.
    if (!HandsOverToTutorial && players && save && !AppState::isSinglePlayerFlow)
        HandsOverToTutorial = TutorialTakesTurn(save->TutorialStep(), save->KingdomID(),
                                                players->TurnCount(), players->IsTurnOwnerLocal());
    if (HandsOverToTutorial) {
        ConstantsEvent::dispatchFlow(FLOW::TUTORIAL_POPUP_OPEN);
        // Returning here skips OnTurnIntermissionClose(), since the popup begins the turn itself;
        // doing both would begin it twice.
        return;
    }
    if (players) players->OnTurnIntermissionClose();
    // The campaign's lessons start as a turn of a level begins.
    if (AppState::isSinglePlayerFlow) ConstantsEvent::dispatchFlow(FLOW::TURN_INTERMISSION_CLOSE);
}

bool ScreenTurnIntermission::TutorialTakesTurn(TUTORIAL_STEP step, int kingdom, int turnCount,
                                               bool localOwnsTurn) {
    if (!localOwnsTurn) return false;
    switch (step) {
        case TUTORIAL_STEP::GAMEPLAY_BASICS:
            return kingdom == 0 && turnCount == 1;
        case TUTORIAL_STEP::GAMEPLAY_RECIPE:
            // Any turn but the first qualifies, so turn 3 asks for the recipe lesson just as turn
            // 2 does while the saved step stays the same.
            return kingdom == 0 && turnCount != 1;
        case TUTORIAL_STEP::KINGDOM_2_TUTORIAL:
            return kingdom == 2 && turnCount == 1;
        case TUTORIAL_STEP::KINGDOM_4_TUTORIAL:
            return kingdom == 4 && turnCount == 1;
        default:
            return false;
    }
}

// Closes the loading panel only if this screen opened it, so a panel opened by something else is
// left alone.
void ScreenTurnIntermission::closeWaiting() {
    if (!waitingShown_) return;
    waitingShown_ = false;
    ConstantsEvent::dispatchFlow(FLOW::LOADING_CLOSE);
}

// Covers a screen destroyed without Close(): the event handler and the loading panel must not
// outlive it. After a Close() there is nothing left to do for either.
void ScreenTurnIntermission::onDestroy() {
    turnStart_.reset();
    closeWaiting();
    pw::Screen::onDestroy();
}

void ScreenTurnIntermission::registerType() {
    pw::ScreenTypes::add<ScreenTurnIntermission>(
        "ScreenTurnIntermission",
        [](ScreenTurnIntermission& s, const nlohmann::json& f, eng::TemplateContext&) {
            // A key that is absent or not a number keeps the member's default, so a quoted "0.5"
            // is ignored.
            auto number = [&f](const char* key, float& into) {
                if (auto it = f.find(key); it != f.end() && it->is_number())
                    into = it->get<float>();
            };
            number("displaySeconds", s.DisplaySeconds);
            number("coinTossSeconds", s.CoinTossSeconds);
            number("coinBurstAt", s.CoinBurstAt);
            number("coinTextFadeAt", s.CoinTextFadeAt);
            number("enterSeconds", s.EnterSeconds);
            number("leaveSeconds", s.LeaveSeconds);
            number("countdownStepSeconds", s.CountdownStepSeconds);
            if (auto it = f.find("look"); it != f.end() && it->is_boolean())
                s.withLook = it->get<bool>();
        });
}

}  // namespace app
