// The end-of-match overlay over the board and its result banner.
#include "app/common/TransitionManager.h"
#include "app/grid/view/BoardStage.h"
#include "app/grid/view/VisualGrid.h"
#include "app/match/MatchContext.h"
#include "app/match/PlayerManager.h"
#include "engine/game_object.h"
#include "engine/transform.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/world.h"

namespace app {

namespace {
constexpr eng::Color kOverlayColor{0, 0, 0, 0.6f};
constexpr float kBannerFontSize = 96;

bool localPlayerWon(const eng::World& world) {
    const PlayerManager* manager = MatchContext::PlayersIn(world);
    const PlayerPtr local = manager ? manager->LocalPlayer() : nullptr;
    return local && local->DidWin();
}
}  // namespace

void VisualGrid::SetGameOverOverlay(eng::Image* image) {
    gameOverOverlay_ = image;
}

// Made only when the match ends, so a scene that brings its own pays nothing
// and the banner lies above everything laid out before it.
void VisualGrid::makeGameOverParts() {
    eng::GameObject* parent = uiMatchCanvas_ ? &uiMatchCanvas_->gameObject() : &gameObject();
    if (!gameOverOverlay_) {
        eng::GameObject* object = world().createUIObject("GameOverOverlay", parent);
        eng::RectTransform* rect = object->rectTransform();
        rect->setAnchorMin({0, 0});
        rect->setAnchorMax({1, 1});
        rect->setSizeDelta({0, 0});
        auto* image = object->addComponent<eng::Image>();
        image->setColor(kOverlayColor);
        image->setEnabled(false);
        gameOverOverlay_ = image;
    }
    // The banner is the stage's; a board without a stage shows none.
    BoardStage* stage = BoardStage::In(world());
    if (!gameOverText_.get() && stage) {
        eng::GameObject* object = world().createUIObject("GameOverText", parent);
        auto* label = object->addComponent<eng::Label>();
        label->setFontSize(kBannerFontSize);
        label->setAlignment(eng::Label::Alignment::Center);
        stage->MakeGameOverBanner(*this, *object);
        object->setActive(false);  // the bounce shows it
    }
}

void VisualGrid::ShowGameOver() {
    makeGameOverParts();
    eng::Image* overlay = gameOverOverlay_.get();
    GameOverBanner* banner = gameOverText_.get();
    eng::GameObject* bannerObject = banner ? gameOverTextObject_.get() : nullptr;
    TransitionManager* transitions = world().service<TransitionManager>();
    overlay->gameObject().setActive(true);
    overlay->setEnabled(true);
    if (bannerObject && transitions)
        transitions->BounceScreenIn(bannerObject, nullptr);
    else if (bannerObject)
        bannerObject->setActive(true);
    if (BoardScene* scene = Scene()) scene->PlayEndStinger();

    const bool won = localPlayerWon(world());
    if (won)
        overlay->setAlpha(0);  // nothing darkens a win
    else if (transitions)
        transitions->AlphaIn(overlay, nullptr);
    if (banner) banner->DoGameOverText(won);
}

}  // namespace app
