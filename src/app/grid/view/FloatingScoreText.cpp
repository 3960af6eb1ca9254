/*
 * Fills a score label, then animates it and removes its own object. SetScoreText sets the text,
 * the colour and, for a cascade, the drawn word and its voice clip; start launches popUp, which
 * reads those fields. SetScoreText therefore has to run before the routine's first step if the
 * voice line is to be queued. The routine then advances once a frame until the duration ends and
 * destroys the object, so a pointer to the pop-up is short-lived.
 */
#include "app/grid/view/FloatingScoreText.h"

#include <cstdlib>

#include "app/common/I18n.h"
#include "app/grid/GridTypes.h"
#include "app/grid/view/BoardStage.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/ui/label.h"
#include "engine/world.h"
#include "pw/random/Random.h"
#include "pw/sound/SoundManager.h"

namespace app {

namespace {
constexpr eng::Color kScoreOutline{0.29f, 0.165f, 0.094f, 1};
constexpr eng::Color kComboOutline{0.75f, 0.33f, 0.05f, 1};
constexpr float kComboWidth = 900;
}  // namespace
namespace {

// The whole text must parse: "120" passes, "120 pts" stops at the space and fails, and "0" and
// "-5" fail the sign test.
bool readsAsPositiveNumber(const std::string& text) {
    if (text.empty()) return false;
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    return end && *end == '\0' && value > 0;
}

}  // namespace

void FloatingScoreText::awake() {
    label_ = getComponent<eng::Label>();
    // The match's numbers: the title face, white on a dark brown outline.
    if (eng::Label* label = label_.get()) {
        label->setFont("title");
        label->setOutline(kScoreOutline, 5);
    }
}

void FloatingScoreText::start() {
    transform().setLocalScale({1, 1, 1});
    startRoutine(popUp());
}

// Text that is not a positive number leaves the label's present text in place. A cascade with
// "120" gives "+120", a line break and the word. The word is drawn even without a label, which
// keeps the session's draws in step. Font size grows from its current value, so a second cascade
// call enlarges it again.
void FloatingScoreText::SetScoreText(const std::string& text, bool isCascade, eng::Color color) {
    color_ = color;
    eng::Label* label = label_.get();
    std::string shown = label ? label->text() : std::string();
    if (readsAsPositiveNumber(text)) shown = "+" + text;
    if (isCascade) {
        comboIndex_ = DrawComboIndex();
        if (const BoardStage* stage = BoardStage::In(world()))
            voWord_ = stage->ComboVoiceClip(comboIndex_);
        shown += "\n" + I18n::GetString(kComboWordKeys[static_cast<std::size_t>(comboIndex_)]);
        // The praise word is wide: the pop-up makes room so it stays on one line.
        if (eng::RectTransform* rect = gameObject().rectTransform();
            rect && rect->sizeDelta().x < kComboWidth)
            rect->setSizeDelta({kComboWidth, rect->sizeDelta().y * 1.6f});
        if (label) {
            label->setFontSize(label->fontSize() + comboFontGrowth);
            // The combo look: the praise in warm gold.
            label->setOutline(kComboOutline, 6);
        }
    }
    if (label) {
        label->setText(shown);
        label->setColor(color);
    }
}

int FloatingScoreText::DrawComboIndex() {
    // The bounds are the table's first and last index, 0 and 12 for its 13 words.
    return pw::Random::randomInt(0, static_cast<int>(kComboWordKeys.size()) - 1,
                                 LevelActions::RANDOM_SESSION_ID);
}

eng::Routine FloatingScoreText::popUp() {
    eng::RectTransform* rect = rectTransform();
    const eng::Vec2 start = rect ? rect->anchoredPosition() : transform().localPosition().xy();
    const eng::Vec2 end = start + eng::Vec2{0, rise};
    if (voWord_ && I18n::isVoSupported()) {
        pw::VoiceController& voice = pw::SoundManager::voiceController();
        // Without the sound manager's object (a bare board) the line has
        // nowhere to play.
        if (voice.defaultSource()) {
            voice.Enqueue(voWord_, nullptr, 1, 1, 0);
            eng::Log::info(std::string("[FloatingScoreText] Voice line \"") +
                           std::string(kComboWordKeys[static_cast<std::size_t>(comboIndex_)]) +
                           "\" played");
        }
    }
    float time = 0;
    while (time < animationDuration) {
        // Time advances before the curves are sampled. With a duration of 1.2, time 0.6 gives p =
        // 0.5 and, on the default linear curve, a scale of 0.1 + 0.9 * 0.5 = 0.55. The clamp holds
        // an overlong last frame at p = 1.
        time += static_cast<float>(world().time().deltaTime);
        const float p = eng::clamp01(animationDuration > 0 ? time / animationDuration : 1);
        const float scale = eng::lerpUnclampedf(0.1f, 1, scaleCurve(p));
        transform().setLocalScale({scale, scale, 1});
        if (eng::Label* label = label_.get()) {
            eng::Color c = color_;
            // The curve replaces the alpha passed to SetScoreText; only its red, green and blue
            // last.
            c.a = eng::clamp01(alphaCurve(p));
            label->setColor(c);
        }
        const eng::Vec2 at = eng::Vec2::lerp(start, end, positionCurve(p));
        if (rect)
            rect->setAnchoredPosition(at);
        else
            transform().setLocalPosition({at.x, at.y, transform().localPosition().z});
        co_await eng::nextFrame();
    }
    world().destroy(&gameObject());
}

}  // namespace app
