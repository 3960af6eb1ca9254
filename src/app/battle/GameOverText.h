// The end-of-match banner: the localised result text with its win or lose
// particles. A win's banner fades out after a moment; a loss's stays, in the
// plain recipe font. Parts the scene leaves unset are made in awake: the
// label on this object and two idle particle systems as children.
#pragma once

#include <string>
#include <string_view>

#include "app/grid/view/GameOverBanner.h"
#include "engine/component.h"
#include "engine/object.h"
#include "engine/routine.h"

namespace eng {
class Label;
class ParticleSystem;
}  // namespace eng

namespace app {

class GameOverText : public eng::Component, public GameOverBanner {
public:
    static constexpr float kWinFadeDelay = 1.5f;
    static constexpr float kWinFadeSeconds = 1.0f;

    eng::Label* text = nullptr;
    eng::ParticleSystem* winParticleSystem = nullptr;
    eng::ParticleSystem* loseParticleSystem = nullptr;

    void awake() override;

    // The result text for the local player: a campaign level says so, a
    // duel names the outcome.
    void DoGameOverText(bool won) override;
    static std::string_view ResultKey(bool won, bool singlePlayer);

    // The font look of the banner; the recipe manager's plain font after a loss.
    const std::string& fontMaterial() const { return fontMaterial_; }

private:
    eng::ParticleSystem* makeParticles(const char* name);
    eng::Routine fadeOutAfterWin();

    std::string fontMaterial_;
    eng::RoutineHandle fade_;
};

}  // namespace app
