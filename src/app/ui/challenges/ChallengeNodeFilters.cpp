/*
 * Fills and updates one map node from values its owner hands over, without reading the player's
 * record itself. Registration binds the template's parts, awake moves the single bound parts into
 * the public lists and hooks the button, and InitializeNode then writes what stays fixed before it
 * hands over to ChangeState, which can be called again whenever the state or price changes. Parts
 * the template leaves out stay null and are skipped.
 */
#include "app/ui/challenges/ChallengeNodeFilters.h"

#include <nlohmann/json.hpp>

#include "app/ui/TemplateRefs.h"
#include "engine/assets/component_registry.h"
#include "engine/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"

namespace app {

void ChallengeNodeFilters::awake() {
    // The template names one of each; the lists take what it named.
    if (cravingObject_) CravingObjects.push_back(cravingObject_);
    if (cravingImage_) CravingImages.push_back(cravingImage_);
    if (badge_) Badges.push_back(badge_);
    if (followerCount_) FollowerBadgeCounters.push_back(followerCount_);
    // The handler reads Index when the tap comes, so it can be subscribed before InitializeNode
    // has set the index.
    if (button)
        subscribe(button->onClick, [this] {
            if (onTap) onTap(Index);
        });
}

// To be called once per node, because the number is appended to the object's current name and a
// second call would append another. ChangeState comes last since it needs the stored truck id.
void ChallengeNodeFilters::InitializeNode(CHALLENGE_NODE_STATE state, int index, eng::Color colour,
                                          int followerCount, const std::string& cravingSprite,
                                          int cravingTruckId) {
    Index = index;
    cravingTruckId_ = cravingTruckId;
    gameObject().setName(gameObject().name() + std::to_string(index + 1));
    if (number) number->setText(std::to_string(index + 1));
    for (eng::Image* image : CravingImages)
        if (image && !cravingSprite.empty()) image->setSprite(cravingSprite);
    for (eng::Image* badge : Badges)
        if (badge) badge->setColor(colour);
    for (eng::Label* counter : FollowerBadgeCounters)
        if (counter) counter->setText(std::to_string(followerCount));
    ChangeState(state);
}

void ChallengeNodeFilters::ChangeState(CHALLENGE_NODE_STATE state, int price) {
    state_ = state;
    // The array position must match the enum's value, so at most one part is active. A null part
    // leaves that state with nothing to show.
    for (std::size_t i = 0; i < States.size(); ++i)
        if (States[i]) States[i]->setActive(static_cast<int>(i) == static_cast<int>(state));
    if (retryPrice) retryPrice->setText(std::to_string(price));
    const bool craving = cravingTruckId_ != -1 && state != CHALLENGE_NODE_STATE::CLEARED;
    for (eng::GameObject* object : CravingObjects)
        if (object) object->setActive(craving);
}

bool ChallengeNodeFilters::CravingShown() const {
    for (eng::GameObject* object : CravingObjects)
        if (object && object->activeSelf()) return true;
    return false;
}

void ChallengeNodeFilters::registerType() {
    eng::ComponentRegistry::add<ChallengeNodeFilters>(
        "ChallengeNodeFilters",
        [](ChallengeNodeFilters& node, const nlohmann::json& f, eng::TemplateContext& ctx) {
            bindRef(ctx, f, "stateNeutral", node.States[0]);
            bindRef(ctx, f, "stateCleared", node.States[1]);
            bindRef(ctx, f, "stateFailed", node.States[2]);
            bindRef(ctx, f, "number", node.number);
            bindRef(ctx, f, "retryPrice", node.retryPrice);
            bindRef(ctx, f, "button", node.button);
            bindRef(ctx, f, "craving", node.cravingObject_);
            bindRef(ctx, f, "cravingImage", node.cravingImage_);
            bindRef(ctx, f, "badge", node.badge_);
            bindRef(ctx, f, "followerCount", node.followerCount_);
        });
}

}  // namespace app
