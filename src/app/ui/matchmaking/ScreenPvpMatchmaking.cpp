/*
 * Runs the search for an opponent as a chain of delayed steps. start() picks one of two roads, the
 * computer or a person, and both end in HandleOnMatchStart, which runs once, makes the two players
 * and lets finishStart take the price and move on. The timers, the matchmaker's stop and the reel
 * finish later, so their steps are wrapped by ifAlive and lapse once the screen is destroyed.
 * inputLocked_ keeps the handlers from overlapping, while starting_ bars a second start. The
 * players and the opponent's picture leave through static fields, filled before the success flow
 * is raised.
 */
#include "app/ui/matchmaking/ScreenPvpMatchmaking.h"

#include <optional>
#include <utility>

#include "app/common/AppState.h"
#include "app/common/ConstantsApp.h"
#include "app/common/ConstantsEvent.h"
#include "app/common/SceneMusic.h"
#include "app/common/TransitionManager.h"
#include "app/data/Database.h"
#include "app/data/RemoteSettingsData.h"
#include "app/data/TUTORIAL_STEP.h"
#include "app/data/Tutorial.h"
#include "app/data/save/PlayerData.h"
#include "app/match/PlayerManager.h"
#include "app/network/GameServer.h"
#include "app/network/Matchmaker.h"
#include "app/network/NetworkHub.h"
#include "app/ui/TemplateRefs.h"
#include "app/ui/matchmaking/MatchTrucks.h"
#include "app/ui/matchmaking/ProfileSpinner.h"
#include "app/ui/matchmaking/ScreenPvpConnectSuccess.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/transform.h"
#include "engine/ui/label.h"
#include "engine/world.h"
#include "pw/random/Random.h"
#include "pw/scheduling/Scheduling.h"
#include "pw/screens/ScreenTemplate.h"
#include "pw/sound/MusicController.h"
#include "pw/sound/SoundExtensions.h"
#include "pw/sound/SoundManager.h"
#include "pw/sound/SoundManifest.h"

namespace app {

namespace {

using pw::scheduling::ScheduleType;
using pw::scheduling::SchedulingManager;

constexpr float kDefaultAITimeout = 10;

// May be null, so callers bring their own default: a computer share of 0 and a wait of
// kDefaultAITimeout.
const RemoteSettingsData* remote() {
    return Database::RemoteSettingsData();
}

}  // namespace

// The returned step holds only a weak reference to alive_, so a waiting callback neither keeps the
// flag alive nor touches a destroyed screen. The lock succeeds until onDestroy replaces the flag;
// after that the step is dropped silently.
std::function<void()> ScreenPvpMatchmaking::ifAlive(std::function<void()> step) {
    std::weak_ptr<bool> alive = alive_;
    return [alive, step = std::move(step)] {
        if (alive.lock()) step();
    };
}

void ScreenPvpMatchmaking::setMessage(const std::string& text) {
    if (messageText) messageText->setText(text);
}

// Creation: this screen takes no back key (it does not listen to the input hub).
void ScreenPvpMatchmaking::awake() {
    // These are static and outlive the screen, so players of an earlier match would otherwise
    // still be there during this search.
    LocalPlayer.reset();
    OtherPlayer.reset();
    ConstantsApp::hubInputEnabled = false;
    subscribe(NetworkHub::OnMatchStart, [this] { HandleOnMatchStart(); });
    subscribe(Matchmaker::OnMatchmakerMatched,
              [this](const platform::MatchmakerMatched&) { HandleOnMatchmakerMatched(); });
    // The player's truck drives in place of the picture while the search runs.
    placePlayerTruck(world(), playerTruckParent);
}

void ScreenPvpMatchmaking::start() {
    pw::Screen::start();
    setMessage(kSelectText);
    // The match's price in sauce, taken when it starts.
    if (sauceText) sauceText->setText("x " + std::to_string(matchCost));
    if (NetworkHub* hub = world().service<NetworkHub>()) hub->Reset();
    pw::MusicController& music = pw::SoundManager::musicController();
    music.StopAll();
    // With no loop for this scene the search runs in silence, as StopAll has already ended the
    // earlier music.
    if (const auto loop = sceneMusic(world(), kSearchMusic); !loop.empty()) {
        music.Enqueue(loop);
        music.FadeIn(1.0f);
    }
    // Offline mode comes before the draw and the tutorials, so neither the remote share nor a
    // kingdom lesson has a say in it.
    if (ConstantsApp::OfflineModeEnabled) {
        scheduleComputerMatch();
        return;
    }
    // The draw lies in 0 to 99 and is compared with a strict less-than. A share of 30 sends draws
    // 0 to 29 to the computer and 30 to 99 onward; 0 sends none and 100 sends them all.
    const int draw =
        drawPercent ? drawPercent() : pw::Random::randomInt(0, 99, pw::Random::kDefaultSession);
    const int share = remote() ? remote()->BotMatchFrequency() : 0;
    if (draw < share) {
        scheduleComputerMatch();
        return;
    }
    Save::PlayerData* player = Database::PlayerData();
    const int kingdom = player ? player->KingdomID() : 0;
    std::optional<TUTORIAL_STEP> tutorial;
    bool setsStep = true;
    // Kingdom 0, also used when there is no player record, has its lesson checked but never
    // written as the current step. Kingdoms 2 and 4 do write theirs below, and other kingdoms
    // leave the optional empty and search for a person.
    if (kingdom == 0) {
        tutorial = TUTORIAL_STEP::FTUE_REWARD_CHECKPOINT_1;
        setsStep = false;
    } else if (kingdom == 2) {
        tutorial = TUTORIAL_STEP::KINGDOM_2_TUTORIAL;
    } else if (kingdom == 4) {
        tutorial = TUTORIAL_STEP::KINGDOM_4_TUTORIAL;
    }
    // An unfinished lesson forces a computer match at once, without the FIND_AI_MIN wait, and
    // hides both ways out of the screen first.
    if (tutorial && !Tutorial::HasCompleted(*tutorial)) {
        if (setsStep && player) player->setTutorialStep(*tutorial);
        if (backButton) backButton->setActive(false);
        if (errorButton) errorButton->setActive(false);
        OnClickFindAI();
        return;
    }
    OnClickFindPlayer();
}

// Holds the computer match back for FIND_AI_MIN, so the search screen is seen before the match
// starts. OnClickFindAI checks the lock again when the timer ends, so a player who has left by
// then starts nothing.
void ScreenPvpMatchmaking::scheduleComputerMatch() {
    auto timer = pw::scheduling::Timer::Schedule(FIND_AI_MIN, TIMER_KEY_FIND_AI,
                                                 ScheduleType::RemoveWhenFinished);
    if (timer) timer->Then(ifAlive([this] { OnClickFindAI(); }));
}

void ScreenPvpMatchmaking::onDestroy() {
    *alive_ = false;
    // Dropping the old flag is what makes the weak references in waiting steps expire. It must be
    // replaced, not just set to false, because ifAlive tests whether the flag exists and not its
    // value.
    alive_ = std::make_shared<bool>(false);
    serverEnd_.reset();
    CancelTimers();
    SchedulingManager::Cancel(TIMER_KEY_FIND_AI);
    SchedulingManager::Cancel(kLeaveTimerKey);
    ConstantsApp::hubInputEnabled = true;
    pw::Screen::onDestroy();
}

void ScreenPvpMatchmaking::CancelTimers() {
    SchedulingManager::Cancel(TIMER_KEY_AI);
}

// Starts or restarts the search for a person. If the fall-back timer ends first, OnClickFindAI
// takes over; if a match was found meanwhile, the lock turns that call into nothing.
void ScreenPvpMatchmaking::OnClickFindPlayer() {
    if (inputLocked_) return;
    setMessage(kSearchingText);
    eng::Log::info("[ScreenPvpMatchmaking] Searching for a person at frame " +
                   std::to_string(world().time().frameCount));
    const float timeout = remote() ? remote()->MatchMakingAITimeout() : kDefaultAITimeout;
    // A search again (after a match the server ended) starts its own wait:
    // the earlier search's fall-back must not cut it short.
    CancelTimers();
    auto timer =
        pw::scheduling::Timer::Schedule(timeout, TIMER_KEY_AI, ScheduleType::RemoveWhenFinished);
    if (timer) timer->Then(ifAlive([this] { OnClickFindAI(); }));
    if (NetworkHub* hub = world().service<NetworkHub>()) hub->IsEnabled = true;
    GameServer::Matchmaker().Start();
}

// Also the target of both timers, not just of a button. The lock is set before the matchmaker is
// asked to stop, so no other click can act while the stop is under way, and the match starts only
// in the stop's callback.
void ScreenPvpMatchmaking::OnClickFindAI() {
    if (inputLocked_) return;
    setMessage(kSearchingText);
    CancelTimers();
    inputLocked_ = true;
    GameServer::Matchmaker().Stop(ifAlive([this] {
        // Switched off before HandleOnMatchStart, which reads the network state and builds the
        // players.
        if (NetworkHub* hub = world().service<NetworkHub>()) hub->IsEnabled = false;
        eng::Log::info("[ScreenPvpMatchmaking] A match against the computer");
        HandleOnMatchStart();
    }));
}

// Leaves for the hub only after the matchmaker has stopped. Both timers are cancelled first, or
// one could try to start a match during the wait.
void ScreenPvpMatchmaking::OnClickBack() {
    if (inputLocked_ || !pw::InputManager::enabled) return;
    PlayButtonClickSFX();
    SchedulingManager::Cancel(TIMER_KEY_FIND_AI);
    CancelTimers();
    inputLocked_ = true;
    GameServer::Matchmaker().Stop(ifAlive([] {
        pw::MusicController& music = pw::SoundManager::musicController();
        // The inner callback captures nothing from the screen, so it can still stop the music
        // after the hub has taken over.
        music.FadeVolume(0, 1.0f, [] { pw::SoundManager::musicController().StopAll(); });
        ConstantsEvent::dispatchFlow(FLOW::MAIN_HUB_OPEN);
    }));
}

// A pending FIND_AI timer may stay, since the lock set here makes OnClickFindAI return at once.
void ScreenPvpMatchmaking::OnClickError() {
    if (inputLocked_) return;
    CancelTimers();
    inputLocked_ = true;
    GameServer::Matchmaker().Stop(
        ifAlive([] { ConstantsEvent::dispatchFlow(FLOW::MATCHMAKING_ERROR); }));
}

// Found is not yet started: the lock holds the buttons and the fall-back while the match is being
// set up. The subscription is made once, so a repeated signal does not add a second handler.
void ScreenPvpMatchmaking::HandleOnMatchmakerMatched() {
    inputLocked_ = true;
    if (!serverEnd_)
        serverEnd_ = NetworkHub::OnServerMatchEnd.subscribe([this] { HandleServerMatchEnd(); });
}

// The server ended the match before it started. The lock must be released first, because
// OnClickFindPlayer returns while it is set.
void ScreenPvpMatchmaking::HandleServerMatchEnd() {
    serverEnd_.reset();
    inputLocked_ = false;
    OnClickFindPlayer();
}

void ScreenPvpMatchmaking::HandleOnMatchStart() {
    // The match is set: nothing on this screen may start another one.
    if (starting_) return;
    // Never cleared again, so the sauce is taken at most once in this screen's life, even if the
    // network event and a computer match both arrive here.
    starting_ = true;
    inputLocked_ = true;
    CancelTimers();
    SchedulingManager::Cancel(TIMER_KEY_FIND_AI);
    serverEnd_.reset();
    const MatchOnline* online = MatchOnline::In(world());
    LocalPlayer = PlayerManager::CreateLocalPlayer(online);
    OtherPlayer = PlayerManager::CreateOtherPlayer(online);
    const std::string picture = OtherPlayer ? OtherPlayer->AccountData().ProfilePicture : "";
    eng::Log::info(std::string("[ScreenPvpMatchmaking] Match start against ") +
                   (NetworkHub::IsActiveNow() ? "a person" : "the computer"));
    if (!spinner) {
        // Without a reel the picture is settled here, with the default standing in for an empty
        // name.
        ScreenPvpConnectSuccess::OpponentProfileSprite =
            picture.empty() ? Database::DefaultProfilePicture() : picture;
        finishStart();
        return;
    }
    spinner->Stop(picture)->Then(ifAlive([this] {
        // Read only after the reel has come to rest, so the versus screen shows the picture the
        // player saw it land on.
        ScreenPvpConnectSuccess::OpponentProfileSprite = spinner->MainProfile().picture;
        finishStart();
    }));
}

// After a moment the object leaves the screen in a straight line.
void ScreenPvpMatchmaking::slideAway(eng::GameObject* object, float dy) {
    eng::RectTransform* rect = object ? object->rectTransform() : nullptr;
    if (!rect) return;
    // Each step is worked out from this starting point, so rounding does not build up. From y 100
    // with dy 1024, a step at t 0.5 puts the object at 612.
    const eng::Vec2 start = rect->anchoredPosition();
    auto timer = SchedulingManager::Begin(kLeaveSeconds, kLeaveDelay, kLeaveTimerKey,
                                          ScheduleType::RemoveWhenFinished, nullptr);
    if (!timer) return;
    std::weak_ptr<bool> alive = alive_;
    timer->OnStep([alive, rect, start, dy](float t) {
        if (alive.lock()) rect->setAnchoredPosition({start.x, start.y + dy * t});
    });
}

void ScreenPvpMatchmaking::finishStart() {
    // The price is taken here and not at the search, so leaving early costs nothing. With 10 sauce
    // and a cost of 3, 7 remain; unlimited sauce and the challenge flow pay nothing.
    if (Save::PlayerData* player = Database::PlayerData();
        player && !player->HasUnlimitedSauce() && !AppState::IsChallengeFlow)
        player->setSauce(player->Sauce() - matchCost);
    slideAway(sauceCont, 1024);
    slideAway(titleText, 1024);
    slideAway(backButton, -1024);
    slideAway(errorButton, -1024);
    auto done = ifAlive([this] {
        pw::SoundManifest* sounds = world().service<pw::SoundManifest>();
        // The clip is looked up now and held by the fade's callback, which therefore needs neither
        // the screen nor the manifest when it runs.
        pw::AudioClipPtr found = sounds ? sounds->sfxMatchFound : nullptr;
        // The search music fades; the match-found sound follows it.
        pw::SoundManager::musicController().FadeVolume(0, 0.5f, [found] {
            if (found) pw::SoundExtensions::PlaySoundClip(found);
            pw::SoundManager::musicController().StopAll();
        });
        ConstantsEvent::dispatchFlow(FLOW::MATCHMAKING_SUCCESS);
    });
    // With no transition service or no opponent container the last step runs directly, so the flow
    // is raised either way.
    TransitionManager* transitions = world().service<TransitionManager>();
    if (transitions && opponentCont)
        transitions->BounceScreenOut(opponentCont, done);
    else
        done();
}

// Two similar keys differ: "errorButtonObj" binds the object that is hidden or slid away, while
// "errorButton" wires its click.
void ScreenPvpMatchmaking::registerType() {
    pw::ScreenTypes::add<ScreenPvpMatchmaking>(
        "ScreenPvpMatchmaking",
        [](ScreenPvpMatchmaking& s, const nlohmann::json& f, eng::TemplateContext& ctx) {
            bindRef(ctx, f, "messageText", s.messageText);
            bindRef(ctx, f, "backButton", s.backButton);
            bindRef(ctx, f, "errorButtonObj", s.errorButton);
            bindRef(ctx, f, "sauceCont", s.sauceCont);
            bindRef(ctx, f, "sauceText", s.sauceText);
            bindRef(ctx, f, "titleText", s.titleText);
            bindRef(ctx, f, "opponentCont", s.opponentCont);
            bindRef(ctx, f, "spinner", s.spinner);
            bindRef(ctx, f, "playerTruckParent", s.playerTruckParent);
            ScreenPvpMatchmaking* self = &s;
            wireClick(ctx, f, "backButtonClick", [self] { self->OnClickBack(); });
            wireClick(ctx, f, "findPlayerButton", [self] { self->OnClickFindPlayer(); });
            wireClick(ctx, f, "findAIButton", [self] { self->OnClickFindAI(); });
            wireClick(ctx, f, "errorButton", [self] { self->OnClickError(); });
        });
}

}  // namespace app
