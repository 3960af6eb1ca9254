/*
 * Announces the match result: a localised line in a label, with win or lose particles beside it.
 * awake fills in whichever of the three parts are still unset, and DoGameOverText then takes the
 * outcome and drives them. A win hands the label to a coroutine that waits and fades it, while a
 * loss starts no fade and swaps the outline instead.
 */
#include "app/battle/GameOverText.h"

#include "app/common/AppState.h"
#include "app/common/I18n.h"
#include "app/common/LocalizedText.h"
#include "app/match/MatchContext.h"
#include "app/recipes/RecipeManager.h"
#include "engine/d2/particle_system.h"
#include "engine/game_object.h"
#include "engine/ui/label.h"
#include "engine/world.h"

namespace app {

namespace {
constexpr eng::Vec2 kBannerSize{1000, 260};
constexpr eng::Color kGameOverOutline{0.29f, 0.165f, 0.094f, 1};
constexpr eng::Color kPlainOutline{0.16f, 0.2f, 0.3f, 1};
}  // namespace

void GameOverText::awake() {
    // A banner laid out without a size would wrap at every letter.
    if (eng::RectTransform* rect = gameObject().rectTransform();
        rect && rect->sizeDelta().x < kBannerSize.x && rect->anchorMin().x == rect->anchorMax().x)
        rect->setSizeDelta(kBannerSize);
    // An assigned label comes first, then one already on this object; a new one is the last
    // resort, so scene set-up is kept.
    if (!text) text = getComponent<eng::Label>();
    if (!text) text = gameObject().addComponent<eng::Label>();
    if (!winParticleSystem) winParticleSystem = makeParticles("WinParticles");
    if (!loseParticleSystem) loseParticleSystem = makeParticles("LoseParticles");
}

// Idle until the end: a banner in the scene must not burst at load.
eng::ParticleSystem* GameOverText::makeParticles(const char* name) {
    eng::GameObject* object = world().createObject(name, &gameObject());
    auto* particles = object->addComponent<eng::ParticleSystem>();
    particles->playOnAwake = false;
    particles->looping = false;
    particles->duration = 1.5f;
    particles->startLifetime = 1.5f;
    particles->emissionRate = 40;
    particles->startVelocity = {0, 260, 0};
    particles->startSize = 44;
    particles->endSize = 8;
    return particles;
}

// The flow picks the wording as well as the outcome: a lost campaign level gives
// "endgame_nice_try", a lost duel "endgame_defeated".
std::string_view GameOverText::ResultKey(bool won, bool singlePlayer) {
    if (won) return singlePlayer ? "endgame_level_complete" : "endgame_win";
    return singlePlayer ? "endgame_nice_try" : "endgame_defeated";
}

void GameOverText::DoGameOverText(bool won) {
    const std::string key(ResultKey(won, AppState::isSinglePlayerFlow));
    if (text) {
        text->setFont("title");
        text->setOutline(kGameOverOutline, 8);
        // A LocalizedText beside the label gets the key, not the finished string, so its id
        // matches the result shown.
        if (auto* localized = text->getComponent<LocalizedText>())
            localized->SetLocalizationID(key);
        else
            text->setText(I18n::GetString(key));
    }
    if (won) {
        if (winParticleSystem) winParticleSystem->play();
        // A repeated win restarts the wait; two routines would otherwise fade the same label.
        if (fade_.running()) stopRoutine(fade_);
        fade_ = startRoutine(fadeOutAfterWin());
        return;
    }
    // Without a recipe manager fontMaterial_ keeps its value; if that is empty, the brown outline
    // set above stays.
    if (const RecipeManager* recipes = MatchContext::RecipesIn(world()))
        fontMaterial_ = recipes->NormalFont();
    if (text && !fontMaterial_.empty()) {
        // The plain recipe look: the title face on a cool slate edge, not
        // the win's warm brown.
        text->setFont("title");
        text->setOutline(kPlainOutline, 6);
    }
    if (loseParticleSystem) loseParticleSystem->play();
}

eng::Routine GameOverText::fadeOutAfterWin() {
    eng::Ref<eng::Label> label = text;  // a scene's label may go first
    co_await eng::waitSeconds(kWinFadeDelay);
    if (eng::Label* shown = label.get()) {
        // The fade starts from full opacity, so the banner is gone 1.5 + 1.0 = 2.5 seconds after
        // the win.
        shown->setAlpha(1);
        shown->fadeAlpha(0, kWinFadeSeconds);
    }
}

}  // namespace app
