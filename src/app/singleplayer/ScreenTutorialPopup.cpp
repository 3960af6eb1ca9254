/*
 * Runs one tutorial step from slide-in to saved completion. start() fetches the step's pages, each
 * tap raises a page index through OnMoveToNextTutorialStep, and going past the last page starts
 * the slide-out, which ends in DoCloseScreen. Three flags order the ending: ended_ when the pages
 * are done, closing_ when the slide-out runs, closed_ when the step is recorded; the handlers test
 * them so a late tap or event cannot finish the step twice. A forced end joins at the slide-out.
 * position() has to come before the slides, which move between the two points it stores.
 */
#include "app/singleplayer/ScreenTutorialPopup.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "app/common/ConstantsApp.h"
#include "app/common/ConstantsEvent.h"
#include "app/data/Database.h"
#include "app/data/save/PlayerData.h"
#include "app/grid/VirtualGridKinds.h"
#include "app/recipes/Recipe.h"
#include "app/ui/TemplateRefs.h"
#include "app/ui/collection/InventoryButton.h"
#include "app/ui/collection/ScreenUpgradeBase.h"
#include "app/ui/collection/ScreenUpgradeComparison.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/transform.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/label.h"
#include "engine/world.h"
#include "pw/screens/ScreenManager.h"
#include "pw/screens/ScreenTemplate.h"

namespace app {

namespace {

// The layout of one corner. start and end are anchored positions of the chef, measured from
// anchor, while bubble is a local position. movesGraphic lowers the chef's graphic by 95 inside
// its holder.
struct TutorialCornerLook {
    const char* animation;
    eng::Vec2 anchor;
    bool movesGraphic;
    eng::Vec2 start, end, bubble;
};

// The default case serves BottomLeft and every value without a case of its own, so a caller gets a
// usable layout for any corner. There the chef slides only sideways, from x -500 to 0; at the top
// corners he also moves from y -320 to -500.
TutorialCornerLook cornerLook(TutorialCorner corner) {
    switch (corner) {
        case TutorialCorner::TopLeft:
            return {"tq_tutorial_topleft_1", {0, 1}, true, {-500, -320}, {0, -500}, {775, -275}};
        case TutorialCorner::TopRight:
            return {"tq_tutorial_topright_1", {1, 1}, true, {500, -320}, {0, -500}, {-800, -275}};
        default:
            return {"tq_tutorial_bottomleft_1", {0, 0}, false, {-500, 0}, {0, 0}, {775, 600}};
    }
}

// Passes null through, so template parts that were not bound can be handed in without a check
// first.
eng::RectTransform* rectOf(eng::GameObject* object) {
    return object ? object->rectTransform() : nullptr;
}

// The chef's slide: an ease out with a little overshoot in, an ease in out.
float easeIn(float p) {
    // q runs from -1 to 0, which gives exactly 0 at p = 0 and 1 at p = 1. The curve passes 1 at
    // about p = 0.45 and peaks near 1.05 at p = 0.64, so a slide from x -500 to 0 reaches about 26
    // before it settles back.
    const float q = p - 1;
    return 1 + q * q * (2.2f * q + 1.2f);
}
// Smoothstep: 0, 0.5 and 1 map to themselves, with no speed at either end and no overshoot.
float easeOut(float p) {
    return p * p * (3 - 2 * p);
}

}  // namespace

void ScreenTutorialPopup::awake() {
    // Not the base screen's: the popup neither hears input actions nor
    // blocks the hub's swipes; it holds all input instead.
    inputHold_.take();
    // The two events differ in effect: this one turns a single page and runs the step's end action
    // after the last, while the recipes' event below ends the whole step at once, whatever page is
    // showing, and skips that action.
    subscribe(VirtualGridTutorial::MoveToNextTutorialStep, this,
              &ScreenTutorialPopup::OnMoveToNextTutorialStep);
    subscribe(Recipe::MoveToNextTutorialStep, this, &ScreenTutorialPopup::ForceEndTutorialStep);
    tutorialStrings_.clear();
}

// The order matters. The pages must be known before anything is shown, the corner must be set
// before the chef is placed, and the first page must be up before ActivationCheck, which on a
// one-page step brings out the callout at once.
void ScreenTutorialPopup::start() {
    pw::Screen::start();
    const Save::PlayerData* player = Database::PlayerData();
    // The step is read once and kept in step_, so the popup goes on with the step it opened for
    // even if the saved one changes meanwhile. Without player data it plays SELECT_TRUCK.
    step_ = player ? player->TutorialStep() : TUTORIAL_STEP::SELECT_TRUCK;
    const TutorialStepPages pages = TutorialStepScript::Pages(step_);
    tutorialStrings_ = TutorialStepScript::Texts(step_);
    if (tutorialStrings_.empty()) {
        // Queued behind another popup, the step may have moved on to one
        // that talks through no popup.
        eng::Log::info("[ScreenTutorialPopup] Step " + tutorialStepName(step_) +
                       " has no pages; the popup closes");
        closeNow();
        return;
    }
    eng::Log::info("[ScreenTutorialPopup] Step " + tutorialStepName(step_) + " (" +
                   std::to_string(static_cast<int>(step_)) + ") opens at frame " +
                   std::to_string(world().time().frameCount));
    if (pages.corner != TutorialCorner::None) position(pages.corner, true);
    if (clickWallBtn && pages.deadClickWall) clickWallBtn->setInteractable(false);
    // Here the pointer stands at the likes meter from the first page on. A callout on the last
    // page moves it away through pointAt, which leaves this rotation as it is.
    if (pages.pointerAtMeter && pointer && gameplayMeterHUD) {
        pointer->transform().setPosition(gameplayMeterHUD->transform().position());
        pointer->transform().setLocalRotation(90);
        pointer->setActive(true);
        pointerShown_ = true;
    }
    currentTutorialStep_ = 0;
    showPage();
    // Runs before startPosition_ is read below, so a corner chosen by the script through the
    // Position calls still decides where the slide begins.
    TutorialStepScript::OnOpen(step_, *this);
    stayOnTop();
    ActivationCheck();
    // DoAnimationIn waits a frame before its first move, so the hidden bubble and the chef's
    // starting place are set here; otherwise the template's own pose could show for a frame.
    setBubbleAlpha(0);
    setCharacter(startPosition_);
    startRoutine(DoAnimationIn());
}

void ScreenTutorialPopup::update() {
    stayOnTop();
    followLessonTarget();
    // The pointer bobs towards what it points at.
    if (!pointerShown_ || !pointer) return;
    // Only the pointer's first child moves, by up to 12 units each way about every 0.9 s (2 pi /
    // 7). The pointer itself stays free for pointAt to place. Unscaled time keeps it moving while
    // the game's time scale is 0.
    bob_ += world().time().unscaledDeltaTime;
    if (eng::GameObject* image = pointer->transform().childCount() > 0
                                     ? &pointer->transform().child(0)->gameObject()
                                     : nullptr)
        image->transform().setLocalPosition({0, 12 * std::sin(bob_ * 7), 0});
}

void ScreenTutorialPopup::onDestroy() {
    // Gives the hold back however the popup ends, including when it is destroyed before its
    // slide-out is over.
    inputHold_.release();
    tutorialStrings_.clear();
}

// Stores the two ends of the slide but does not move the chef there; setCharacter and the
// animations do that. Changing the corner during a slide takes effect on the next frame, as the
// routines read both points anew each time.
void ScreenTutorialPopup::position(TutorialCorner corner, bool showCharacter) {
    const TutorialCornerLook look = cornerLook(corner);
    characterAnimation_ = look.animation;
    for (eng::RectTransform* rect : {rectOf(characterPosition), rectOf(characterGraphic)}) {
        if (!rect) continue;
        // Holder and graphic take the corner as both anchor and pivot, so the offsets count from
        // that corner of the parent at any screen size.
        rect->setAnchors(look.anchor, look.anchor);
        rect->setPivot(look.anchor);
    }
    if (eng::RectTransform* graphic = rectOf(characterGraphic))
        graphic->setAnchoredPosition(look.movesGraphic ? eng::Vec2{0, -95} : eng::Vec2{0, 0});
    startPosition_ = look.start;
    endPosition_ = look.end;
    if (speechBubblePosition)
        speechBubblePosition->transform().setLocalPosition({look.bubble.x, look.bubble.y, 0});
    if (characterPosition) characterPosition->setActive(showCharacter);
}

// Does nothing for an index outside the pages, so the last text stays up while the popup leaves.
void ScreenTutorialPopup::showPage() {
    if (!tutorialText || currentTutorialStep_ < 0 ||
        currentTutorialStep_ >= static_cast<int>(tutorialStrings_.size()))
        return;
    tutorialText->setText(tutorialStrings_[static_cast<std::size_t>(currentTutorialStep_)]);
}

// Steps index the list by their numeric value. Null covers both a step outside the list and one
// whose slot was left empty, so callers need a single check.
eng::GameObject* ScreenTutorialPopup::Callout(TUTORIAL_STEP step) const {
    const int index = static_cast<int>(step);
    if (index < 0 || index >= static_cast<int>(tutorialCallouts.size())) return nullptr;
    return tutorialCallouts[static_cast<std::size_t>(index)];
}

bool ScreenTutorialPopup::hasCallout() const {
    return Callout(step_) != nullptr;
}

// Ignores a step with no label in its slot, so the script may set texts a template does not have.
// A null color keeps the label's present one.
void ScreenTutorialPopup::SetCalloutText(TUTORIAL_STEP step, bool first, const std::string& text,
                                         const eng::Color* color) {
    const int index = static_cast<int>(step);
    const std::vector<eng::Label*>& labels = first ? calloutFirstTexts : calloutSecondTexts;
    if (index < 0 || index >= static_cast<int>(labels.size())) return;
    eng::Label* label = labels[static_cast<std::size_t>(index)];
    if (!label) return;
    label->setText(text);
    if (color) label->setColor(*color);
}

// The screens a lesson opens (the collection, the detail and comparison
// screens), and the collection the hub opens just after the truck lesson,
// come in above the popup: while its pages show, the popup stays the top
// screen, or the chef and the wall would lie under them.
void ScreenTutorialPopup::stayOnTop() {
    // Once the pages are done the popup stops raising itself, so a screen opened by the step's end
    // action may cover it.
    if (ended_ || closing_) return;
    eng::Transform& self = transform();
    const int here = self.siblingIndex();
    for (pw::Screen* open : pw::Screens::ScreenManager::screens()) {
        const eng::Transform& other = open->transform();
        // Sibling indices compare only under one parent, so screens elsewhere are passed over. One
        // higher sibling is enough to act on: moving to the last place puts the popup above them
        // all.
        const bool sibling =
            other.parent() == self.parent() && open->gameObject().scene() == gameObject().scene();
        if (open != this && sibling && other.siblingIndex() > here) {
            self.setAsLastSibling();
            return;
        }
    }
}

void ScreenTutorialPopup::pointAt(const eng::GameObject& callout) {
    if (!pointer) return;
    const eng::Vec3 at = callout.transform().position();
    // The pointer stands 0.6 world units above the callout's position, not on it.
    pointer->transform().setPosition({at.x, at.y + 0.6f, at.z});
}

namespace {

// The last match in the manager's list wins when several screens of the type are open; null when
// none is.
template <class T>
T* newestOpen() {
    T* found = nullptr;
    for (pw::Screen* open : pw::Screens::ScreenManager::screens())
        if (auto* screen = dynamic_cast<T*>(open)) found = screen;
    return found;
}

// What the truck lesson's callout stands on: the lesson truck's card in the
// collection (its upgrade button when it shows one), its page brought into
// view; null while the collection or the card is not there.
const eng::GameObject* lessonTruckCard(int truck, std::string& what) {
    auto* collection = newestOpen<ScreenUpgradeBase>();
    InventoryButton* card =
        collection ? collection->ShowCell(InventoryItemType::Truck, truck) : nullptr;
    if (!card) return nullptr;
    // what is filled in only when a card is found; it serves the log line in followLessonTarget.
    what = "truck " + std::to_string(truck) + "'s card";
    if (card->upgradeButton && card->upgradeButton->gameObject().activeInHierarchy())
        return &card->upgradeButton->gameObject();
    return &card->gameObject();
}

}  // namespace

// The callouts of the collection's lessons stand on the control they stand
// for: the lesson truck's card, the comparison screen's upgrade button. Those
// screens open with this popup and slide their trays in, so the control is
// looked up on every frame until the callout is pressed.
void ScreenTutorialPopup::followLessonTarget() {
    if (ended_) return;
    eng::GameObject* callout = Callout(step_);
    // An inactive callout is either still waiting for the last page or already pressed, so there
    // is nothing to move.
    if (!callout || !callout->activeSelf()) return;
    const eng::GameObject* target = nullptr;
    std::string what;
    if (step_ == TUTORIAL_STEP::TRUCK_UPGRADE_3) {
        if (const std::optional<int> truck = TutorialStepScript::LessonTruck())
            target = lessonTruckCard(*truck, what);
    } else if (step_ == TUTORIAL_STEP::RECIPE_UPGRADE_2) {
        auto* comparison = newestOpen<ScreenUpgradeComparison>();
        target = comparison ? comparison->buyButton : nullptr;
        what = "the comparison's upgrade button";
    }
    // With no control to be found this frame the callout keeps its last place, and the next update
    // looks again.
    if (!target) return;
    callout->transform().setPosition(target->transform().position());
    if (pointerShown_) pointAt(*callout);
    // onTarget_ limits the log to the first frame on which the control is found; the following
    // itself goes on.
    if (!onTarget_)
        eng::Log::info("[ScreenTutorialPopup] The callout stands on " + what + " at frame " +
                       std::to_string(world().time().frameCount));
    onTarget_ = true;
}

void ScreenTutorialPopup::ActivationCheck() {
    // Passes only from the last page on: with three pages, at index 2 or above. When
    // OnMoveToNextTutorialStep has just gone past the end this also switches the callout on again,
    // and DoEndTutorialStepAction, which runs after it, hides it.
    if (currentTutorialStep_ < static_cast<int>(tutorialStrings_.size()) - 1) return;
    eng::GameObject* callout = Callout(step_);
    if (!callout) return;
    callout->setActive(true);
    // From here the callout's own button moves the popup on, through the same handler as the wall.
    if (clickWallBtn) clickWallBtn->setInteractable(false);
    if (pointer) {
        pointAt(*callout);
        pointer->setActive(true);
        pointerShown_ = true;
    }
}

// Shared by the wall, the callouts' buttons and the board's tutorial event. With two pages the
// first call shows index 1, and the second reaches 2 and ends the step.
void ScreenTutorialPopup::OnMoveToNextTutorialStep() {
    if (ended_ || closing_ || closed_) return;
    ++currentTutorialStep_;
    ActivationCheck();
    const int pages = static_cast<int>(tutorialStrings_.size());
    if (currentTutorialStep_ < pages) {
        showPage();
        return;
    }
    // Set before the end action runs, so if that action raises the move-on event again, the guard
    // above drops it.
    ended_ = true;
    DoEndTutorialStepAction();
    startRoutine(DoAnimationOut());
}

// Does not test ended_, so it may start a second slide-out just after the normal end;
// DoAnimationOut lets only the first one go on.
void ScreenTutorialPopup::ForceEndTutorialStep() {
    if (closing_ || closed_) return;
    ended_ = true;
    startRoutine(DoAnimationOut());
}

void ScreenTutorialPopup::DoEndTutorialStepAction() {
    if (eng::GameObject* callout = Callout(step_)) callout->setActive(false);
    // A pointer that never belonged to a callout, such as the one at the meter, is left showing
    // and leaves with the popup.
    if (pointer && hasCallout()) {
        pointer->setActive(false);
        pointerShown_ = false;
    }
    TutorialStepScript::OnEndOfLastPage(step_, *this);
}

void ScreenTutorialPopup::setCharacter(eng::Vec2 position) {
    if (eng::RectTransform* rect = rectOf(characterPosition)) rect->setAnchoredPosition(position);
}

void ScreenTutorialPopup::setBubbleAlpha(float alpha) {
    if (speechBubbleCanvas) speechBubbleCanvas->setAlpha(alpha);
}

eng::Routine ScreenTutorialPopup::DoAnimationIn() {
    float elapsed = 0;
    while (elapsed < kSlideSeconds) {
        co_await eng::nextFrame();
        elapsed += world().time().unscaledDeltaTime;
        // A long frame can carry elapsed past the end: 0.4 s of 0.25 s would give 1.6, and the
        // curve would throw the chef far beyond his place without the clamp.
        const float p = std::clamp(elapsed / kSlideSeconds, 0.0f, 1.0f);
        const float k = easeIn(p);
        setCharacter(startPosition_ + (endPosition_ - startPosition_) * k);
    }
    setCharacter(endPosition_);
    // The bubble fades in only after the chef has arrived, from whatever alpha it has by then.
    const float from = speechBubbleCanvas ? speechBubbleCanvas->alpha() : 1;
    for (float t = 0; t < 1;) {
        co_await eng::nextFrame();
        t += world().time().unscaledDeltaTime / kBubbleFadeSeconds;
        setBubbleAlpha(from + (1 - from) * std::min(t, 1.0f));
    }
    co_await eng::endOfFrame();
    setBubbleAlpha(1);
}

eng::Routine ScreenTutorialPopup::DoAnimationOut() {
    // The flag goes up before the first wait, so any further routine returns here and
    // DoCloseScreen is reached once.
    if (closing_) co_return;
    closing_ = true;
    // On its way out the popup takes no more taps: what is under it may.
    if (clickWallBtn) clickWallBtn->gameObject().setActive(false);
    // Starts from the present alpha, since a forced end can come while the bubble is still fading
    // in: from 0.6, half the fade gives 0.3 with no jump to full first.
    const float from = speechBubbleCanvas ? speechBubbleCanvas->alpha() : 1;
    for (float t = 0; t < 1;) {
        co_await eng::nextFrame();
        t += world().time().unscaledDeltaTime / kBubbleFadeSeconds;
        setBubbleAlpha(from * (1 - std::min(t, 1.0f)));
    }
    setBubbleAlpha(0);
    float elapsed = 0;
    while (elapsed < kSlideSeconds) {
        co_await eng::nextFrame();
        elapsed += world().time().unscaledDeltaTime;
        const float p = std::clamp(elapsed / kSlideSeconds, 0.0f, 1.0f);
        // The way in is run backwards, from endPosition_ to startPosition_, and only after the
        // bubble has gone.
        setCharacter(endPosition_ + (startPosition_ - endPosition_) * easeOut(p));
    }
    setCharacter(startPosition_);
    co_await eng::endOfFrame();
    DoCloseScreen();
}

// The order is record, advance, run the close action, save, then announce. Saving after OnClose
// lets changes it makes to the player data go into the same save, and listeners to the close event
// find the step already moved on.
void ScreenTutorialPopup::DoCloseScreen() {
    if (closed_) return;
    closed_ = true;
    const std::string name = tutorialStepName(step_);
    const std::string number = std::to_string(static_cast<int>(step_));
    ConstantsApp::SendAttributionEvent(
        "af_tutorial_completion",
        {{"af_success", "true"}, {"af_tutorial_id", number}, {"af_tutorial_content", name}});
    eng::Log::info("[ScreenTutorialPopup] Closing step " + name + " (" + number + ") at frame " +
                   std::to_string(world().time().frameCount));
    Save::PlayerData* player = Database::PlayerData();
    if (player) {
        std::vector<TUTORIAL_STEP> done = player->TutorialsCompleted();
        // A step played again is not listed twice, though the saved step still moves on below.
        if (std::find(done.begin(), done.end(), step_) == done.end()) {
            eng::Log::info("Completed: " + name);
            done.push_back(step_);
            player->setTutorialsCompleted(std::move(done));
        }
        // Counts on from the saved step rather than from step_: a saved value of 4 becomes 5.
        // OnClose is given both the step that was played and the new one.
        const auto next = static_cast<TUTORIAL_STEP>(static_cast<int>(player->TutorialStep()) + 1);
        player->setTutorialStep(next);
        TutorialStepScript::OnClose(step_, next, *this);
    }
    if (Database* database = world().service<Database>()) database->Save(false);
    ConstantsEvent::dispatchFlow(FLOW::TUTORIAL_POPUP_CLOSE);
}

// The way out for a step without pages: nothing is recorded, advanced or saved, and no animation
// runs. Setting both flags makes the event handlers and stayOnTop return early for as long as the
// object lives, while the close event still tells listeners that the popup is over.
void ScreenTutorialPopup::closeNow() {
    closing_ = closed_ = true;
    ConstantsEvent::dispatchFlow(FLOW::TUTORIAL_POPUP_CLOSE);
}

void ScreenTutorialPopup::registerType() {
    pw::ScreenTypes::add<ScreenTutorialPopup>(
        "ScreenTutorialPopup",
        [](ScreenTutorialPopup& s, const nlohmann::json& f, eng::TemplateContext& ctx) {
            bindRef(ctx, f, "clickWallBtn", s.clickWallBtn);
            bindRef(ctx, f, "tutorialText", s.tutorialText);
            bindRef(ctx, f, "characterPosition", s.characterPosition);
            bindRef(ctx, f, "characterGraphic", s.characterGraphic);
            bindRef(ctx, f, "speechBubblePosition", s.speechBubblePosition);
            bindRef(ctx, f, "speechBubbleCanvas", s.speechBubbleCanvas);
            bindRef(ctx, f, "pointer", s.pointer);
            bindRef(ctx, f, "screenRect", s.screenRect);
            bindRef(ctx, f, "gameplayMeterHUD", s.gameplayMeterHUD);
            // The three lists get their full size before the loop binds references to their
            // elements. Slots that no entry names stay null, which Callout and SetCalloutText rely
            // on.
            s.tutorialCallouts.assign(kCalloutSlots, nullptr);
            s.calloutFirstTexts.assign(kCalloutSlots, nullptr);
            s.calloutSecondTexts.assign(kCalloutSlots, nullptr);
            auto* self = &s;
            // Each callout: {"step": N, "object": path, "firstText": path,
            // "secondText": path, "button": path}; its button moves the
            // popup on like the wall.
            if (const auto it = f.find("tutorialCallouts"); it != f.end() && it->is_array())
                for (const nlohmann::json& entry : *it) {
                    // An entry without a step reads as -1 and is skipped with the warning, as is
                    // any value above 30; the other entries are still bound.
                    const int step = entry.value("step", -1);
                    if (step < 0 || step >= kCalloutSlots) {
                        eng::Log::warning("[ScreenTutorialPopup] A callout names step " +
                                          std::to_string(step) + ", outside the script");
                        continue;
                    }
                    const auto index = static_cast<std::size_t>(step);
                    bindRef(ctx, entry, "object", s.tutorialCallouts[index]);
                    bindRef(ctx, entry, "firstText", s.calloutFirstTexts[index]);
                    bindRef(ctx, entry, "secondText", s.calloutSecondTexts[index]);
                    // The callback keeps a plain pointer to the popup, so the button must not call
                    // it after the popup is destroyed.
                    wireClick(ctx, entry, "button", [self] { self->OnMoveToNextTutorialStep(); });
                }
            wireClick(ctx, f, "clickWallBtn", [self] { self->OnMoveToNextTutorialStep(); });
        });
}

}  // namespace app
