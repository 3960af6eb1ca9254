/*
 * Drives one level button of the campaign map: its number, tint, size, skin and press animation.
 * InitializeNode gives the node its zone and then applies the look through ChangeState, which can
 * be called again whenever the level's state changes. A tap starts the animation and reports the
 * zone to onTap; update then plays the animation frame by frame. The references to the parts are
 * tested for null before each use, so a node works with some of them unset.
 */
#include "app/singleplayer/CityNodeFilters.h"

#include <cmath>

#include "app/ui/TemplateRefs.h"
#include "engine/assets/component_registry.h"
#include "engine/game_object.h"
#include "engine/transform.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/skeleton_graphic.h"
#include "engine/world.h"

namespace app {

namespace {
constexpr eng::Color kNodeOpen{1, 1, 1, 1};
constexpr eng::Color kNodeShut{0.33f, 0.33f, 0.33f, 1};
constexpr float kNodePressScale = 0.12f;
}  // namespace

void CityNodeFilters::awake() {
    if (button)
        subscribe(button->onClick, [this] {
            // Index is read at the time of the tap, so the subscription made here stays right when
            // InitializeNode sets the zone later.
            OnCityNodeClick();
            if (onTap) onTap(Index);
        });
}

// Any skin other than "pass" and "fail", including "first", gets the plain button.
const char* CityNodeFilters::SkinSprite(const std::string& skin) {
    if (skin == "pass") return "ui/button_secondary";
    if (skin == "fail") return "ui/button_danger";
    return "ui/button";
}

void CityNodeFilters::InitializeNode(SINGLE_PLAYER_NODE_STATE state, int index, float size,
                                     bool enabled) {
    Index = index;
    if (cityNumber) cityNumber->setText(std::to_string(index));
    // The number is appended to the present name ("Node" becomes "Node7"), so a second call would
    // append again. Later changes of look go through ChangeState.
    gameObject().setName(gameObject().name() + std::to_string(index));
    ChangeState(state, size, enabled);
}

void CityNodeFilters::ChangeState(SINGLE_PLAYER_NODE_STATE state, float size, bool pEnabled) {
    enabled_ = pEnabled;
    if (button) button->setInteractable(pEnabled);
    const eng::Color tint = pEnabled ? kNodeOpen : kNodeShut;
    // Only direct children are tinted; deeper parts keep their colours.
    for (eng::Transform* part : gameObject().transform().children()) {
        eng::GameObject* child = &part->gameObject();
        if (auto* graphic = child->getComponent<eng::SkeletonGraphic>()) graphic->setColor(tint);
        if (auto* label = child->getComponent<eng::Label>()) {
            // A label takes the tint's colour but keeps its own alpha, so tinting doesn't show a
            // number that was hidden.
            const float alpha = label->color().a;
            label->setColor({tint.r, tint.g, tint.b, alpha});
        }
        if (auto* image = child->getComponent<eng::Image>()) image->setColor(tint);
    }
    if (buttonTransform) buttonTransform->rectTransform()->setSizeDelta({size, size});
    skin_ = state == SINGLE_PLAYER_NODE_STATE::FAILED    ? "fail"
            : state == SINGLE_PLAYER_NODE_STATE::CLEARED ? "pass"
                                                         : "first";
    if (buttonImage) buttonImage->setSprite(SkinSprite(skin_));
    // A cleared level shows its tick instead of its number; in the other states the number is back
    // and the tick is off.
    if (cityNumber) cityNumber->setAlpha(state == SINGLE_PLAYER_NODE_STATE::CLEARED ? 0 : 1);
    if (passMark) passMark->gameObject().setActive(state == SINGLE_PLAYER_NODE_STATE::CLEARED);
}

void CityNodeFilters::OnCityNodeClick() {
    // Zero starts the animation, or restarts one that is still playing; a negative value means
    // idle.
    press_ = 0;
}

void CityNodeFilters::update() {
    if (press_ < 0 || !buttonTransform) return;
    press_ += world().time().deltaTime;
    const float p = std::min(press_ / kPressSeconds, 1.0f);
    // Half a sine wave, down and back: the scale is 1 at the start, 0.88 after 0.09 s and 1 again
    // at 0.18 s. Because p is capped at 1, a long frame still ends at full size.
    const float s = 1 - kNodePressScale * std::sin(p * 3.14159265f);
    buttonTransform->transform().setLocalScale({s, s, 1});
    if (p >= 1) press_ = -1;
}

void CityNodeFilters::registerType() {
    eng::ComponentRegistry::add<CityNodeFilters>(
        "CityNodeFilters",
        [](CityNodeFilters& node, const nlohmann::json& f, eng::TemplateContext& ctx) {
            bindRef(ctx, f, "buttonTransform", node.buttonTransform);
            bindRef(ctx, f, "buttonImage", node.buttonImage);
            bindRef(ctx, f, "passMark", node.passMark);
            bindRef(ctx, f, "cityNumber", node.cityNumber);
            bindRef(ctx, f, "button", node.button);
        });
}

}  // namespace app
