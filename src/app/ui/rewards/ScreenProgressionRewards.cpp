/*
 * Presents queued progression rewards one per screen and pays each as it is shown. InitRewards()
 * appends to two parallel queues; start() takes the pair at the head and present() fills in
 * picture and text, then has GrantEntry() pay and save before any sound or effect plays. Close()
 * drops the head and either raises the open flow for the next entry or releases the hub's next
 * popup. If the application quits first, the entries still waiting are paid without being shown.
 */
#include "app/ui/ScreenProgressionRewards.h"

#include <algorithm>
#include <cctype>
#include <string>

#include <nlohmann/json.hpp>

#include "app/common/ConstantsApp.h"
#include "app/common/ConstantsEvent.h"
#include "app/common/I18n.h"
#include "app/common/TransitionManager.h"
#include "app/data/Database.h"
#include "app/data/FoodmojiData.h"
#include "app/data/OutfitData.h"
#include "app/data/RecipeData.h"
#include "app/data/RewardGrants.h"
#include "app/data/SinglePlayerCityData.h"
#include "app/data/TruckData.h"
#include "app/data/WorldData.h"
#include "app/data/save/InventoryData.h"
#include "app/data/save/KingdomSaveData.h"
#include "app/data/save/PlayerData.h"
#include "app/data/save/SinglePlayerCitySaveData.h"
#include "app/data/save/SinglePlayerData.h"
#include "app/ui/HubPopups.h"
#include "app/ui/OptionalParts.h"
#include "app/ui/ScreenRigs.h"
#include "app/ui/TemplateRefs.h"
#include "engine/d2/particle_system.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/skeleton/animation_state.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/transform.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/world.h"
#include "pw/screens/ScreenTemplate.h"

namespace app {

namespace {

// The flights start over the reward and end on the currency bar's coin and
// diamond counters, 85 units below the top.
constexpr eng::Vec2 kRevealCoinStart{-19, 200};
constexpr eng::Vec2 kRevealDiamondStart{-18, 190};
constexpr float kRevealCoinEndX = -70;
constexpr float kRevealDiamondEndX = 190;
constexpr float kRevealBarBelowTop = 85;
constexpr const char* kRevealUnlockAnimation = "reward_unlocked";

std::string revealUpper(std::string text) {
    for (char& c : text)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

KingdomSaveData* revealCurrentKingdom() {
    Save::PlayerData* player = Database::PlayerData();
    return player ? player->GetKingdom() : nullptr;
}

// The current kingdom's leaderboard tiers decide whether a truck comes
// owned (five tiers and more) or only available to buy.
bool revealTruckComesOwned() {
    const KingdomSaveData* kingdom = revealCurrentKingdom();
    // Without a current kingdom the truck counts as available to buy, not owned.
    return kingdom && kingdom->RewardTier() >= 5;
}

// Logs why an item reward pays nothing.
bool revealUnknown(REWARD_TYPE type, int id) {
    eng::Log::warning("[ScreenProgressionRewards] No " + rewardTypeName(type) + " with id " +
                      std::to_string(id) + ": nothing granted");
    // Returned so that a caller can log and fail in a single statement.
    return false;
}

// Pays the four kinds that live in the inventory. Each case looks its ID up in the kind's own
// table first, so an unknown ID is logged and leaves the inventory as it was. Other kinds give
// false without a log entry.
bool revealGrantItem(REWARD_TYPE type, int id) {
    InventoryData* inventory = Database::InventoryData();
    if (!inventory) return false;
    switch (type) {
        case REWARD_TYPE::TRUCK: {
            const TruckData* truck = Database::Trucks().get(id);
            if (!truck) return revealUnknown(type, id);
            if (revealTruckComesOwned()) {
                inventory->GetTruckData(id).setOwned(true);
                // The default recipe comes with an owned truck only if the recipe table knows it;
                // the truck is granted either way.
                if (Database::Recipes().get(truck->DefaultRecipeID())) {
                    RecipeSaveData& recipe = inventory->GetRecipeData(truck->DefaultRecipeID());
                    recipe.setOwned(true);
                    recipe.setUnlocked(true);
                }
            }
            // Set in both cases: at five tiers the truck is owned and unlocked, below that it is
            // only unlocked and waits to be bought.
            inventory->GetTruckData(id).setUnlocked(true);
            return true;
        }
        case REWARD_TYPE::OUTFIT:
            if (!Database::Outfits().get(id)) return revealUnknown(type, id);
            inventory->GetOutfitData(id).setUnlocked(true);
            inventory->GetOutfitData(id).setOwned(true);
            return true;
        case REWARD_TYPE::FOODMOJI:
            if (!Database::Foodmojis().get(id)) return revealUnknown(type, id);
            inventory->GetFoodmojiData(id).setUnlocked(true);
            inventory->GetFoodmojiData(id).setOwned(true);
            return true;
        case REWARD_TYPE::RECIPE:
            if (!Database::Recipes().get(id)) return revealUnknown(type, id);
            inventory->GetRecipeData(id).setUnlocked(true);
            inventory->GetRecipeData(id).setOwned(true);
            return true;
        default:
            return false;
    }
}

const char* revealSound(REWARD_TYPE type) {
    switch (type) {
        case REWARD_TYPE::TRUCK:
            return "sfxUITruckUnlock";
        case REWARD_TYPE::OUTFIT:
            return "sfxUIOutfitUnlock";
        case REWARD_TYPE::RECIPE:
            return "sfxUIRecipeUnlock";
        // Foodmojis, currencies, kingdoms, cities and the other kinds share this clip.
        default:
            return "sfxUITruckHarvest";
    }
}

// The tables hold different record types, but all are read here through ManifestData for their
// name. An unknown ID, or a kind without a table such as coins, gives an empty name.
std::string revealName(REWARD_TYPE type, int id) {
    const ManifestData* record = nullptr;
    switch (type) {
        case REWARD_TYPE::TRUCK:
            record = Database::Trucks().get(id);
            break;
        case REWARD_TYPE::OUTFIT:
            record = Database::Outfits().get(id);
            break;
        case REWARD_TYPE::FOODMOJI:
            record = Database::Foodmojis().get(id);
            break;
        case REWARD_TYPE::RECIPE:
            record = Database::Recipes().get(id);
            break;
        case REWARD_TYPE::KINGDOM:
            record = Database::Kingdoms().get(id);
            break;
        case REWARD_TYPE::CITY:
            record = Database::Cities().get(id);
            break;
        default:
            break;
    }
    return record ? record->Name() : std::string();
}

// Reads a list of strings from the template; a missing key or a value that is not an array gives
// an empty list. An element that is not a string becomes an empty one instead of being dropped,
// because the lists are read by index and the later entries would otherwise shift.
std::vector<std::string> revealStrings(const nlohmann::json& f, const char* key) {
    std::vector<std::string> out;
    if (const auto it = f.find(key); it != f.end() && it->is_array())
        for (const nlohmann::json& v : *it)
            out.push_back(v.is_string() ? v.get<std::string>() : std::string());
    return out;
}

}  // namespace

// The two queues must grow together, as entry i of one belongs to entry i of the other. There is a
// single progressionType for all of them, set by the latest call.
void ScreenProgressionRewards::InitRewards(REWARD_TYPE type, const std::vector<int>& values,
                                           PROGRESSION_TYPE kind) {
    rewardType.push_back(type);
    rewardValues.push_back(values);
    progressionType = kind;
}

// Guards the unchecked values[0] and values[1] reads in GrantEntry() and present(). A kingdom
// entry {3} is refused, while {3, 500} passes and pays 500 coins; a seasoning needs its type and
// its amount. Sauce passes even when empty, so its readers test for that themselves.
bool ScreenProgressionRewards::HasValues(REWARD_TYPE type, const std::vector<int>& values) {
    switch (type) {
        case REWARD_TYPE::KINGDOM:
        case REWARD_TYPE::SEASONING:
            return values.size() >= 2;
        case REWARD_TYPE::SAUCE:
            return true;
        default:
            return !values.empty();
    }
}

// The single place where a reward is paid, used both by the reveal and at quit. It does not touch
// the queue, so a second call with the same entry pays again: the callers must see to it that each
// entry comes here once. Without a player record or with too few values it returns false before
// paying or saving.
bool ScreenProgressionRewards::GrantEntry(REWARD_TYPE type, const std::vector<int>& values,
                                          Database* database) {
    Save::PlayerData* player = Database::PlayerData();
    if (!player) {
        eng::Log::error("[ScreenProgressionRewards] No player record: the reward is not paid");
        return false;
    }
    if (!HasValues(type, values)) {
        eng::Log::warning("[ScreenProgressionRewards] A " + rewardTypeName(type) + " reward with " +
                          std::to_string(values.size()) + " values cannot be paid");
        return false;
    }
    bool granted = true;
    switch (type) {
        case REWARD_TYPE::COIN:
            // A negative amount counts as 0, here and in the other currency cases, so a reward
            // cannot reduce what the player has.
            player->setCoins(AddClamped(player->Coins(), std::max(values[0], 0)));
            break;
        case REWARD_TYPE::DIAMOND:
            player->EarnDiamonds(std::max(values[0], 0));
            break;
        case REWARD_TYPE::KINGDOM:
            // The kingdom unlocks by its stars; the reward is its coins.
            player->setCoins(AddClamped(player->Coins(), std::max(values[1], 0)));
            break;
        case REWARD_TYPE::CITY:
            if (!Database::Cities().get(values[0])) {
                granted = revealUnknown(type, values[0]);
                break;
            }
            granted = GrantCity(values[0]);
            break;
        case REWARD_TYPE::SEASONING: {
            const auto seasoning = static_cast<SeasoningTileType>(values[0]);
            // The cast above accepts any number, so the result is checked: a value without a name,
            // or None, is logged and pays nothing.
            if (GetSeasoningName(seasoning).empty() || seasoning == SeasoningTileType::None) {
                granted = revealUnknown(type, values[0]);
                break;
            }
            granted = GrantSeasonings(seasoning, std::max(values[1], 0));
            break;
        }
        case REWARD_TYPE::SAUCE:
            // A sauce coupon pays its sauce: a reward shown must not be empty.
            if (!values.empty())
                player->setSauce(AddClamped(player->Sauce(), std::max(values[0], 0)));
            break;
        case REWARD_TYPE::TRUCK:
        case REWARD_TYPE::OUTFIT:
        case REWARD_TYPE::FOODMOJI:
        case REWARD_TYPE::RECIPE:
            granted = revealGrantItem(type, values[0]);
            break;
        default:
            eng::Log::warning("[ScreenProgressionRewards] A reward of kind " +
                              std::to_string(static_cast<int>(type)) + " cannot be paid");
            granted = false;
            break;
    }
    // Saved entry by entry, so a reward is handed to the database before its effects start and
    // before the next one is paid.
    if (database) database->Save(false);
    return granted;
}

const char* ScreenProgressionRewards::HeaderKey(PROGRESSION_TYPE kind) {
    switch (kind) {
        case PROGRESSION_TYPE::MILESTONE_REWARD:
            return "progreward_title_milestone";
        case PROGRESSION_TYPE::OFFER_REWARD:
            return "progreward_title_offer_reward";
    }
    // For a kind outside the two above; start() then leaves the header text as the template set
    // it.
    return nullptr;
}

void ScreenProgressionRewards::awake() {
    TrayPrompt::awake();
    // Stays hidden unless showUnlock() brings it up, which happens for kingdoms and cities only.
    if (unlockAnimation) unlockAnimation->gameObject().setActive(false);
    lockInput = false;
}

// Brings the trays in and presents the head of the queue. When there is nothing that can be
// presented, it raises the close flow itself instead of leaving an empty reveal open.
void ScreenProgressionRewards::start() {
    TrayPrompt::start();
    // The bottom tray is this screen's own part, which TrayPrompt::start() does not move, so it
    // gets its own transition.
    if (TransitionManager* transitions = world().service<TransitionManager>())
        if (trayBottomGO)
            transitions->TransitionScreenIntoViewFromDirection(trayBottomGO, TransitionDir::Down,
                                                               nullptr, true);
    if (const char* key = HeaderKey(progressionType); headerText && key)
        headerText->setText(I18n::GetString(key));
    // Hidden for every kind first; the kingdom case in present() turns it back on when it has a
    // sprite for it.
    show(worldHeaderImage ? &worldHeaderImage->gameObject() : nullptr, false);
    if (rewardType.empty() || rewardValues.empty()) {
        eng::Log::warning("[ScreenProgressionRewards] Opened with no reward queued; closing");
        // Set before the flow goes out, so a tap during the closing cannot raise it a second time.
        closing_ = true;
        ConstantsEvent::dispatchFlow(FLOW::PROGRESSION_REWARDS_CLOSE);
        return;
    }
    const REWARD_TYPE type = rewardType.front();
    // A copy, so the values stay valid for the whole reveal even if the queue changes meanwhile.
    const std::vector<int> values = rewardValues.front();
    // An entry too short to read must not reach present(). It leaves through the normal close
    // flow, so that Close() removes it and the queue moves on.
    if (!HasValues(type, values)) {
        eng::Log::warning("[ScreenProgressionRewards] A " + rewardTypeName(type) + " reward with " +
                          std::to_string(values.size()) + " values is skipped");
        closing_ = true;
        ConstantsEvent::dispatchFlow(FLOW::PROGRESSION_REWARDS_CLOSE);
        return;
    }
    present(type, values);
}

// Works in three steps: choose icon and text by kind, put them on the screen, then pay and play
// the effects. The caller must have checked HasValues(), because the cases index values directly.
void ScreenProgressionRewards::present(REWARD_TYPE type, const std::vector<int>& values) {
    // Raised before the payment below, so that onApplicationQuit() leaves the head out and does
    // not pay it again.
    presented_ = true;
    std::string icon, text;
    bool iconsShown = true;
    switch (type) {
        case REWARD_TYPE::COIN:
            icon = coinIcon;
            text = I18n::GetStringFormat("progreward_coins_earned", values[0]);
            break;
        case REWARD_TYPE::DIAMOND:
            icon = diamondIcon;
            text = I18n::GetStringFormat("progreward_diamonds_earned", values[0]);
            break;
        case REWARD_TYPE::TRUCK:
            // An unknown ID leaves the icon empty, which hides the pictures further down; the
            // grant then logs it and pays nothing.
            if (const TruckData* truck = Database::Trucks().get(values[0]))
                icon = truck->GetSprite(1);
            // Uses the same tier test as the grant, and runs before it, so the wording matches
            // what the player is about to get.
            text = I18n::GetStringFormat(
                revealTruckComesOwned() ? "progreward_truck_added" : "progreward_truck_available",
                revealUpper(revealName(type, values[0])));
            break;
        case REWARD_TYPE::OUTFIT:
            if (const OutfitData* outfit = Database::Outfits().get(values[0]))
                icon = outfit->OutfitSprite();
            text = I18n::GetStringFormat("progreward_outfit_added",
                                         revealUpper(revealName(type, values[0])));
            break;
        case REWARD_TYPE::FOODMOJI:
            if (const FoodmojiData* emote = Database::Foodmojis().get(values[0]))
                icon = emote->GetSprite(FoodmojiType::Silly);
            text = I18n::GetStringFormat("progreward_foodmoji_added",
                                         revealUpper(revealName(type, values[0])));
            break;
        case REWARD_TYPE::RECIPE:
            if (const RecipeData* recipe = Database::Recipes().get(values[0]))
                icon = recipe->GetSprite(1);
            text = I18n::GetStringFormat("progreward_recipe_available",
                                         revealUpper(revealName(type, values[0])));
            break;
        case REWARD_TYPE::KINGDOM: {
            iconsShown = false;
            // A negative ID is raised to 0 before the unsigned cast and takes the first sprite. An
            // ID at or past the end of the list leaves the header hidden.
            const std::size_t index = static_cast<std::size_t>(std::max(values[0], 0));
            if (worldHeaderImage && index < worldHeaderSprites.size()) {
                worldHeaderImage->setSprite(worldHeaderSprites[index]);
                worldHeaderImage->gameObject().setActive(true);
            }
            // Kept in its stored case for the analytics; only the text on the screen is
            // upper-cased.
            const std::string name = revealName(type, values[0]);
            text = I18n::GetStringFormat("progreward_kingdom_unlocked", revealUpper(name));
            showUnlock(95);
            ConstantsApp::LogAnalyticsEvent(
                "leaderboard", "KingdomUnlocked",
                {platform::AnalyticsParameter::text("kingdom_name", name)});
            ConstantsApp::SendAttributionEvent("af_level_achieved", {{"af_level", name}});
            break;
        }
        case REWARD_TYPE::CITY: {
            iconsShown = false;
            const std::string name = revealName(type, values[0]);
            text = I18n::GetStringFormat("progreward_kingdom_unlocked", revealUpper(name));
            showUnlock(125);
            ConstantsApp::LogAnalyticsEvent(
                "singleplayer", "CityUnlocked",
                {platform::AnalyticsParameter::text("city_name", name)});
            break;
        }
        case REWARD_TYPE::SEASONING: {
            // The seasoning's number doubles as its index into the icon list; beyond the list the
            // icon stays empty and no picture is shown.
            const std::size_t index = static_cast<std::size_t>(std::max(values[0], 0));
            if (index < seasoningIcons.size()) icon = seasoningIcons[index];
            text = I18n::GetStringFormat("progreward_earned_seasoning", values[1]);
            break;
        }
        case REWARD_TYPE::SAUCE:
            icon = sauceIcon;
            if (!values.empty()) text = I18n::GetStringFormat("progreward_sauce_earned", values[0]);
            break;
        default:
            // An unknown kind shows neither picture nor text, and GrantEntry() below logs and
            // refuses it.
            iconsShown = false;
            break;
    }
    for (eng::Image* image : rewardIcons) {
        if (!image) continue;
        // With no icon chosen the pictures are switched off, so they cannot show the sprite left
        // from the template.
        image->gameObject().setActive(iconsShown && !icon.empty());
        if (!icon.empty()) image->setSprite(icon);
    }
    if (!rewardsText.empty() && rewardsText[0]) rewardsText[0]->setText(text);

    // Paid now, whatever happens to the screen or the process afterwards.
    const bool granted = GrantEntry(type, values, world().service<Database>());
    // Nothing was paid, so no sound or flying icon may suggest otherwise. Input is not locked at
    // this point, so the player can still close the screen.
    if (!granted) return;
    std::string shown;
    for (int v : values)
        shown += " " + std::to_string(v);
    eng::Log::info("[ScreenProgressionRewards] Shown and granted: " + rewardTypeName(type) + shown +
                   " at frame " + std::to_string(world().time().frameCount));
    playClip(revealSound(type));
    // Particle system 0 belongs to coins, 1 to diamonds and 2 to the other kinds. Only coins and
    // diamonds also send icons to the currency bar; sauce gets the sound alone.
    if (type == REWARD_TYPE::COIN || type == REWARD_TYPE::DIAMOND) {
        burst(type == REWARD_TYPE::COIN ? 0 : 1);
        SpawnEffect(type == REWARD_TYPE::DIAMOND);
    } else if (type != REWARD_TYPE::SAUCE) {
        burst(2);
    }
}

// Shared by the kingdom and city reveals: moves the reward text to the height given, leaving its x
// alone, and plays the unlock animation once. A missing animation part still gets the text moved.
void ScreenProgressionRewards::showUnlock(float textHeight) {
    if (!rewardsText.empty() && rewardsText[0])
        if (eng::RectTransform* rect = rewardsText[0]->gameObject().rectTransform())
            rect->setAnchoredPosition({rect->anchoredPosition().x, textHeight});
    if (!unlockAnimation) return;
    unlockAnimation->gameObject().setActive(true);
    // The rig is loaded here, on first need, and only if the template names one and the part has
    // no skeleton yet. If loading fails, valid() stays false and the animation is skipped.
    if (!unlockRig.empty() && !unlockAnimation->valid())
        if (auto rig = ScreenPackageRig(world(), ID(), unlockRig))
            unlockAnimation->setSkeletonData(rig);
    if (unlockAnimation->valid())
        unlockAnimation->state().setAnimation(0, kRevealUnlockAnimation, false);
}

// Hides the burst object inherited from TrayPrompt: inside this class the name means this method.
// The argument must be 0, 1 or 2, the slots that registerType() fills.
void ScreenProgressionRewards::burst(int effect) {
    if (eng::ParticleSystem* particles = rewardParticleSystems[static_cast<std::size_t>(effect)]) {
        particles->stop(true);
        particles->emit(24);
    }
}

// Sends kFlyers copies of the currency icon from the reward to the counter in the bar, shrinking
// on the way. This is decoration only; no flyer changes the balance.
void ScreenProgressionRewards::SpawnEffect(bool diamonds) {
    float top = 960;
    // Positions are taken from the middle of the screen, so the top edge is half its height: a
    // height of 2400 gives 1200, and the flight ends at y = 1115. Without a usable height the 960
    // above stands.
    if (const eng::RectTransform* own = gameObject().rectTransform())
        if (own->rect().height > 0) top = own->rect().height / 2;
    const eng::Vec2 from = diamonds ? kRevealDiamondStart : kRevealCoinStart;
    const eng::Vec2 to{diamonds ? kRevealDiamondEndX : kRevealCoinEndX, top - kRevealBarBelowTop};
    const eng::Vec2 fromSize = diamonds ? eng::Vec2{100, 100} : eng::Vec2{150, 150};
    const eng::Vec2 toSize = diamonds ? eng::Vec2{75, 75} : eng::Vec2{100, 100};
    // Holds OnClickClose() back until the first icon has landed.
    lockInput = true;
    for (int k = 0; k < kFlyers; ++k) {
        eng::GameObject* flyer = world().createUIObject("RewardFlyer", &gameObject());
        auto* image = flyer->addComponent<eng::Image>();
        image->setSprite(diamonds ? diamondIcon : coinIcon);
        // Otherwise the icons could catch taps meant for the button beneath them.
        image->setRaycastTarget(false);
        if (eng::RectTransform* rect = flyer->rectTransform()) {
            rect->setSizeDelta(fromSize);
            rect->setAnchoredPosition(from);
        }
        ++flyers_;
        // The reward is already paid: the first to land only frees the button.
        const bool first = k == 0;
        // Flyer k waits k times kFlightStagger and all fly equally long, so number 0 lands first
        // and is the one that unlocks the input.
        startRoutine(TransitionManager::FlyToBar(flyer, from, to, fromSize, toSize,
                                                 kFlightStagger * static_cast<float>(k),
                                                 kFlightSeconds, [this, first] {
                                                     --flyers_;
                                                     if (first) lockInput = false;
                                                 }));
    }
}

void ScreenProgressionRewards::OnClickClose() {
    // A tap is dropped while the icons are on their way and once a close has begun, so the close
    // flow is raised once per screen.
    if (lockInput || closing_) return;
    closing_ = true;
    pw::Screen::OnClickClose();
    ConstantsEvent::dispatchFlow(FLOW::PROGRESSION_REWARDS_CLOSE);
}

void ScreenProgressionRewards::Close() {
    // Closing consumes the entry this screen presented (or skipped).
    if (!rewardType.empty()) rewardType.pop_front();
    // Both queues lose their head together to stay paired, and before the open flow below, so that
    // whatever opens next finds the following entry in front and not this one again.
    if (!rewardValues.empty()) rewardValues.pop_front();
    // The next popup waits for the queue's last entry: released earlier it
    // opened over the reveal of the next one.
    if (!rewardType.empty())
        ConstantsEvent::dispatchFlow(FLOW::PROGRESSION_REWARDS_OPEN);
    else
        HubPopups::MoveToNextFlow.raise();
    // TrayPrompt::Close() moves only the click wall and the main tray, so the bottom tray is sent
    // out here. No callback is passed, as the end of the main tray's motion is what closes the
    // screen.
    if (TransitionManager* transitions = world().service<TransitionManager>())
        if (trayBottomGO)
            transitions->TransitionScreenInDirection(trayBottomGO, TransitionDir::Down, nullptr,
                                                     true);
    TrayPrompt::Close();
}

void ScreenProgressionRewards::onApplicationQuit() {
    // The head is already paid when it was shown; the rest would be lost
    // with the process, so they are paid now.
    const std::size_t skip = presented_ ? 1 : 0;
    // The shorter length is used, so only complete pairs of kind and values are paid. With three
    // entries queued and the first on show, skip is 1 and count is 3: entries 1 and 2 are paid.
    const std::size_t count = std::min(rewardType.size(), rewardValues.size());
    if (count <= skip) return;
    eng::Log::info("[ScreenProgressionRewards] Quitting with " + std::to_string(count - skip) +
                   " rewards not shown: they are granted now");
    for (std::size_t i = skip; i < count; ++i)
        GrantEntry(rewardType[i], rewardValues[i], world().service<Database>());
    // The entries just paid are removed, so a second call finds no more than the head and pays
    // nothing twice.
    rewardType.erase(rewardType.begin() + static_cast<std::ptrdiff_t>(skip), rewardType.end());
    rewardValues.erase(rewardValues.begin() + static_cast<std::ptrdiff_t>(skip),
                       rewardValues.end());
}

void ScreenProgressionRewards::registerType() {
    pw::ScreenTypes::add<ScreenProgressionRewards>(
        "ScreenProgressionRewards",
        [](ScreenProgressionRewards& s, const nlohmann::json& f, eng::TemplateContext& ctx) {
            bindRef(ctx, f, "clickWall", s.clickWall);
            bindRef(ctx, f, "tray", s.trayGO);
            bindRef(ctx, f, "trayBottom", s.trayBottomGO);
            bindRef(ctx, f, "headerText", s.headerText);
            bindRef(ctx, f, "worldHeaderImage", s.worldHeaderImage);
            bindRef(ctx, f, "unlockAnimation", s.unlockAnimation);
            bindRef(ctx, f, "closeButton", s.closeButton);
            // Sized before the binding loops, which fill the elements in place and need them to
            // exist.
            s.rewardIcons.resize(4, nullptr);
            s.rewardsText.resize(2, nullptr);
            for (int i = 0; i < 4; ++i)
                bindRef(ctx, f, "rewardIcon" + std::to_string(i),
                        s.rewardIcons[static_cast<std::size_t>(i)]);
            for (int i = 0; i < 2; ++i)
                bindRef(ctx, f, "rewardsText" + std::to_string(i),
                        s.rewardsText[static_cast<std::size_t>(i)]);
            for (int i = 0; i < 3; ++i)
                bindRef(ctx, f, "rewardParticleSystem" + std::to_string(i),
                        s.rewardParticleSystems[static_cast<std::size_t>(i)]);
            // List positions matter: the first list is indexed by kingdom ID, the second by
            // seasoning type.
            s.worldHeaderSprites = revealStrings(f, "worldHeaderSprites");
            s.seasoningIcons = revealStrings(f, "seasoningIcons");
            // An absent or empty field keeps the icon name the class already has. The rig name
            // below has no such fallback: empty means no rig, which showUnlock() tests for.
            if (const std::string v = eng::jsonString(f, "coinIcon"); !v.empty()) s.coinIcon = v;
            if (const std::string v = eng::jsonString(f, "diamondIcon"); !v.empty())
                s.diamondIcon = v;
            if (const std::string v = eng::jsonString(f, "sauceIcon"); !v.empty()) s.sauceIcon = v;
            s.unlockRig = eng::jsonString(f, "unlockRig");
            auto* self = &s;
            wireClick(ctx, f, "closeButton", [self] { self->OnClickClose(); });
        });
}

}  // namespace app
