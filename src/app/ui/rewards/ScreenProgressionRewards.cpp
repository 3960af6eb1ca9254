#include "app/ui/ScreenProgressionRewards.h"

#include <cctype>
#include <string>

#include "app/common/ConstantsEvent.h"
#include "app/common/I18n.h"
#include "app/data/Database.h"
#include "app/data/RewardGrants.h"
#include "app/data/SinglePlayerCityData.h"
#include "app/data/TruckData.h"
#include "app/data/WorldData.h"
#include "app/data/save/PlayerData.h"
#include "app/ui/TemplateRefs.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/transform.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/world.h"
#include "pw/screens/ScreenTemplate.h"

namespace app {

namespace {

int amountOf(const ScreenProgressionRewards::QueuedReward& reward) {
    return reward.values.empty() ? 0 : reward.values.front();
}

// A seasoning reward's second value names its seasoning.
SeasoningTileType revealSeasoningOf(const ScreenProgressionRewards::QueuedReward& reward) {
    if (reward.values.size() > 1) return static_cast<SeasoningTileType>(reward.values[1]);
    return RewardSeasoning({});
}

std::string revealSeasoningSprite(SeasoningTileType type) {
    std::string name = GetSeasoningName(type);
    for (char& c : name)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return name.empty() ? std::string("icons/icon_salt") : "food/seasoning_" + name;
}

std::string rewardIconOf(const ScreenProgressionRewards::QueuedReward& reward) {
    switch (reward.type) {
        case REWARD_TYPE::DIAMOND:
            return "icons/icon_diamond";
        case REWARD_TYPE::SAUCE:
            return "icons/icon_sauce";
        case REWARD_TYPE::KINGDOM:
            return "icons/icon_crown";
        case REWARD_TYPE::TRUCK:
            return "stage/truck";
        case REWARD_TYPE::CITY:
            return "icons/icon_map";
        case REWARD_TYPE::SEASONING:
            return revealSeasoningSprite(revealSeasoningOf(reward));
        default:
            return "icons/icon_coin";
    }
}

// An unlock shows what it unlocks; an amount shows "+n".
std::string revealTextOf(const ScreenProgressionRewards::QueuedReward& reward) {
    const int value = amountOf(reward);
    if (reward.type == REWARD_TYPE::KINGDOM) {
        const WorldData* kingdom = Database::Kingdoms().get(value);
        return kingdom ? kingdom->Name() : std::string();
    }
    if (reward.type == REWARD_TYPE::CITY) {
        const SinglePlayerCityData* city = Database::Cities().get(value);
        return city ? city->Name() : std::string();
    }
    if (reward.type == REWARD_TYPE::TRUCK) {
        const TruckData* truck = Database::Trucks().get(value);
        return truck ? truck->Name() : std::string();
    }
    return "+" + std::to_string(value);
}

// False (logged) when this screen cannot pay the kind.
bool grantQueued(const ScreenProgressionRewards::QueuedReward& reward, Database* database) {
    Save::PlayerData* player = Database::PlayerData();
    const int amount = amountOf(reward);
    if (!player) return false;
    switch (reward.type) {
        case REWARD_TYPE::COIN:
            player->setCoins(AddClamped(player->Coins(), amount));
            return true;
        case REWARD_TYPE::DIAMOND:
            player->EarnDiamonds(amount);
            return true;
        case REWARD_TYPE::SAUCE:
            player->setSauce(AddClamped(player->Sauce(), amount));
            return true;
        case REWARD_TYPE::KINGDOM:
            return GrantKingdom(amount);
        case REWARD_TYPE::CITY:
            return GrantCity(amount);
        case REWARD_TYPE::SEASONING:
            return GrantSeasonings(revealSeasoningOf(reward), amount);
        case REWARD_TYPE::TRUCK:
        case REWARD_TYPE::OUTFIT:
        case REWARD_TYPE::FOODMOJI:
        case REWARD_TYPE::RECIPE: {
            // An item by its id, checked against its manifest as the record does.
            RewardData item;
            item.Initialize(reward.type, std::string(), {std::to_string(amount)});
            return item.DoAward(database);
        }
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
    if (rewardIcon)
        if (const eng::RectTransform* rect = rewardIcon->gameObject().rectTransform())
            iconHome_ = rect->anchoredPosition();
    showFront();
}

void ScreenProgressionRewards::showFront() {
    if (queue.empty()) {
        setText(amountText, "");
        return;
    }
    const QueuedReward& front = queue.front();
    // An unlock names what it unlocks under a centred picture.
    const bool unlock = front.type == REWARD_TYPE::KINGDOM || front.type == REWARD_TYPE::CITY ||
                        front.type == REWARD_TYPE::TRUCK;
    setText(amountText, unlock ? std::string() : revealTextOf(front));
    setText(nameText, unlock ? revealTextOf(front) : std::string());
    if (!rewardIcon) return;
    rewardIcon->setSprite(rewardIconOf(front));
    if (eng::RectTransform* rect = rewardIcon->gameObject().rectTransform())
        rect->setAnchoredPosition(unlock ? eng::Vec2{0, iconHome_.y + 20} : iconHome_);
}

void ScreenProgressionRewards::OnClickCollect() {
    if (collected_) return;
    PlayButtonClickSFX();
    if (!queue.empty()) {
        grantQueued(queue.front(), world().service<Database>());
        queue.pop_front();
        if (Database* db = world().service<Database>()) db->Save(false);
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
            bindRef(ctx, f, "name", s.nameText);
            bindRef(ctx, f, "icon", s.rewardIcon);
            auto* self = &s;
            wireClick(ctx, f, "collectButton", [self] { self->OnClickCollect(); });
        });
}

}  // namespace app
