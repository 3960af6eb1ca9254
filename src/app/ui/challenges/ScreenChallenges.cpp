/*
 * Runs the challenges screen for one challenge, chosen when the screen starts. The static list is
 * loaded in awake; start then builds the nodes and reward markers, pays out rewards already
 * reached and plays the entrance. Taps on nodes pass through a chain of checks to BeginChallenge,
 * which records the node, saves and leaves for matchmaking. The player's record is fetched anew
 * through progress() in each step, and changes are saved before the next flow is dispatched.
 * closing_ blocks further input once the screen is on its way out.
 */
#include "app/ui/challenges/ScreenChallenges.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "app/common/ConstantsEvent.h"
#include "app/common/I18n.h"
#include "app/common/TransitionManager.h"
#include "app/data/Database.h"
#include "app/data/DateText.h"
#include "app/data/RemoteSettingsData.h"
#include "app/data/TimeManager.h"
#include "app/data/TruckData.h"
#include "app/data/save/PlayerData.h"
#include "app/ui/HubPopups.h"
#include "app/ui/OptionalParts.h"
#include "app/ui/ScreenProgressionRewards.h"
#include "app/ui/ScreenPromptContinue.h"
#include "app/ui/TemplateRefs.h"
#include "app/ui/challenges/ChallengeNodeFilters.h"
#include "app/ui/challenges/ChallengeRules.h"
#include "app/ui/challenges/ChallengeRun.h"
#include "app/ui/matchmaking/ScreenPvpMatchmaking.h"
#include "engine/assets/asset_store.h"
#include "engine/assets/template.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/world.h"
#include "pw/screens/ScreenTemplate.h"

namespace app {

namespace {

// Used for a node whose worth has no entry in followerBadgeColors.
constexpr eng::Color kChallengeBadgeDefault{0.96f, 0.66f, 0.23f, 1};

void challengeShow(eng::GameObject* object, bool on) {
    if (object) object->setActive(on);
}

eng::Label* challengeLabelIn(eng::GameObject* object, const char* child) {
    eng::GameObject* part = object ? object->findChild(child) : nullptr;
    return part ? part->getComponent<eng::Label>() : nullptr;
}

eng::Image* challengeImageIn(eng::GameObject* object, const char* child) {
    eng::GameObject* part = object ? object->findChild(child) : nullptr;
    return part ? part->getComponent<eng::Image>() : nullptr;
}

}  // namespace

// Loading happens here so that start has the full list to choose from. An empty list is logged,
// and the screen then opens without nodes or rewards.
void ScreenChallenges::awake() {
    pw::Screen::awake();
    if (eng::AssetStore* store = world().service<eng::AssetStore>())
        challenges_ = ChallengeData::LoadAll(*store);
    if (challenges_.empty()) eng::Log::error("[ScreenChallenges] No challenge to show");
}

// The order matters: the current challenge is chosen first, since everything after it reads
// Current(), and the markers are laid before OnAwardFollowers may tick them. The choice is not
// made again while the screen is open.
void ScreenChallenges::start() {
    pw::Screen::start();
    if (Save::PlayerData* player = Database::PlayerData())
        current_ = ChallengeRules::CurrentIndex(challenges_, *player);
    SetupChallengeFromData();
    OnAwardFollowers();
    if (TransitionManager* transitions = world().service<TransitionManager>()) {
        transitions->AlphaIn(graphicOf(clickWall), nullptr);
        transitions->BounceScreenIn(trayGO, nullptr);
        transitions->TransitionScreenIntoViewFromDirection(trayBottomGO, TransitionDir::Down,
                                                           nullptr, true);
    }
    update();
}

// Null when there is no challenge to show. The pointer leads into challenges_, so it holds only
// while that list is unchanged.
const ChallengeData* ScreenChallenges::Current() const {
    if (current_ < 0 || current_ >= static_cast<int>(challenges_.size())) return nullptr;
    return &challenges_[static_cast<std::size_t>(current_)];
}

// Null when either the challenge or the player is missing. Otherwise the record has been fitted to
// the challenge, which is why callers index state->nodes by a node's position without checking its
// size.
ChallengeSaveData* ScreenChallenges::progress() const {
    const ChallengeData* data = Current();
    Save::PlayerData* player = Database::PlayerData();
    return data && player ? &ChallengeRules::Progress(*player, *data) : nullptr;
}

void ScreenChallenges::save() {
    if (Database* database = world().service<Database>()) database->Save(false);
}

// Without a challenge or a player the entry overlay is hidden and the template's texts stay as
// they are.
void ScreenChallenges::SetupChallengeFromData() {
    const ChallengeData* data = Current();
    const ChallengeSaveData* state = progress();
    if (!data || !state) {
        challengeShow(overlayPopup, false);
        return;
    }
    if (mapImage && !data->RegionImage.empty()) mapImage->setSprite(data->RegionImage);
    if (localeText) localeText->setText(I18n::GetString(data->ChallengeLocale));
    if (welcomeMessage)
        welcomeMessage->setText(data->ChallengeWelcomeMessage.empty()
                                    ? std::string()
                                    : I18n::GetString(data->ChallengeWelcomeMessage));
    SetupChallengeNodes();
    layRewards();
    if (entryText)
        entryText->setText(I18n::GetStringFormat(kEntryKey, I18n::GetString(data->ChallengeLocale),
                                                 data->NumDiamondsToEnter));
    if (entryPrice) entryPrice->setText(std::to_string(data->NumDiamondsToEnter));
    // The entry offer is shown only while the challenge is unpaid and still running, so nobody is
    // asked on opening to pay for one that has ended.
    challengeShow(overlayPopup, !state->isStarted && !Ended());
}

// Views are made on the first call and kept in nodes_ in node order; later calls only refresh
// their state. Position i in nodes_ must therefore stay node i of the challenge.
void ScreenChallenges::SetupChallengeNodes() {
    const ChallengeData* data = Current();
    const ChallengeSaveData* state = progress();
    if (!data || !state || !nodePanel || !NodeObject) return;
    const eng::Rect map = nodePanel->rectTransform()->rect();
    const int columns = data->Columns(), rows = data->Rows();
    for (std::size_t i = 0; i < data->Nodes.size(); ++i) {
        const ChallengeDataNode& node = data->Nodes[i];
        const ChallengeNodeSaveData& saved = state->nodes[i];
        if (i >= nodes_.size()) {
            eng::GameObject* object = eng::instantiate(world(), *NodeObject, nodePanel);
            ChallengeNodeFilters* view =
                object ? object->getComponent<ChallengeNodeFilters>() : nullptr;
            if (!view) {
                eng::Log::error("[ScreenChallenges] The node template has no ChallengeNodeFilters");
                return;
            }
            const ChallengeRules::Place place = ChallengeRules::NodePlace(
                static_cast<int>(i), columns, rows, map.width, map.height);
            object->rectTransform()->setAnchoredPosition({place.x, place.y});
            // The node is a square on the cell's shorter side, so it stays within its cell: a 200
            // x 150 cell gives a node of 150 x 150.
            const float side = std::min(place.width, place.height);
            object->rectTransform()->setSizeDelta({side, side});
            // Colours are listed from a worth of 1 upwards, so a node worth 3 takes entry 2. A
            // worth of 0, or one past the end of the list, takes the default colour.
            const int colour = node.FollowerValue - 1;
            const eng::Color badge =
                colour >= 0 && colour < static_cast<int>(followerBadgeColors.size())
                    ? followerBadgeColors[static_cast<std::size_t>(colour)]
                    : kChallengeBadgeDefault;
            // A truck id the database does not know gives an empty sprite name, which leaves the
            // template's picture in place. The id itself is still passed on, so the node goes on
            // showing that it asks for a truck.
            const TruckData* truck =
                node.RequireTruckID >= 0 ? Database::Trucks().get(node.RequireTruckID) : nullptr;
            view->InitializeNode(saved.State(), static_cast<int>(i), badge, node.FollowerValue,
                                 truck ? truck->Tier1Sprite() : std::string(), node.RequireTruckID);
            view->onTap = [this](int index) { OnClickChallengeNode(index); };
            nodes_.push_back(view);
        }
        // Needed for new views too, because InitializeNode passes no price and leaves the retry
        // label at 0.
        nodes_[i]->ChangeState(saved.State(), saved.DiamondRequirementToStart);
    }
}

// Works like the nodes: markers are made once and kept in order, and each call renews only their
// ticks. That lets OnAwardFollowers call it again after granting rewards.
void ScreenChallenges::layRewards() {
    const ChallengeData* data = Current();
    const ChallengeSaveData* state = progress();
    if (!data || !state || !rewards || !rewardObject || !followerFillbar) return;
    const float width = followerFillbar->gameObject().rectTransform()->rect().width;
    // A reward without a threshold, or a threshold without a reward, gets no marker.
    // RewardsReached pairs them by the same rule, so what is shown matches what can be paid.
    const std::size_t n = std::min(data->rewards.size(), data->thresholds.size());
    for (std::size_t i = 0; i < n; ++i) {
        if (i >= markers_.size()) {
            eng::GameObject* marker = eng::instantiate(world(), *rewardObject, rewards);
            if (!marker) return;
            marker->setName(marker->name() + std::to_string(i));
            marker->rectTransform()->setAnchoredPosition(
                {ChallengeRules::MarkerX(data->thresholds[i], data->TotalFollowers(), width), 0});
            const RewardData& reward = data->rewards[i];
            if (eng::Image* icon = challengeImageIn(marker, "Icon")) icon->setSprite(reward.Image);
            // -1 stands for a reward that is not currency and leaves the label empty; a currency
            // amount of 0 would still be written as 0.
            const int amount = reward.RewardIsCurrency() ? reward.ParsedNumCurrency() : -1;
            if (eng::Label* label = challengeLabelIn(marker, "Amount"))
                label->setText(amount < 0 ? std::string() : std::to_string(amount));
            markers_.push_back(marker);
        }
        challengeShow(markers_[i]->findChild("Tick"), state->RewardGranted(static_cast<int>(i)));
    }
}

// Refreshes the bar and its text, then hands out what has been reached. Several rewards can fall
// due at once: with thresholds 5 and 10 and 12 followers, both are queued and one reveal is opened
// for them. With nothing due it returns before any save.
void ScreenChallenges::OnAwardFollowers() {
    const ChallengeData* data = Current();
    ChallengeSaveData* state = progress();
    if (!data || !state) return;
    if (followerFillbar) followerFillbar->setFillAmount(ChallengeRules::FillAmount(*data, *state));
    if (followerText)
        followerText->setText(I18n::GetStringFormat(kFollowersKey,
                                                    ChallengeRules::CurrentFollowers(*data, *state),
                                                    data->TotalFollowers()));
    const std::vector<int> due = ChallengeRules::RewardsReached(*data, *state);
    if (due.empty()) return;
    for (int index : due) {
        const RewardData& reward = data->rewards[static_cast<std::size_t>(index)];
        // Marked with the queueing: the reveal pays what is queued, also on a quit.
        state->rewardsGranted.push_back(index);
        ScreenProgressionRewards::InitRewards(reward.Type, {reward.ParsedNumCurrency()},
                                              PROGRESSION_TYPE::MILESTONE_REWARD);
        eng::Log::info("[ScreenChallenges] Challenge " + std::to_string(data->ID) + " reward " +
                       std::to_string(index) + " reached");
    }
    // The granted marks are saved before the reveal opens, so a restart during the reveal does not
    // grant the same rewards again.
    if (Save::PlayerData* player = Database::PlayerData()) player->setIsDirty(true);
    save();
    layRewards();
    ConstantsEvent::dispatchFlow(FLOW::PROGRESSION_REWARDS_OPEN);
}

// Handles the entry fee. The isStarted check makes a second tap do nothing, so the fee is taken
// once, and closing_ keeps a tap during the exit from charging.
void ScreenChallenges::OnClickStartChallenge() {
    const ChallengeData* data = Current();
    ChallengeSaveData* state = progress();
    Save::PlayerData* player = Database::PlayerData();
    if (closing_ || !data || !state || !player || state->isStarted) return;
    PlayButtonClickSFX();
    // Holding exactly the fee is enough. When the diamonds fall short, the overlay stays up behind
    // the prompt and nothing has been changed.
    if (player->Diamonds() < data->NumDiamondsToEnter) {
        ConstantsEvent::dispatchFlow(FLOW::PROMPT_NOT_ENOUGH_DIAMONDS_OPEN);
        return;
    }
    player->SpendDiamonds(data->NumDiamondsToEnter, "1p_challenge_enter");
    // Paid once: the record keeps it over a restart.
    state->isStarted = true;
    player->setIsDirty(true);
    save();
    eng::Log::info("[ScreenChallenges] Entered challenge " + std::to_string(data->ID) + " for " +
                   std::to_string(data->NumDiamondsToEnter) + " diamonds");
    challengeShow(overlayPopup, false);
}

// The checks run from the whole challenge down to the node: entered, still running, truck owned
// and node open, retry affordable. Diamonds are spent only after all the others have passed, so a
// refused tap costs nothing.
void ScreenChallenges::OnClickChallengeNode(int index) {
    const ChallengeData* data = Current();
    ChallengeSaveData* state = progress();
    Save::PlayerData* player = Database::PlayerData();
    if (closing_ || !data || !state || !player) return;
    if (index < 0 || index >= static_cast<int>(data->Nodes.size())) {
        eng::Log::error("Tried to start challenge at index " + std::to_string(index) +
                        ", but it doesn't exist!");
        return;
    }
    if (!state->isStarted) {
        challengeShow(overlayPopup, true);
        return;
    }
    PlayButtonClickSFX();
    if (Ended()) {
        ScreenPromptContinue::PromptMessage = I18n::GetString(kEndedKey);
        ConstantsEvent::dispatchFlow(FLOW::PROMPT_CONTINUE_OPEN);
        return;
    }
    const ChallengeDataNode& node = data->Nodes[static_cast<std::size_t>(index)];
    ChallengeNodeSaveData& saved = state->nodes[static_cast<std::size_t>(index)];
    const bool ownsTruck = ChallengeRules::OwnsTruck(node.RequireTruckID);
    // Two reasons can refuse the node, and the truck is looked at first: a missing truck opens a
    // prompt, while a cleared node is only logged.
    if (!ChallengeRules::IsClickable(node, saved, ownsTruck)) {
        if (!ownsTruck) {
            ConstantsEvent::dispatchFlow(FLOW::PROMPT_INCORRECT_TRUCK_OPEN);
            return;
        }
        eng::Log::info("[ScreenChallenges] Node " + std::to_string(index + 1) +
                       " is already cleared");
        return;
    }
    // Only a node with a retry price gets here with 1 or more; a first try has nothing to pay.
    // With a price of 5 and 8 diamonds, 3 are left and the price becomes 0. The save follows in
    // BeginChallenge, together with the node being played.
    if (saved.DiamondRequirementToStart >= 1) {
        if (player->Diamonds() < saved.DiamondRequirementToStart) {
            ConstantsEvent::dispatchFlow(FLOW::PROMPT_NOT_ENOUGH_DIAMONDS_OPEN);
            return;
        }
        player->SpendDiamonds(saved.DiamondRequirementToStart, "1p_challenge_start");
        // The retry is paid: leaving the search before a match does not ask again.
        saved.DiamondRequirementToStart = 0;
        player->setIsDirty(true);
    }
    BeginChallenge(index);
}

// Expects the checks and any payment to be done already. The node is recorded and saved before the
// flow changes, so Report can find it after the match.
void ScreenChallenges::BeginChallenge(int pNodeIndex) {
    const ChallengeData* data = Current();
    Save::PlayerData* player = Database::PlayerData();
    if (!data || !player) return;
    ChallengeRun::Begin(*player, *data, pNodeIndex);
    save();
    eng::Log::info("[ScreenChallenges] Challenge " + std::to_string(data->ID) + " node " +
                   std::to_string(pNodeIndex + 1) + " started");
    // Set before the dispatch, so further taps and the close button are ignored while matchmaking
    // takes over.
    closing_ = true;
    // The cost is a static of the matchmaking screen and has to be set before the flow that leads
    // there is dispatched.
    ScreenPvpMatchmaking::matchCost = 0;
    ConstantsEvent::dispatchFlow(FLOW::CHALLENGES_PLAY);
}

// Takes the remote date when it can be read and the built-in one otherwise. It is parsed again on
// each call, so a changed remote value takes effect while the screen is open.
DateTime ScreenChallenges::EndDate() {
    const RemoteSettingsData* remote = Database::RemoteSettingsData();
    const std::string text =
        remote ? remote->ChallengeEndDate() : std::string(RemoteSettingsData::kChallengeEndDate);
    if (std::optional<DateTime> date = DateText::parseGeneral(text)) return *date;
    // This runs on every update, so the remote settings are asked whether this text has been
    // reported before, which keeps the same message from filling the log.
    if (!remote || remote->FirstReport("challenge end date " + text))
        eng::Log::error("[ScreenChallenges] Unreadable challenge end date \"" + text +
                        "\"; using " + RemoteSettingsData::kChallengeEndDate);
    // The built-in date has to stay readable by parseGeneral, as its result is used without a
    // check.
    return *DateText::parseGeneral(RemoteSettingsData::kChallengeEndDate);
}

// The time manager's clock is preferred, and the device's UTC time serves only when that service
// is absent. Countdown and Ended() both use this, so they agree on the moment.
DateTime ScreenChallenges::now() const {
    if (const TimeManager* timers = world().service<TimeManager>())
        return timers->GetCurrentDateTime();
    return DateTime::UtcNow();
}

bool ScreenChallenges::Ended() const {
    // Strictly later: at the exact end time the challenge can still be played.
    return now() > EndDate();
}

// Fractions are dropped and negative time counts as zero, so the text never runs below zero. 93784
// seconds become 1 day, 2 hours, 3 minutes and 4 seconds.
std::string ScreenChallenges::GetRemainingTime(double seconds) {
    const long long total = seconds > 0 ? static_cast<long long>(std::floor(seconds)) : 0;
    const long long days = total / 86400, hours = total / 3600 % 24, minutes = total / 60 % 60,
                    secs = total % 60;
    return I18n::GetStringFormat(kTimeFormatKey, static_cast<int>(days), static_cast<int>(hours),
                                 static_cast<int>(minutes), static_cast<int>(secs));
}

// Also called once from start, so the countdown is filled in before the first regular update.
void ScreenChallenges::update() {
    if (!timeRemainingText) return;
    const double left = EndDate().millisecondsSince(now()) / 1000.0;
    timeRemainingText->setText(I18n::GetStringFormat(kTimeRemainingKey, GetRemainingTime(left)));
}

// Shared by the close button and the entry overlay's back button. The guard lets the close flow go
// out once, and not at all after a match has been started.
void ScreenChallenges::OnClickClose() {
    if (closing_) return;
    closing_ = true;
    pw::Screen::OnClickClose();
    ConstantsEvent::dispatchFlow(FLOW::CHALLENGES_CLOSE);
}

// The screen itself is closed only when the tray has finished its exit. The callback holds an
// eng::Ref and checks it, because the screen may be gone by the time the animation ends.
void ScreenChallenges::Close() {
    eng::Ref<ScreenChallenges> self(this);
    auto finish = [self] {
        if (ScreenChallenges* screen = self.get()) screen->pw::Screen::Close();
    };
    // Opened from the popup queue (after a challenge match), the next popup follows.
    HubPopups::MoveToNextFlow.raise();
    TransitionManager* transitions = world().service<TransitionManager>();
    if (!transitions || !trayGO) {
        // Without a transition service or a tray nothing would ever call finish, so the screen
        // closes at once.
        finish();
        return;
    }
    transitions->AlphaOut(graphicOf(clickWall), nullptr);
    transitions->BounceScreenOut(trayGO, std::move(finish));
    transitions->TransitionScreenInDirection(trayBottomGO, TransitionDir::Down, nullptr, true);
}

// The node component is registered along with the screen, since the node template needs it when
// SetupChallengeNodes creates the views.
void ScreenChallenges::registerType() {
    ChallengeNodeFilters::registerType();
    pw::ScreenTypes::add<ScreenChallenges>(
        "ScreenChallenges",
        [](ScreenChallenges& s, const nlohmann::json& f, eng::TemplateContext& ctx) {
            bindRef(ctx, f, "clickWall", s.clickWall);
            bindRef(ctx, f, "trayGO", s.trayGO);
            bindRef(ctx, f, "trayBottomGO", s.trayBottomGO);
            bindRef(ctx, f, "timeRemainingText", s.timeRemainingText);
            bindRef(ctx, f, "localeText", s.localeText);
            bindRef(ctx, f, "welcomeMessage", s.welcomeMessage);
            bindRef(ctx, f, "followerText", s.followerText);
            bindRef(ctx, f, "nodePanel", s.nodePanel);
            bindRef(ctx, f, "mapImage", s.mapImage);
            bindRef(ctx, f, "overlayPopup", s.overlayPopup);
            bindRef(ctx, f, "entryText", s.entryText);
            bindRef(ctx, f, "entryPrice", s.entryPrice);
            bindRef(ctx, f, "followerFillbar", s.followerFillbar);
            bindRef(ctx, f, "rewards", s.rewards);
            // Entries that are not arrays of four are left out, and the ones after them move up a
            // place. As the position decides which worth a colour belongs to, each entry needs all
            // four numbers.
            if (const auto it = f.find("followerBadgeColors"); it != f.end() && it->is_array())
                for (const auto& c : *it)
                    if (c.is_array() && c.size() == 4)
                        s.followerBadgeColors.push_back({c[0].get<float>(), c[1].get<float>(),
                                                         c[2].get<float>(), c[3].get<float>()});
            // Node and reward are kept as templates and not built here; copies are made later, one
            // for each node or reward of the chosen challenge.
            if (const auto it = f.find("nodeObject"); it != f.end() && it->is_object())
                s.NodeObject = eng::Template::fromJson("nodeObject", *it);
            if (const auto it = f.find("rewardObject"); it != f.end() && it->is_object())
                s.rewardObject = eng::Template::fromJson("rewardObject", *it);
            ScreenChallenges* self = &s;
            wireClick(ctx, f, "closeButton", [self] { self->OnClickClose(); });
            wireClick(ctx, f, "enterButton", [self] { self->OnClickStartChallenge(); });
            wireClick(ctx, f, "entryBackButton", [self] { self->OnClickClose(); });
        });
}

}  // namespace app
