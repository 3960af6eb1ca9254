/*
 * Runs the loot game from opening to close: a bar fills until a click stops it, the tiers it
 * reached are paid and shown, and diamonds buy another run from the highest tier reached. start()
 * calls SetUp(), which settles the rewards and sets the bar going. update() moves pctFilled,
 * DoClickStopBar() turns it into a tier, and OnClickTryAgain() reads the same value again, so it
 * must not change while the result shows. The flags isRunning, showingResult_ and closing_ decide
 * which clicks count.
 */
#include "app/ui/lootgame/ScreenLootGame.h"

#include <algorithm>
#include <charconv>
#include <string>

#include <nlohmann/json.hpp>

#include "app/common/ConstantsEvent.h"
#include "app/common/TransitionManager.h"
#include "app/data/Database.h"
#include "app/data/save/InventoryData.h"
#include "app/data/save/PlayerData.h"
#include "app/ui/TemplateRefs.h"
#include "app/ui/lootgame/LootGameBar.h"
#include "app/ui/lootgame/LootGameRows.h"
#include "app/ui/shop/TrayMotion.h"
#include "engine/assets/template.h"
#include "engine/game_object.h"
#include "engine/json/record.h"
#include "engine/log.h"
#include "engine/transform.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/world.h"
#include "pw/screens/ScreenTemplate.h"

namespace app {

namespace {

// Laid on the markers of reached tiers at a retry and not taken off again. That holds because a
// retry starts at the reached threshold and wraps no lower, so it cannot end with fewer tiers.
constexpr eng::Color kReachedTierTint{0.6f, 0.6f, 0.6f, 1.0f};
constexpr float kLootIconFallbackWidth = 160;

// An item reward the player already owns; a broken id counts as not owned
// (its grant refuses it with its own line).
bool lootOwnsItem(const RewardData& reward) {
    // Other reward types are not looked up and so count as not owned.
    if (reward.Type != REWARD_TYPE::TRUCK && reward.Type != REWARD_TYPE::RECIPE &&
        reward.Type != REWARD_TYPE::OUTFIT)
        return false;
    const InventoryData* inventory = Database::InventoryData();
    if (!inventory || reward.Data.empty()) return false;
    int id = -1;
    const std::string& text = reward.Data.front();
    // The whole text must be a number: "12" passes, while "12a", " 12" and an empty text do not.
    // from_chars reports a failure by its result and does not throw.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), id);
    if (error != std::errc() || end != text.data() + text.size()) return false;
    const CollectionItemSaveData* item = nullptr;
    if (reward.Type == REWARD_TYPE::TRUCK) item = inventory->trucks().get(id);
    if (reward.Type == REWARD_TYPE::RECIPE) item = inventory->recipes().get(id);
    if (reward.Type == REWARD_TYPE::OUTFIT) item = inventory->outfits().get(id);
    return item && item->Owned();
}

// The width of the first image of a template, depth first, self first.
float lootFirstImageWidth(const nlohmann::json& node) {
    if (!node.is_object()) return 0;
    if (const auto components = node.find("components");
        components != node.end() && components->is_array()) {
        // The first Image component settles this node: if the node has no rect the answer is 0,
        // and its children are not searched.
        for (const auto& component : *components) {
            if (!component.is_object() || component.value("type", "") != "Image") continue;
            const auto rect = node.find("rect");
            if (rect == node.end() || !rect->is_object()) return 0;
            return eng::jsonVec2(*rect, "sizeDelta", {0, 0}).x;
        }
    }
    // A child that yields 0 does not end the search; the next sibling is tried.
    if (const auto children = node.find("children"); children != node.end() && children->is_array())
        for (const auto& child : *children)
            if (const float width = lootFirstImageWidth(child); width > 0) return width;
    return 0;
}

// This helper and the two below accept a null object, so a template may leave out optional parts
// without a check at each call.
eng::Vec2 lootAnchored(const eng::GameObject* object) {
    const eng::RectTransform* rect = object ? object->rectTransform() : nullptr;
    return rect ? rect->anchoredPosition() : eng::Vec2{0, 0};
}

void lootPlace(eng::GameObject* object, eng::Vec2 at) {
    if (eng::RectTransform* rect = object ? object->rectTransform() : nullptr)
        rect->setAnchoredPosition(at);
}

void lootShow(eng::GameObject* object, bool shown) {
    if (object) object->setActive(shown);
}

std::string lootAmountText(const RewardData& reward) {
    return reward.RewardIsCurrency() ? std::to_string(reward.ParsedNumCurrency()) : std::string();
}

// A missing key leaves the list as it was, without a message; a value that cannot be parsed does
// too, but is logged. The list is replaced only after the whole value has been read.
template <class T>
void lootReadList(const nlohmann::json& fields, const char* key, std::vector<T>& into) {
    const auto it = fields.find(key);
    if (it == fields.end()) return;
    auto parsed = eng::fromJsonValue<std::vector<T>>(*it);
    if (parsed)
        into = std::move(*parsed.value);
    else
        eng::Log::error("[ScreenLootGame] The template's " + std::string(key) +
                        " cannot be read: " + parsed.error);
}

// A null result is allowed: the code that builds markers and icons checks for it and then makes
// none.
std::shared_ptr<const eng::Template> lootInlineTemplate(const nlohmann::json& fields,
                                                        const char* key) {
    const auto it = fields.find(key);
    if (it == fields.end() || !it->is_object()) {
        eng::Log::error(std::string("[ScreenLootGame] The template has no ") + key);
        return nullptr;
    }
    return eng::Template::fromJson(key, *it);
}

}  // namespace

// With 4 rewards and 3 thresholds this is 3. Loops over tiers stop here, which keeps their index
// valid in both lists.
int ScreenLootGame::TierCount() const {
    return static_cast<int>(std::min(thisRunRewards.size(), Thresholds.size()));
}

void ScreenLootGame::start() {
    pw::Screen::start();
    // SetUp() ends with the bar running, so it is already filling when the tray begins to slide
    // in.
    SetUp();
    trayIn(world().service<TransitionManager>(), clickWall, trayGO, TrayMove::SlideFromBelow);
}

void ScreenLootGame::SetUp() {
    numTries = 1;
    isRunning = false;
    showingResult_ = false;
    // Read before ShowResult() first moves the prompt to {0, 0}; later results with missed tiers
    // put it back here.
    endPromptInitialPosition = lootAnchored(EndPromptTop);
    // This width is the spacing of the result icons, so a template without a measurable image
    // needs the fallback, or all icons would sit on one spot.
    rewardImageSize = CollectRewardObject ? lootFirstImageWidth(CollectRewardObject->root) : 0;
    if (rewardImageSize <= 0) rewardImageSize = kLootIconFallbackWidth;
    collectedRewards.clear();
    missedRewards.clear();
    if (rewards.size() != Thresholds.size())
        eng::Log::error("[ScreenLootGame] " + std::to_string(rewards.size()) + " rewards and " +
                        std::to_string(Thresholds.size()) +
                        " thresholds: only the tiers both have are played");
    // TierAchieved() stops at the first threshold above the fill: with {0.5, 0.3} a fill of 0.4
    // would count no tier. Only the thresholds are sorted; the rewards keep their order, so the
    // first reward goes with the lowest threshold.
    if (!std::is_sorted(Thresholds.begin(), Thresholds.end())) {
        eng::Log::error("[ScreenLootGame] The thresholds do not ascend; they are sorted");
        std::sort(Thresholds.begin(), Thresholds.end());
    }
    if (speedMultiplier < 0) {
        eng::Log::error("[ScreenLootGame] A negative bar speed runs the bar at 0");
        speedMultiplier = 0;
    }
    // Owned items are swapped for DefaultReward here, once, so the markers, the pay-out and the
    // result icons all work from the same list.
    thisRunRewards.assign(rewards.size(), RewardData{});
    for (std::size_t i = 0; i < rewards.size(); ++i)
        thisRunRewards[i].Initialize(lootOwnsItem(rewards[i]) ? DefaultReward : rewards[i]);

    tierPictures_.clear();
    const eng::RectTransform* bar = fillbar ? fillbar->gameObject().rectTransform() : nullptr;
    const eng::Vec2 barAt = bar ? bar->anchoredPosition() : eng::Vec2{0, 0};
    const float barWidth = bar ? bar->rect().width : 0;
    for (int i = 0; i < TierCount(); ++i) {
        const RewardData& reward = thisRunRewards[static_cast<std::size_t>(i)];
        eng::GameObject* marker =
            RewardTierObject && RewardTransform
                ? eng::instantiate(world(), *RewardTierObject, RewardTransform)
                : nullptr;
        if (!marker) {
            // The null entry keeps the index in tierPictures_ equal to the tier, which the tinting
            // in OnClickTryAgain() relies on.
            tierPictures_.push_back(nullptr);
            continue;
        }
        marker->setName("Tier" + std::to_string(i));
        const std::vector<eng::Image*> images = marker->getComponentsInChildren<eng::Image>(true);
        // The reward's picture goes on the second image found in the marker; with fewer than two,
        // the tier has no picture to set or tint.
        eng::Image* picture = images.size() > 1 ? images[1] : nullptr;
        if (picture) picture->setSprite(reward.Image);
        tierPictures_.push_back(picture);
        if (auto* amount = marker->getComponentInChildren<eng::Label>(true))
            amount->setText(lootAmountText(reward));
        const float threshold = Thresholds[static_cast<std::size_t>(i)];
        // Measured from the middle of the bar: on a bar 400 wide, threshold 0.75 sits 100 to the
        // right of the bar's x, 0.5 on it and 0.25 100 to the left.
        lootPlace(marker, {barAt.x + (threshold - 0.5f) * barWidth, barAt.y});
    }
    pctFilled = 0;
    // The first run has no floor, so a wrap may fall back to the bottom of the bar.
    basePct = 0;
    if (fillbar) fillbar->setFillAmount(pctFilled);
    lootShow(EndPrompt, false);
    lootShow(RunPanel, true);
    isRunning = true;
}

void ScreenLootGame::update() {
    // Once stopped, the fill stays as it is and serves as the run's result.
    if (!isRunning) return;
    pctFilled = lootgame::StepFill(pctFilled, basePct, speedMultiplier, world().time().deltaTime);
    if (fillbar) fillbar->setFillAmount(pctFilled);
}

int ScreenLootGame::GetTierAchieved() const {
    const int tiers = lootgame::TierAchieved(pctFilled, Thresholds);
    // There may be more thresholds than rewards, so the count is cut to the tiers that have both.
    return std::min(tiers, TierCount());
}

void ScreenLootGame::StopLootGame() {
    isRunning = false;
}

void ScreenLootGame::DoClickStopBar() {
    // One pay-out per run: a second click before the retry changes nothing.
    if (!isRunning || closing_) return;
    PlayButtonClickSFX();
    StopLootGame();
    const int tier = GetTierAchieved();
    eng::Log::info("[ScreenLootGame] Stopped at " + std::to_string(pctFilled) + ": " +
                   std::to_string(tier) + " of " + std::to_string(TierCount()) + " tiers, try " +
                   std::to_string(numTries));
    Database* database = world().service<Database>();
    // The tier is a count, not an index: a fill of 0.6 on thresholds 0.25, 0.5 and 0.75 gives 2
    // and pays rewards 0 and 1. A count of 0 pays nothing, but the result is still shown.
    for (int i = 0; i < tier; ++i)
        thisRunRewards[static_cast<std::size_t>(i)].DoAward(database);
    ShowResult(tier);
}

void ScreenLootGame::ShowResult(int tier) {
    showingResult_ = true;
    lootShow(RunPanel, false);
    lootShow(EndPrompt, true);
    lootShow(EndPromptBottom, false);
    // With every tier reached the top part stands alone at {0, 0} and the retry part stays hidden;
    // otherwise the block below moves it back to make the pair.
    lootPlace(EndPromptTop, {0, 0});
    collectedRewards = GetRewardObjectList(tier, true);
    if (tier < TierCount()) {
        missedRewards = GetRewardObjectList(tier, false);
        lootPlace(EndPromptTop, endPromptInitialPosition);
        lootShow(EndPromptBottom, true);
        if (TryAgainCostText)
            TryAgainCostText->setText(
                std::to_string(lootgame::TryAgainPrice(numTries, TryAgainCostMultiplier)));
    }
    // When nothing was missed, missedRewards is empty here, since SetUp() and each retry clear it.
    for (auto* row : {&collectedRewards, &missedRewards}) {
        const int n = static_cast<int>(row->size());
        for (int k = 0; k < n; ++k)
            lootPlace((*row)[static_cast<std::size_t>(k)],
                      {lootgame::RowIconX(k, n, rewardImageSize), 0});
    }
}

std::vector<eng::GameObject*> ScreenLootGame::GetRewardObjectList(int tier, bool collected) {
    std::vector<eng::GameObject*> objects;
    eng::GameObject* parent = collected ? EndPromptTop : EndPromptBottom;
    if (!CollectRewardObject || !parent) return objects;
    // The two ranges split the tiers at `tier`: with 2 of 3 reached, [0, 2) was won and [2, 3)
    // missed. Each range is merged by itself, so coins won and coins missed keep separate icons.
    const std::vector<lootgame::RowIcon> icons =
        collected ? lootgame::RowIcons(thisRunRewards, 0, tier)
                  : lootgame::RowIcons(thisRunRewards, tier, TierCount());
    for (const lootgame::RowIcon& icon : icons) {
        eng::GameObject* object = eng::instantiate(world(), *CollectRewardObject, parent);
        // A failed icon is left out of the list, and as the row is spaced by the list's size, it
        // leaves no gap.
        if (!object) continue;
        if (auto* picture = object->getComponentInChildren<eng::Image>(true))
            picture->setSprite(icon.image);
        if (auto* amount = object->getComponentInChildren<eng::Label>(true))
            amount->setText(icon.currency ? std::to_string(icon.amount) : std::string());
        // front() is valid because RowIcons() creates each icon with the index of its first
        // reward.
        eng::Log::info("[ScreenLootGame] Reward icon " + icon.image + " for reward " +
                       std::to_string(icon.rewards.front()));
        objects.push_back(object);
    }
    return objects;
}

void ScreenLootGame::OnClickTryAgain() {
    if (!showingResult_ || isRunning || closing_) return;
    const int tier = GetTierAchieved();
    if (tier >= TierCount()) return;  // nothing left to win
    // numTries has not been raised yet, so this is the same price that ShowResult() put on the
    // button.
    const int price = lootgame::TryAgainPrice(numTries, TryAgainCostMultiplier);
    Save::PlayerData* player = Database::PlayerData();
    if (!player || player->Diamonds() < price) {
        // The result stays up and no state has changed, so the player can click again once there
        // are enough diamonds.
        ConstantsEvent::dispatchFlow(FLOW::PROMPT_NOT_ENOUGH_DIAMONDS_OPEN);
        return;
    }
    PlayButtonClickSFX();
    player->SpendDiamonds(price, kSpendReason);
    // The charge is saved before the new run starts.
    if (Database* database = world().service<Database>()) database->Save(false);
    showingResult_ = false;
    lootShow(EndPrompt, false);
    lootShow(EndPromptBottom, false);
    for (int i = 0; i < tier && i < static_cast<int>(tierPictures_.size()); ++i)
        if (eng::Image* picture = tierPictures_[static_cast<std::size_t>(i)])
            picture->setColor(kReachedTierTint);
    // The tier had to be read before this line overwrites the fill it comes from. With thresholds
    // 0.25, 0.5 and 0.75, a stop at 0.6 restarts at 0.5, and as basePct is the floor for wrapping,
    // an overshoot to 0.07 also lands on 0.5.
    pctFilled = lootgame::RestartFill(tier, Thresholds);
    basePct = pctFilled;
    ++numTries;
    // The next ShowResult() assigns new lists, so the old icons must go now, while there are still
    // pointers to them.
    DestroyIcons(collectedRewards);
    DestroyIcons(missedRewards);
    if (fillbar) fillbar->setFillAmount(pctFilled);
    lootShow(RunPanel, true);
    isRunning = true;
}

void ScreenLootGame::DestroyIcons(std::vector<eng::GameObject*>& icons) {
    for (eng::GameObject* icon : icons)
        if (icon) world().destroy(icon);
    // Emptied at once, so no pointer to a destroyed icon is left to be placed or destroyed again.
    icons.clear();
}

void ScreenLootGame::OnClickClose() {
    if (closing_) return;
    pw::Screen::OnClickClose();
    basePct = 0;
    numTries = 0;
    ConstantsEvent::dispatchFlow(FLOW::LOOT_GAME_CLOSE);
}

void ScreenLootGame::Close() {
    // Set first, as the screen lives on while the tray slides out; from here the stop, retry and
    // close clicks are ignored.
    closing_ = true;
    StopLootGame();
    // The screen may be gone before the slide ends, so the callback holds a Ref and checks it
    // instead of using `this`.
    eng::Ref<ScreenLootGame> self(this);
    trayOut(world().service<TransitionManager>(), clickWall, trayGO, TrayMove::SlideFromBelow,
            [self] {
                // The base class is named explicitly: a plain Close() would call this override
                // again and start another slide instead of closing.
                if (ScreenLootGame* screen = self.get()) screen->pw::Screen::Close();
            });
}

void ScreenLootGame::registerType() {
    pw::ScreenTypes::add<ScreenLootGame>("ScreenLootGame", [](ScreenLootGame& s,
                                                              const nlohmann::json& f,
                                                              eng::TemplateContext& ctx) {
        bindRef(ctx, f, "clickWall", s.clickWall);
        bindRef(ctx, f, "tray", s.trayGO);
        bindRef(ctx, f, "endPrompt", s.EndPrompt);
        bindRef(ctx, f, "endPromptTop", s.EndPromptTop);
        bindRef(ctx, f, "endPromptBottom", s.EndPromptBottom);
        bindRef(ctx, f, "runPanel", s.RunPanel);
        bindRef(ctx, f, "tryAgainCostText", s.TryAgainCostText);
        bindRef(ctx, f, "rewardTransform", s.RewardTransform);
        bindRef(ctx, f, "fillbar", s.fillbar);
        // The current value is passed as the fallback, so a template without the key keeps the
        // member's default.
        s.TryAgainCostMultiplier =
            eng::jsonInt(f, "tryAgainCostMultiplier", s.TryAgainCostMultiplier);
        s.speedMultiplier = eng::jsonFloat(f, "speedMultiplier", s.speedMultiplier);
        // The lists are taken as they come; SetUp() later compares their sizes and sorts the
        // thresholds.
        lootReadList(f, "rewards", s.rewards);
        lootReadList(f, "thresholds", s.Thresholds);
        if (const auto it = f.find("defaultReward"); it != f.end()) {
            if (auto parsed = eng::fromJsonValue<RewardData>(*it))
                s.DefaultReward = *parsed.value;
            else
                eng::Log::error("[ScreenLootGame] The template's defaultReward cannot be read: " +
                                parsed.error);
        }
        s.CollectRewardObject = lootInlineTemplate(f, "collectRewardObject");
        s.RewardTierObject = lootInlineTemplate(f, "rewardTierObject");
        // The handlers outlive this call, so they copy a pointer to the screen rather than capture
        // the parameter `s`.
        ScreenLootGame* self = &s;
        wireClick(ctx, f, "stopButton", [self] { self->DoClickStopBar(); });
        wireClick(ctx, f, "tryAgainButton", [self] { self->OnClickTryAgain(); });
        wireClick(ctx, f, "closeButton", [self] { self->OnClickClose(); });
    });
}

}  // namespace app
