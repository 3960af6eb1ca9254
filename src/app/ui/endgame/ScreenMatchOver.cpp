/*
 * Pays out a finished match once and shows the outcome: title, likes, coins, the chef's reaction
 * and the opponent's items. The start step grants first, because the texts, the chef and the
 * rematch offer all read what granting worked out. From then on rematchAvailable_ and leaving_
 * decide how the screen answers its buttons, the opponent's vote and a dropped match. The rematch
 * prompt reaches the screen through static callbacks, set on waking and cleared when the screen
 * goes. Leaving withdraws the vote, quits the online match and only then asks the flow to return.
 */
#include "app/ui/endgame/ScreenMatchOver.h"
#include "app/ui/VedudezarUzuzuzi.h"

#include "app/avatar/AvatarPackages.h"
#include "app/avatar/PlayerSpine.h"
#include "engine/assets/template.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "app/common/AppState.h"
#include "app/common/ConstantsEvent.h"
#include "app/common/I18n.h"
#include "app/common/ScreenAssets.h"
#include "app/data/Database.h"
#include "app/data/RemoteSettingsData.h"
#include "app/data/Scaling.h"
#include "app/data/Tutorial.h"
#include "app/data/save/KingdomSaveData.h"
#include "app/data/save/PlayerData.h"
#include "app/match/Player.h"
#include "app/match/Score.h"
#include "app/network/NetworkHub.h"
#include "app/quests/QuestTracker.h"
#include "app/states/GameStateResults.h"
#include "app/ui/ScreenPromptContinue.h"
#include "app/ui/TemplateRefs.h"
#include "app/ui/endgame/OpponentItems.h"
#include "app/ui/endgame/RematchButton.h"
#include "app/ui/endgame/ScreenRematchPrompt.h"
#include "app/ui/widgets/CTABubble.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/transform.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/world.h"
#include "pw/screens/ScreenManager.h"
#include "pw/screens/ScreenTemplate.h"

namespace app {

namespace {

bool matchOverContinuePromptOpen() {
    return pw::Screens::ScreenManager::IsScreenOpen(
        ScreenAssets::defaultDescriptor(ScreenKey::PromptContinue).ScreenID());
}

// A rematch prompt that is open and not already closing.
bool matchOverRematchPromptOpen(const eng::World& world) {
    // The service is null when no prompt is registered, which counts as not open. A closing prompt
    // counts as not open either, so a new one may be asked for.
    const ScreenRematchPrompt* prompt = world.service<ScreenRematchPrompt>();
    return prompt && !prompt->IsClosing();
}

}  // namespace

ScreenMatchOver::ScreenMatchOver() = default;

// Runs the same release as onDestroy. When that came first, this screen is no longer the
// registered service and nothing happens here.
ScreenMatchOver::~ScreenMatchOver() {
    unsubscribe();
}

void ScreenMatchOver::awake() {
    pw::Screen::awake();
    // Made before the callbacks below are set, since accepting a rematch and leaving the screen
    // use it without a null test.
    rematch_ = std::make_unique<RematchButton>(world());
    world().setService(this);
    // These are static and capture this screen, so they must not outlive it; unsubscribe clears
    // them.
    ScreenRematchPrompt::AcceptRematch = [this] { AcceptRematch(); };
    ScreenRematchPrompt::DeclineRematch = [this] { DeclineRematch(); };
    subscribe(NetworkHub::OnRematchRequest, [this] { OnRematchRequest(); });
    subscribe(NetworkHub::OnMatchDropped, [this] { OnMatchDropped(); });
}

void ScreenMatchOver::start() {
    pw::Screen::start();
    // Must come first: it sets won_, likes_, coinsEarned_ and finishedRematch_, which the lines
    // below and showChef read.
    grantRewards();
    if (titleText) titleText->setText(I18n::GetString(won_ ? kWonKey : kLostKey));
    if (likesText) likesText->setText(I18n::GetStringFormat(kLikesKey, likes_));
    if (coinsText) coinsText->setText(I18n::GetStringFormat(kCoinsKey, coinsEarned_));
    if (ctaBubble) ctaBubble->AnimateIn(kBubbleDelay);
    showOpponentItems();
    showChef();
    // A rematch is offered only against a person whose match is still held,
    // and only once: never after a rematch.
    const NetworkHub* hub = world().service<NetworkHub>();
    // This also proves that hub is not null, which the last line of the method relies on when it
    // reads the votes.
    rematchAvailable_ = hub && hub->IsActive() && hub->HasMatch() && !finishedRematch_;
    const RemoteSettingsData* remote = Database::RemoteSettingsData();
    // Only the winner is asked for sauce, the match cost scaled by the rematch factor. A loser, or
    // a game without remote settings, sees 0.
    rematchSauceCost_ =
        won_ && remote ? ScaleRounded(remote->MatchSauceCost(), remote->RematchSauceCostFactor())
                       : 0;
    if (rematchButtonCostText) rematchButtonCostText->setText(std::to_string(rematchSauceCost_));
    // The button and label are handed over before the first state is set, so that state has its
    // controls to work with.
    rematch_->button = rematchButtonControl;
    rematch_->label = rematchLabel;
    rematch_->SetState(RematchButton::RematchButtonState::Idle);
    // Reads rematchAvailable_, so it has to follow the decision above.
    applyLayout();
    // The other phone can reach its end screen first and vote while this
    // one still plays out the finale: its counted vote is answered now, or
    // it would wait out its prompt unseen.
    if (rematchAvailable_ && hub->RematchUpvotes() > 0) OnRematchRequest();
}

void ScreenMatchOver::showChef() {
    const GameStateResults* results = GameStateResults::Instance();
    // The conditional yields a temporary, and binding it to a const reference keeps it alive to
    // the end of the method.
    const PlayerPtr& local = results ? results->LocalPlayer() : nullptr;
    const auto& prefab = AvatarPackages::AvatarPrefab();
    if (!chefParent || !local || !prefab) return;
    // The type is registered before the prefab is instantiated, so the template can build its
    // PlayerSpine component.
    PlayerSpine::registerType();
    eng::GameObject* object = eng::instantiate(world(), *prefab, chefParent);
    PlayerSpine* chef = object ? object->getComponent<PlayerSpine>() : nullptr;
    if (!chef) {
        // An instance without the component can't be dressed or animated, so it is removed again
        // instead of standing idle under chefParent.
        if (object) world().destroy(object);
        return;
    }
    // A rig that came with the prefab is kept; the shared one only fills a gap. It goes in before
    // the skin and the animation, which both work on it.
    if (auto rig = AvatarPackages::AvatarRig(); rig && !chef->HasRig()) chef->SetSkeletonData(rig);
    chef->SetCustomSkin(local->AccountData().PlayerData);
    // The winner cheers, the loser claps along.
    if (won_)
        chef->PlayWinCheer();
    else
        chef->PlayLoseClap();
    chef_ = chef;
}

void ScreenMatchOver::showOpponentItems() {
    if (!opponentItems) return;
    const GameStateResults* results = GameStateResults::Instance();
    const PlayerPtr other = results ? results->OtherPlayer() : nullptr;
    // A non-null opponent means results is non-null too, so the tutorial test can use it. In a
    // tutorial, or without an opponent, the whole panel is hidden.
    if (!other || results->IsTutorial()) {
        opponentItems->gameObject().setActive(false);
        return;
    }
    const Save::PlayerData* player = Database::PlayerData();
    // Kingdom 0 keeps the truck and outfit offers until its first rewards.
    const bool pastFirstRewards = !player || player->KingdomID() != 0 ||
                                  Tutorial::HasCompleted(TUTORIAL_STEP::FTUE_REWARD_CHECKPOINT_1);
    opponentItems->Show(other->AccountData(), pastFirstRewards);
}

// Called at the start and again when the match drops, so the layout follows rematchAvailable_.
// Only x changes; the template's y is kept.
void ScreenMatchOver::applyLayout() {
    if (rematchGroup) rematchGroup->setActive(rematchAvailable_);
    // Continue stands beside the rematch button, or alone in the middle.
    if (eng::RectTransform* rect = continueObject ? continueObject->rectTransform() : nullptr)
        rect->setAnchoredPosition(
            {rematchAvailable_ ? kContinueBesideX : 0.f, rect->anchoredPosition().y});
}

// Acts only while this screen is still the registered one. If a newer ScreenMatchOver has already
// taken the service, the callbacks are its own, and clearing them would cut it off from its
// prompt.
void ScreenMatchOver::unsubscribe() {
    if (world().service<ScreenMatchOver>() == this) {
        world().setService<ScreenMatchOver>(nullptr);
        ScreenRematchPrompt::AcceptRematch = nullptr;
        ScreenRematchPrompt::DeclineRematch = nullptr;
    }
}

void ScreenMatchOver::onDestroy() {
    unsubscribe();
    pw::Screen::onDestroy();
}

// Works out the result and credits it, and returns the coins paid. A repeated call pays nothing
// and returns the same number. The flag is set before the data is checked, so a call that finds no
// match, player or settings is not tried again.
int ScreenMatchOver::grantRewards() {
    if (granted_) return coinsEarned_;
    granted_ = true;
    const GameStateResults* results = GameStateResults::Instance();
    Save::PlayerData* player = Database::PlayerData();
    const RemoteSettingsData* remote = Database::RemoteSettingsData();
    if (!results || !player || !remote) {
        eng::Log::warning("[ScreenMatchOver] No finished match to pay; nothing granted");
        return 0;
    }
    // A tutorial counts as won whatever the score.
    won_ = results->PlayerWonThisMatch() || results->IsTutorial();
    const auto* pvp = dynamic_cast<const GameStateResultsPvp*>(results);
    const NetworkHub* hub = world().service<NetworkHub>();
    // Either source is enough: the match's own results or the live hub.
    finishedRematch_ = (pvp && pvp->IsRematch()) || (hub && hub->IsActive() && hub->IsRematch);
    // The total is rounded to the nearest whole like, so 41.5 shows as 42.
    if (const PlayerPtr& local = results->LocalPlayer())
        likes_ = static_cast<int>(std::lround(local->Score().Total()));
    // A negative setting pays 0 and takes no coins away. The stars below are clamped the same way.
    coinsEarned_ =
        std::max(0, won_ ? remote->WinningPlayerRewardCoins() : remote->LosingPlayerRewardCoins());
    player->setCoins(player->Coins() + coinsEarned_);
    if (KingdomSaveData* kingdom = player->GetKingdom()) {
        // A rematch adds to the wins but not to the games played: winning a match and then its
        // rematch adds 2 wins and 1 game.
        if (!finishedRematch_) kingdom->setTotalGamesPlayed(kingdom->TotalGamesPlayed() + 1);
        if (won_) kingdom->setWins(kingdom->Wins() + 1);
        kingdom->setStars(kingdom->Stars() +
                          std::max(0, won_ ? remote->StarsPerWin() : remote->StarsPerLoss()));
    }
    player->GivePlayerExp(won_);
    // Before the save, so the quest steps reach the files with the rewards.
    if (QuestTracker* quests = world().service<QuestTracker>();
        quests && !AppState::isSinglePlayerFlow) {
        quests->CompletedPvPGame();
        // Uses the real result and not won_, which a tutorial sets without a win.
        if (results->PlayerWonThisMatch()) quests->WonPvPGameInKingdom(player->KingdomID());
    }
    if (Database* database = world().service<Database>()) database->Save(false);
    // Won or lost, a finished match is a point for the player's vote answer.
    if (const VedudezarUzuzuzi* vote = world().service<VedudezarUzuzuzi>())
        vote->SendMatchPoint(player->LastRudevezozIdAnswered(), player->RudevezozSelection());
    eng::Log::info("[ScreenMatchOver] " + std::string(won_ ? "Won" : "Lost") + " with " +
                   std::to_string(likes_) + " likes: +" + std::to_string(coinsEarned_) +
                   " coins at frame " + std::to_string(world().time().frameCount));
    return coinsEarned_;
}

// The flag stops a second tap from leaving twice. It also silences the vote and dropped-match
// handlers, so no prompt opens over a screen on its way out.
void ScreenMatchOver::OnClickContinue() {
    if (leaving_) return;
    leaving_ = true;
    PlayButtonClickSFX();
    eng::Log::info("[ScreenMatchOver] Continue at frame " +
                   std::to_string(world().time().frameCount));
    // A pending vote (or none) is withdrawn, so an open prompt on the other
    // phone closes with the decline.
    rematch_->Cancel();
    // An online match is left first, so the other phone sees this one go.
    if (NetworkHub* hub = world().service<NetworkHub>(); hub && hub->IsActive())
        hub->LeaveMatch(false);
    ConstantsEvent::dispatchFlow(FLOW::END_GAME_RETURN);
}

// --- rematch ---

void ScreenMatchOver::OnClickRematch() {
    if (leaving_ || !rematchAvailable_) return;
    PlayButtonClickSFX();
    rematch_->Click(rematchSauceCost_);
    // Set before the flow opens the prompt, so the prompt finds it in place. True marks this side
    // as the one asking; OnRematchRequest sets false for the answering side.
    ScreenRematchPrompt::RematchInitiated = true;
    ConstantsEvent::dispatchFlow(FLOW::REMATCH_PROMPT_OPEN);
}

// Called by the prompt through its static callback. The offer is tested again because the match
// can drop while the prompt is open.
void ScreenMatchOver::AcceptRematch() {
    if (leaving_ || !rematchAvailable_) return;
    rematch_->Click(rematchSauceCost_);
}

void ScreenMatchOver::DeclineRematch() {
    if (NetworkHub* hub = world().service<NetworkHub>(); hub && hub->IsActive())
        hub->SendRematchCancel();
}

void ScreenMatchOver::OnRematchRequest() {
    // A vote for a rematch this screen does not offer (after a rematch, or
    // once the match is gone) is not answered.
    if (leaving_ || !rematchAvailable_) {
        eng::Log::info("[ScreenMatchOver] A rematch request with no rematch on offer is ignored");
        return;
    }
    // The continue prompt gives way first, so the rematch prompt does not open beside it.
    if (matchOverContinuePromptOpen()) ConstantsEvent::dispatchFlow(FLOW::PROMPT_CONTINUE_CLOSE);
    // This side's own waiting prompt hears the same vote and closes itself.
    if (matchOverRematchPromptOpen(world())) return;
    ScreenRematchPrompt::RematchInitiated = false;
    ConstantsEvent::dispatchFlow(FLOW::REMATCH_PROMPT_OPEN);
}

void ScreenMatchOver::OnMatchDropped() {
    // Remembered before it is cleared, so a second drop, or one with no offer standing, updates
    // the layout and opens no message.
    const bool wasOffered = rematchAvailable_;
    rematchAvailable_ = false;
    applyLayout();
    if (finishedRematch_ || leaving_ || !wasOffered) return;
    eng::Log::info("[ScreenMatchOver] The opponent left: no rematch");
    // An open rematch prompt says so itself as it closes.
    if (matchOverRematchPromptOpen(world())) return;
    if (matchOverContinuePromptOpen()) ConstantsEvent::dispatchFlow(FLOW::PROMPT_CONTINUE_CLOSE);
    // The text is static on the prompt and has to be in place before the flow opens it.
    ScreenPromptContinue::PromptMessage = I18n::GetString(kOpponentLeftKey);
    ConstantsEvent::dispatchFlow(FLOW::PROMPT_CONTINUE_OPEN);
}

void ScreenMatchOver::registerType() {
    // OpponentItems is registered along with the screen, because the template's opponentItems
    // reference below needs that type.
    OpponentItems::registerType();
    pw::ScreenTypes::add<ScreenMatchOver>(
        "ScreenMatchOver",
        [](ScreenMatchOver& s, const nlohmann::json& f, eng::TemplateContext& ctx) {
            bindRef(ctx, f, "titleText", s.titleText);
            bindRef(ctx, f, "chefParent", s.chefParent);
            bindRef(ctx, f, "likesText", s.likesText);
            bindRef(ctx, f, "coinsText", s.coinsText);
            // The same template field serves twice: as the object applyLayout moves, and below as
            // the button that leaves.
            bindRef(ctx, f, "continueButton", s.continueObject);
            bindRef(ctx, f, "rematchGroup", s.rematchGroup);
            bindRef(ctx, f, "rematchButton", s.rematchButtonControl);
            bindRef(ctx, f, "rematchLabel", s.rematchLabel);
            bindRef(ctx, f, "rematchButtonCostText", s.rematchButtonCostText);
            bindRef(ctx, f, "ctaBubble", s.ctaBubble);
            bindRef(ctx, f, "opponentItems", s.opponentItems);
            // The click handlers run long after this setup function has returned, so they hold a
            // copied pointer and not the reference parameter.
            ScreenMatchOver* self = &s;
            wireClick(ctx, f, "continueButton", [self] { self->OnClickContinue(); });
            wireClick(ctx, f, "rematchButton", [self] { self->OnClickRematch(); });
        });
}

}  // namespace app
