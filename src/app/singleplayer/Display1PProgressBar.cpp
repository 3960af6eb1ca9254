/*
 * Lays out a campaign city's milestone bar and pays what it shows as reached. UpdateCityBGAndInfo
 * places the markers and either sets the fill at once or arms an animation, which update() then
 * steps frame by frame: delay, fill, then one extra frame that calls CalculateShowCTA to grant.
 * The grant moves the city's saved reward tier, and the bubble text is worked out from that same
 * tier afterwards. Markers are made once and reused by later layouts, so each layout has to undo
 * what the previous one left on them.
 */
#include "app/singleplayer/Display1PProgressBar.h"

#include <cmath>

#include "app/common/ConstantsEvent.h"
#include "app/common/I18n.h"
#include "app/data/Database.h"
#include "app/data/SinglePlayerCityData.h"
#include "app/data/save/PlayerData.h"
#include "app/data/save/SinglePlayerCitySaveData.h"
#include "app/singleplayer/CityProgress.h"
#include "app/ui/ScreenProgressionRewards.h"
#include "app/ui/TemplateRefs.h"
#include "app/ui/widgets/CTABubble.h"
#include "engine/assets/component_registry.h"
#include "engine/assets/template.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/world.h"
#include "pw/scheduling/Timer.h"

namespace app {

namespace {

constexpr eng::Color kBarWhite{1, 1, 1, 1};
constexpr eng::Color kBarIconGone{0, 0, 0, 0};
constexpr eng::Color kBarPassedBack{1, 1, 1, 0.3f};

// Gives null for a missing marker, child or component, so a template without one of these parts
// still lays out with the rest.
eng::Image* barImage(eng::GameObject* marker, const char* child) {
    eng::GameObject* part = marker ? marker->findChild(child) : nullptr;
    return part ? part->getComponent<eng::Image>() : nullptr;
}

eng::Label* barLabel(eng::GameObject* marker) {
    eng::GameObject* part = marker ? marker->findChild("Label") : nullptr;
    return part ? part->getComponent<eng::Label>() : nullptr;
}

}  // namespace

// Without player data the current city counts as 0. With current city 3 and an offsetID of -1 the
// bar shows city 2.
int Display1PProgressBar::ShownCity() const {
    const Save::PlayerData* player = Database::PlayerData();
    return (player ? player->LunchBreakCityID() : 0) + offsetID;
}

// Outfits are looked up by city id in checkerSkins. An id outside that list falls back to "coin",
// as does any type without a case here, so the result is a usable skin name in each case.
std::string Display1PProgressBar::determineRewardSkin(REWARD_TYPE pType, int cityID) const {
    switch (pType) {
        case REWARD_TYPE::DIAMOND:
            return "diamond";
        case REWARD_TYPE::OUTFIT: {
            if (cityID < 0 || cityID >= static_cast<int>(checkerSkins.size())) return "coin";
            const std::string& skin = checkerSkins[static_cast<std::size_t>(cityID)];
            return skin == "vegas" ? "lasvegas" : skin;
        }
        case REWARD_TYPE::CITY:
            return "city";
        default:
            return "coin";
    }
}

std::string Display1PProgressBar::SkinSprite(const std::string& skin) {
    if (skin == "diamond") return "icons/icon_diamond";
    if (skin == "coin") return "icons/icon_coin";
    if (skin == "city") return "icons/icon_map";
    return "icons/icon_gift";  // a city's own outfit
}

// Needs index below kMaxTiers, as it indexes markers_ directly. A null record or a city with fewer
// rewards than thresholds still gets a marker, with an empty label and the icon its template came
// with.
void Display1PProgressBar::layMarker(int index, int city, float x, float y, bool passed) {
    const SinglePlayerCityData* record = Database::Cities().get(city);
    // A reference to the array entry, so the instance created below is stored in markers_ and
    // found again by the next layout.
    eng::GameObject*& slot = markers_[static_cast<std::size_t>(index)];
    const bool made = !slot;
    if (made) {
        if (!rewardObject || !rewards2) return;
        slot = eng::instantiate(world(), *rewardObject, rewards2);
        if (!slot) return;
        slot->setName(slot->name() + std::to_string(index));
    }
    eng::Image* icon = barImage(slot, "Icon");
    eng::Image* back = barImage(slot, "Back");
    eng::Label* label = barLabel(slot);
    // A reused marker that is now passed skips this block, since its icon and label are hidden
    // just below. Outfit and city rewards get an empty label because they carry no amount to
    // print.
    if (made || !passed) {
        const RewardData* reward = record && index < static_cast<int>(record->Rewards().size())
                                       ? &record->Rewards()[static_cast<std::size_t>(index)]
                                       : nullptr;
        if (icon && reward) icon->setSprite(SkinSprite(determineRewardSkin(reward->Type, city)));
        if (label)
            label->setText(reward && (reward->Type == REWARD_TYPE::COIN ||
                                      reward->Type == REWARD_TYPE::DIAMOND)
                               ? std::to_string(reward->ParsedNumCurrency())
                               : std::string());
        slot->rectTransform()->setAnchoredPosition({x, y});
    }
    // Passed markers keep a faint backing and lose icon and label. The other branch restores full
    // colour on a marker that an earlier layout may have dimmed; a freshly made one is left with
    // its template's colours.
    if (passed) {
        if (label) label->setAlpha(0);
        if (icon) icon->setColor(kBarIconGone);
        if (back) back->setColor(kBarPassedBack);
    } else if (!made) {
        if (label) label->setAlpha(1);
        if (icon) icon->setColor(kBarWhite);
        if (back) back->setColor(kBarWhite);
    }
}

void Display1PProgressBar::UpdateCityBGAndInfo(bool pAnimate) {
    const int city = ShownCity();
    const SinglePlayerCityData* record = Database::Cities().get(city);
    // Stands in for a city without a record, so that the loop below sees zero tiers and hides
    // every marker.
    const std::vector<int> none;
    const std::vector<int>& tiers = record ? record->RewardTiers() : none;
    const int followers = CityProgress::CurrentFollowers(city);
    const float last = tiers.empty() ? 0.0f : static_cast<float>(tiers.back());
    // Milestones beyond the fifth get no marker, yet they still set the bar's scale through the
    // last threshold and CalculateShowCTA still grants them.
    if (tiers.size() > static_cast<std::size_t>(kMaxTiers))
        eng::Log::error("[Display1PProgressBar] City " + std::to_string(city) + " has " +
                        std::to_string(tiers.size()) + " milestones; the bar shows " +
                        std::to_string(kMaxTiers));
    eng::RectTransform* fill =
        followerFillbar ? followerFillbar->gameObject().rectTransform() : nullptr;
    const eng::Vec2 at = fill ? fill->anchoredPosition() : eng::Vec2{};
    const float width = fill ? fill->rect().width : 0.0f;
    for (int i = 0; i < kMaxTiers; ++i) {
        // The check on last also guards the division below against a final threshold of zero.
        const bool used = i < static_cast<int>(tiers.size()) && last > 0;
        if (!used) {
            // Hidden rather than destroyed, so a later layout with more milestones can show the
            // same marker again.
            if (markers_[static_cast<std::size_t>(i)])
                markers_[static_cast<std::size_t>(i)]->setActive(false);
            continue;
        }
        const float tier = static_cast<float>(tiers[static_cast<std::size_t>(i)]);
        // The last threshold spans the full width, and the bar's position is taken as its centre.
        // With thresholds 5, 10 and 20, a width of 400 and at.x of 0, the markers land at -100, 0
        // and 200.
        const float x = at.x + (tier / last - 0.5f) * width;
        layMarker(i, city, x, at.y, followers >= tiers[static_cast<std::size_t>(i)]);
        // The slot can still be empty here, when there is no marker template or parent to build
        // from.
        if (markers_[static_cast<std::size_t>(i)])
            markers_[static_cast<std::size_t>(i)]->setActive(true);
    }
    if (pAnimate) {
        if (followerFillbar) followerFillbar->setFillAmount(0);
        animating_ = true;
        // Drops a check left over from a previous fill, so a restarted animation grants after its
        // own fill has ended.
        checkNext_ = false;
        // Remembered for the grant at the end, so a change of current city during the fill does
        // not move the reward to another city.
        animCity_ = city;
        wait_ = kFillDelay;
        shown_ = 0;
        target_ = CityProgress::CalculateFillAmount(city);
    } else {
        animating_ = false;
        if (followerFillbar)
            followerFillbar->setFillAmount(CityProgress::CalculateFillAmount(city));
    }
}

void Display1PProgressBar::update() {
    // Runs one frame after the fill has ended, and clears the flag first so that one animation
    // leads to one grant check.
    if (checkNext_) {
        checkNext_ = false;
        CalculateShowCTA(animCity_, true);
        return;
    }
    if (!animating_) return;
    const float dt = world().time().deltaTime;
    if (wait_ > 0) {
        wait_ -= dt;
        return;
    }
    // Elapsed seconds serve directly as the fill amount: a full bar takes one second, a target of
    // 0.5 half a second. The min keeps a long frame from overshooting. A target of 0 skips
    // straight to the end.
    if (shown_ < target_) {
        shown_ += dt;
        if (followerFillbar) followerFillbar->setFillAmount(std::min(shown_, target_));
        return;
    }
    if (followerFillbar) followerFillbar->setFillAmount(target_);
    animating_ = false;
    checkNext_ = true;
}

bool Display1PProgressBar::CalculateShowCTA(int cityId, bool flagCheckRewards) {
    const SinglePlayerCityData* record = Database::Cities().get(cityId);
    SinglePlayerCitySaveData* save = CityProgress::CitySave(cityId);
    // Past this line there is at least one threshold, which tiers.back() below relies on.
    if (!record || !save || record->RewardTiers().empty()) return false;
    const std::vector<int>& tiers = record->RewardTiers();
    const int followers = CityProgress::CurrentFollowers(cityId);
    bool granted = false;
    if (flagCheckRewards) {
        // A threshold without a matching reward is left ungranted.
        const std::size_t count = std::min(tiers.size(), record->Rewards().size());
        for (std::size_t i = 0; i < count; ++i) {
            // The saved tier counts granted milestones, so index i is paid once the tier is i + 1.
            // With thresholds 5, 10 and 20, 12 followers and tier 0, this call pays the first and
            // saves 1, the next call pays the second and saves 2, and a third finds nothing due.
            if (followers < tiers[i] || save->RewardTier() >= static_cast<int>(i) + 1) continue;
            save->setRewardTier(static_cast<int>(i) + 1);
            const RewardData& reward = record->Rewards()[i];
            ScreenProgressionRewards::InitRewards(reward.Type, {reward.ParsedNumCurrency()},
                                                  PROGRESSION_TYPE::MILESTONE_REWARD);
            eng::Log::info("[Display1PProgressBar] City " + std::to_string(cityId) + " milestone " +
                           std::to_string(i + 1) + " reached");
            ConstantsEvent::dispatchFlow(FLOW::PROGRESSION_REWARDS_OPEN);
            granted = true;
            break;
        }
    }
    // Read after the grant, so the bubble speaks of the milestone that follows. The tier doubles
    // as the index of the next threshold: with tier 1, thresholds 5 and 10 and 9 followers, one
    // remains and the bubble shows. Once all are granted, remaining is measured from the last
    // threshold, and zero or less shows nothing.
    const int tier = save->RewardTier();
    const int next = tier < static_cast<int>(tiers.size()) ? tiers[static_cast<std::size_t>(tier)]
                                                           : tiers.back();
    const int remaining = next - followers;
    if ((remaining == 1 || remaining == 2) && ctaBubble) {
        ctaBubble->AnimateIn(0);
        ctaBubble->SetText(
            I18n::GetStringFormat("cta_1p_city_completion", {std::to_string(remaining)}));
        // Copied to a local so the timer's callback holds the bubble itself and not this
        // component.
        CTABubble* bubble = ctaBubble;
        pw::Timer::start([bubble] { bubble->AnimateOut(); }, kBubbleSeconds, TIMER_HIDE_BUBBLE);
    }
    return granted;
}

void Display1PProgressBar::onDestroy() {
    // The pending hide call holds a plain pointer to the bubble, so it is cancelled before the
    // bubble can go away with the bar.
    pw::Timer::stop(TIMER_HIDE_BUBBLE);
}

void Display1PProgressBar::registerType() {
    eng::ComponentRegistry::add<Display1PProgressBar>(
        "Display1PProgressBar",
        [](Display1PProgressBar& bar, const nlohmann::json& f, eng::TemplateContext& ctx) {
            bindRef(ctx, f, "ctaBubble", bar.ctaBubble);
            bindRef(ctx, f, "followerFillbar", bar.followerFillbar);
            bindRef(ctx, f, "rewards2", bar.rewards2);
            bar.offsetID = f.value("offsetID", 0);
            bar.checkerSkins = f.value("checkerSkins", std::vector<std::string>{});
            // Kept as a template and instantiated once per marker. Without it no marker is made,
            // while the fill and the grants work as usual.
            if (const auto it = f.find("rewardObject"); it != f.end() && it->is_object())
                bar.rewardObject = eng::Template::fromJson("rewardObject", *it);
        });
}

}  // namespace app
