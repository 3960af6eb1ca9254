// A short-lived score pop-up over the board: "+" and the likes gained, and
// for a cascade a word of praise. The word is drawn from the level's seeded
// session (one draw, only for a cascade) so both phones of a match keep the
// same sequence of board draws; it is drawn in SetScoreText, headless or not.
// The word's voice line (the battle stage's clip of that index) is queued on
// the voice channel when the pop-up appears, where the display language has
// voice-over.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>

#include "engine/component.h"
#include "engine/curve.h"
#include "engine/math.h"
#include "engine/object.h"
#include "engine/routine.h"

namespace eng {
class AudioClip;
class Label;
}  // namespace eng

namespace app {

class FloatingScoreText : public eng::Component {
public:
    static constexpr std::array<std::string_view, 13> kComboWordKeys{
        "game_score_hot",          "game_score_delicious", "game_score_crispy",
        "game_score_delectable",   "game_score_yummy",     "game_score_scrumptious",
        "game_score_drool_worthy", "game_score_order_up",  "game_score_legendary",
        "game_score_epic",         "game_score_tasty",     "game_score_yum",
        "game_score_awesome"};

    float animationDuration = 1.2f;
    float rise = 125;
    float comboFontGrowth = 45;
    eng::AnimationCurve positionCurve = eng::AnimationCurve::easeInOut(0, 0, 1, 1);
    eng::AnimationCurve scaleCurve = eng::AnimationCurve::linear(0, 0, 1, 1);
    eng::AnimationCurve alphaCurve = eng::AnimationCurve::linear(0, 0, 1, 1);

    void awake() override;
    void start() override;

    // text reads as a number above 0: the label becomes "+" and the text.
    void SetScoreText(const std::string& text, bool isCascade, eng::Color color);
    // The one draw of a cascade's word, from the level session. A board that
    // cannot show the pop-up still makes it, so the session stays in step.
    static int DrawComboIndex();

    eng::Label* label() const { return label_.get(); }
    // The drawn combo word's index, -1 when none was drawn.
    int comboIndex() const { return comboIndex_; }
    // The voice line the pop-up speaks, none when there is none to speak.
    const std::shared_ptr<const eng::AudioClip>& voWord() const { return voWord_; }

private:
    eng::Routine popUp();

    eng::Ref<eng::Label> label_;
    eng::Color color_ = eng::Color::white();
    int comboIndex_ = -1;
    std::shared_ptr<const eng::AudioClip> voWord_;
};

}  // namespace app
