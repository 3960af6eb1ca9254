/*
 * Shows one row's texts and pictures, tests on each update whether the pointer is over it, and
 * passes vertical drags to the ScrollRect above it. The first step of a drag decides where it
 * goes: onBeginDrag() sets flagPassDragUp_, and onDrag() and onEndDrag() forward their events only
 * while it is set.
 */
#include "app/ui/leaderboard/LeaderboardRow.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "app/ui/TemplateRefs.h"
#include "engine/assets/component_registry.h"
#include "engine/game_object.h"
#include "engine/transform.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/scroll_rect.h"
#include "engine/world.h"

namespace app {

namespace {

// Vertical travel of a drag's first step past which the list takes it.
constexpr float kLeaderboardRowDragSlack = 2.0f;

bool leaderboardRowHolds(const eng::RectTransform& rect, eng::Vec2 screen) {
    // The point is brought into the rect's own space, so a moved or scaled row is still tested
    // correctly.
    const eng::Vec3 local = rect.inverseTransformPoint({screen.x, screen.y, 0});
    return rect.rect().contains(local.xy());
}

}  // namespace

void LeaderboardRow::SetProfileImage(const std::string& sprite) {
    if (profileImage && !sprite.empty()) profileImage->setSprite(sprite);
}

void LeaderboardRow::SetCellImage(const std::string& sprite) {
    if (cellOverlay && !sprite.empty()) cellOverlay->setSprite(sprite);
}

void LeaderboardRow::SetTexts(const std::string& rank, const std::string& name,
                              const std::string& score) {
    if (rankText) rankText->setText(rank);
    if (nameText) nameText->setText(name);
    if (scoreText) scoreText->setText(score);
}

void LeaderboardRow::SetAlpha(float alpha) {
    if (canvasGroup) canvasGroup->setAlpha(alpha);
}

float LeaderboardRow::Alpha() const {
    // Without a canvas group the row cannot be hidden, so it reports itself as fully shown.
    return canvasGroup ? canvasGroup->alpha() : 1.0f;
}

void LeaderboardRow::update() {
    const eng::RectTransform* rect = rectTransform();
    const eng::Vec2 pointer = world().input().mousePosition();
    const eng::ScrollRect* scroll = list();
    const eng::RectTransform* window = scroll ? scroll->viewport() : nullptr;
    // The pointer must be inside the list's viewport too, or a row scrolled out of the window
    // would still count as under it.
    flagOver_ = rect && leaderboardRowHolds(*rect, pointer) &&
                (!window || leaderboardRowHolds(*window, pointer));
}

eng::ScrollRect* LeaderboardRow::list() const {
    eng::GameObject* parent = gameObject().parent();
    // Looked up on each call, so a row moved under another list follows that one; a row without a
    // parent gives null.
    return parent ? parent->getComponentInParent<eng::ScrollRect>() : nullptr;
}

void LeaderboardRow::onBeginDrag(const eng::PointerEvent& e) {
    const eng::Vec2 moved = e.position - e.pressPosition;
    // Only vertical travel counts, up or down: a first step of (10, 1) is not passed on, while (0,
    // -3) goes to the list.
    flagPassDragUp_ = std::fabs(moved.y) > kLeaderboardRowDragSlack;
    if (!flagPassDragUp_) return;
    if (eng::ScrollRect* scroll = list()) {
        scroll->onBeginDrag(e);
        // The same event follows as a drag, so the list also gets the travel that went past the
        // slack.
        scroll->onDrag(e);
    }
}

void LeaderboardRow::onDrag(const eng::PointerEvent& e) {
    if (!flagPassDragUp_) return;
    if (eng::ScrollRect* scroll = list()) scroll->onDrag(e);
}

void LeaderboardRow::onEndDrag(const eng::PointerEvent& e) {
    if (!flagPassDragUp_) return;
    // Cleared before the list is looked up, so the flag does not stay set when there is no list.
    flagPassDragUp_ = false;
    if (eng::ScrollRect* scroll = list()) scroll->onEndDrag(e);
}

void LeaderboardRow::registerType() {
    eng::ComponentRegistry::add<LeaderboardRow>(
        "LeaderboardRow",
        [](LeaderboardRow& row, const nlohmann::json& f, eng::TemplateContext& ctx) {
            bindRef(ctx, f, "profileImage", row.profileImage);
            bindRef(ctx, f, "cellOverlay", row.cellOverlay);
            bindRef(ctx, f, "rankText", row.rankText);
            bindRef(ctx, f, "nameText", row.nameText);
            bindRef(ctx, f, "scoreText", row.scoreText);
            bindRef(ctx, f, "canvasGroup", row.canvasGroup);
        });
}

}  // namespace app
