#include "app/ui/ScreenProgressionRewards.h"

#include <string>

#include "app/ConstantsEvent.h"
#include "app/I18n.h"
#include "app/data/Database.h"
#include "app/data/save/PlayerData.h"
#include "app/ui/TemplateRefs.h"
#include "engine/log.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "pw/screens/ScreenTemplate.h"

namespace app {

namespace {

const char* rewardIconOf(REWARD_TYPE type) {
    switch (type) {
        case REWARD_TYPE::DIAMOND: return "icons/icon_diamond";
        case REWARD_TYPE::SAUCE: return "icons/icon_sauce";
        default: return "icons/icon_coin";
    }
}

int amountOf(const ScreenProgressionRewards::QueuedReward& reward) {
    return reward.values.empty() ? 0 : reward.values.front();
}

// False (logged) when this screen cannot pay the kind.
bool grantQueued(const ScreenProgressionRewards::QueuedReward& reward) {
    Save::PlayerData* player = Database::PlayerData();
    const int amount = amountOf(reward);
    if (!player) return false;
    switch (reward.type) {
        case REWARD_TYPE::COIN:
            player->setCoins(player->Coins() + amount);
            return true;
        case REWARD_TYPE::DIAMOND:
            player->EarnDiamonds(amount);
            return true;
        case REWARD_TYPE::SAUCE:
            player->setSauce(player->Sauce() + amount);
            return true;
        default:
            eng::Log::warning("Reward reveal: a " + rewardTypeName(reward.type) +
                              " reward cannot be paid here; it is skipped");
            return false;
    }
}

}  // namespace

void ScreenProgressionRewards::start() {
    TrayPrompt::start();
    setText(titleText, I18n::GetString(progressionType == PROGRESSION_TYPE::MILESTONE_REWARD
                                           ? "rewards_level_up"
                                           : "rewards_title"));
    showFront();
}

void ScreenProgressionRewards::showFront() {
    if (queue.empty()) {
        setText(amountText, "");
        return;
    }
    const QueuedReward& front = queue.front();
    setText(amountText, "+" + std::to_string(amountOf(front)));
    if (rewardIcon) rewardIcon->setSprite(rewardIconOf(front.type));
}

void ScreenProgressionRewards::OnClickCollect() {
    if (collected_) return;
    PlayButtonClickSFX();
    if (!queue.empty()) {
        grantQueued(queue.front());
        queue.pop_front();
        if (Database* db = Database::Instance()) db->Save(false);
    }
    if (!queue.empty()) {
        showFront();
        return;
    }
    collected_ = true;
    ConstantsEvent::dispatchFlow(FLOW::PROGRESSION_REWARDS_CLOSE);
}

void ScreenProgressionRewards::registerType() {
    pw::ScreenTypes::add<ScreenProgressionRewards>(
        "ScreenProgressionRewards",
        [](ScreenProgressionRewards& s, const nlohmann::json& f, eng::TemplateContext& ctx) {
            bindRef(ctx, f, "clickWall", s.clickWall);
            bindRef(ctx, f, "tray", s.trayGO);
            bindRef(ctx, f, "title", s.titleText);
            bindRef(ctx, f, "amount", s.amountText);
            bindRef(ctx, f, "icon", s.rewardIcon);
            auto* self = &s;
            wireClick(ctx, f, "collectButton", [self] { self->OnClickCollect(); });
        });
}

}  // namespace app
