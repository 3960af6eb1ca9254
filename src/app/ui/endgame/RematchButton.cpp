/*
 * Carries a rematch from the vote to the new match. Click either withdraws, votes through Rematch,
 * or opens the purchase prompt when the sauce is short. Rematch only remembers the price and sends
 * the vote; the sauce is taken in OnMatchStart, when the hub reports the new match. The voted_ and
 * started_ flags tie these steps together: without a vote a match start is ignored, and a second
 * start neither pays nor changes the flow again.
 */
#include "app/ui/endgame/RematchButton.h"

#include <any>
#include <string>

#include "app/common/AppState.h"
#include "app/common/ConstantsApp.h"
#include "app/common/ConstantsEvent.h"
#include "app/common/I18n.h"
#include "app/data/CURRENCY_TYPE.h"
#include "app/data/Database.h"
#include "app/data/save/PlayerData.h"
#include "app/match/LevelManager.h"
#include "app/match/Player.h"
#include "app/match/Score.h"
#include "app/network/NetworkHub.h"
#include "app/states/GameStateResults.h"
#include "engine/log.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/world.h"
#include "pw/cloud/Cloud.h"

namespace app {

namespace {

std::string rematchKingdomName() {
    const Save::PlayerData* player = Database::PlayerData();
    const auto* kingdom = player ? Database::Kingdoms().get(player->KingdomID()) : nullptr;
    return kingdom ? I18n::GetString(kingdom->UntranslatedName()) : std::string();
}

// The vote's report says whether the local player scored more.
std::string rematchDidWin() {
    // Missing results or a missing player count as not won, and so does a tie, since the test is
    // strictly greater: 40 against 40 gives False.
    const GameStateResults* results = GameStateResults::Instance();
    const bool won =
        results && results->LocalPlayer() && results->OtherPlayer() &&
        results->LocalPlayer()->Score().Total() > results->OtherPlayer()->Score().Total();
    return won ? "True" : "False";
}

// Sends one event to both analytics and attribution, with the same values under af_ keys. The win
// flag goes with a vote only, not with the start of the rematch.
void logRematchEvent(const std::string& name, const std::string& attribution, bool withWin) {
    const std::string kingdom = rematchKingdomName();
    const int level = LevelManager::CurrentLevelId();
    std::vector<platform::AnalyticsParameter> params;
    platform::EventValues af;
    if (withWin) {
        params.push_back(platform::AnalyticsParameter::text("did_win", rematchDidWin()));
        af.emplace_back("af_did_win", rematchDidWin());
    }
    params.push_back(platform::AnalyticsParameter::text("kingdom_name", kingdom));
    params.push_back(platform::AnalyticsParameter::number("level_id", level));
    af.emplace_back("af_kingdom_name", kingdom);
    af.emplace_back("af_level_id", std::to_string(level));
    ConstantsApp::LogAnalyticsEvent("pvp", name, std::move(params));
    ConstantsApp::SendAttributionEvent(attribution, af);
}

}  // namespace

RematchButton::RematchButton(eng::World& world) : world_(world) {
    matchStart_ = NetworkHub::OnMatchStart.subscribe([this] { OnMatchStart(); });
}

RematchButton::~RematchButton() = default;

void RematchButton::SetState(RematchButtonState state) {
    // Setting the current state again does nothing, so the label and button are touched only on a
    // real change.
    if (state == state_) return;
    state_ = state;
    switch (state) {
        case RematchButtonState::Idle:
            if (label) label->setText(I18n::GetString(kRematchKey));
            break;
        case RematchButtonState::Rematching:
            if (label) label->setText(I18n::GetString(kCancelKey));
            break;
        case RematchButtonState::Disabled:
            if (label) label->setText(I18n::GetString(kRematchKey));
            // Only this state touches the button itself; the others change at most the label.
            if (button) button->setInteractable(false);
            break;
        case RematchButtonState::None:
            break;
    }
}

void RematchButton::Click(int cost) {
    if (state_ == RematchButtonState::Rematching) {
        Cancel();
        return;
    }
    // None and Disabled ignore the tap, so a vote can start from Idle only.
    if (state_ != RematchButtonState::Idle) return;
    Save::PlayerData* player = Database::PlayerData();
    const bool unlimited = player && player->HasUnlimitedSauce();
    const int sauce = player ? player->Sauce() : 0;
    // Sauce equal to the price is enough: 5 held against a cost of 5 leaves 0 and passes. This
    // only tests; nothing is deducted yet. A cost of 0 passes even without a player record.
    if (sauce - cost >= 0 || unlimited) {
        Rematch(cost);
        return;
    }
    eng::Log::info("Unlimited sauce: " + std::string(unlimited ? "True" : "False") +
                   "\nNot enough sauce: " + std::to_string(sauce));
    // The flow event does not say which currency is short, so the type is stored before the
    // dispatch.
    pw::Cloud::set("currency_type", std::any(CURRENCY_TYPE::SAUCE));
    ConstantsEvent::dispatchFlow(FLOW::PROMPT_PURCHASE_WITH_DIAMONDS_OPEN);
}

void RematchButton::Rematch(int cost) {
    // Kept for OnMatchStart, so a vote that leads to no match costs nothing.
    matchCost_ = cost;
    voted_ = true;
    logRematchEvent("RematchUpvoted", "af_pvp_rematch_upvoted", true);
    if (NetworkHub* hub = world_.service<NetworkHub>(); hub && hub->IsActive())
        hub->SendRematchRequest();
}

void RematchButton::Cancel() {
    SetState(RematchButtonState::Idle);
    // Only a vote sent is withdrawn: a withdrawal without one would take
    // both sides' counts below zero, and no later pair of votes would
    // reach two.
    const bool voted = voted_;
    // Cleared after the copy is taken, so a second Cancel sends nothing and a match start after
    // the withdrawal is not taken for this side's rematch.
    voted_ = false;
    if (NetworkHub* hub = world_.service<NetworkHub>(); voted && hub && hub->IsActive())
        hub->SendRematchCancel();
}

void RematchButton::OnMatchStart() {
    // Only a match this side voted for is a rematch to start, and only once.
    if (!voted_ || started_) return;
    started_ = true;
    Save::PlayerData* player = Database::PlayerData();
    int paid = 0;
    // Unlimited sauce, a challenge or a price of 0 leaves the balance alone and skips the save.
    // Otherwise 12 sauce at a price of 5 becomes 7.
    if (player && !player->HasUnlimitedSauce() && !AppState::IsChallengeFlow && matchCost_ > 0) {
        paid = matchCost_;
        player->setSauce(player->Sauce() - paid);
        // Saved now: the rematch may never reach its own end screen.
        if (Database* database = world_.service<Database>()) database->Save(false);
    }
    logRematchEvent("RematchTriggered", "af_pvp_rematch_triggered", false);
    const NetworkHub* hub = world_.service<NetworkHub>();
    const bool localFirst = hub && hub->FirstPlayerUserID == hub->LocalUserID();
    eng::Log::info("[RematchButton] The rematch starts; " + std::to_string(paid) + " sauce paid, " +
                   std::to_string(player ? player->Sauce() : 0) + " left; the " +
                   (localFirst ? "local" : "other") + " player moves first");
    // Sent last, once the price is paid and saved, because it moves the shell away from the end
    // screen.
    ConstantsEvent::dispatchFlow(FLOW::REMATCHING_TO_GAMEPLAY);
}

}  // namespace app
