/*
 * Plays the row's intro and exit as a small state machine: update() acts on phase_ each frame, and
 * elapsed_ holds the time spent in the current timed phase, so starting such a phase sets it to
 * zero. BeginTweenIn() puts the row in Waiting, and from there update() goes on to Moving, by way
 * of Counting if there are stars to add, and stops in Holding. There the row waits for
 * PlayAnimationOut(), which starts Poof, the phase that ends with the row destroyed.
 */
#include "app/ui/leaderboard/UserLeaderboardRow.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "app/data/Database.h"
#include "app/data/save/KingdomSaveData.h"
#include "app/data/save/PlayerData.h"
#include "app/ui/TemplateRefs.h"
#include "engine/assets/component_registry.h"
#include "engine/game_object.h"
#include "engine/transform.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/world.h"
#include "pw/sound/SoundManager.h"
#include "pw/sound/SoundManifest.h"

namespace app {

namespace {

// The clip is picked by a pointer to member, so it is looked up only once a manifest is found;
// without a manifest or a clip the row stays silent.
void playRowSound(eng::World& world, pw::AudioClipPtr pw::SoundManifest::*clip) {
    if (pw::SoundManifest* manifest = world.service<pw::SoundManifest>())
        if (manifest->*clip) pw::SoundManager::sfxController().Play(manifest->*clip);
}

}  // namespace

void UserLeaderboardRow::start() {
    currentStars = PreviousStarsValue;
    Save::PlayerData* player = Database::PlayerData();
    const KingdomSaveData* kingdom = player ? player->GetKingdom() : nullptr;
    // Without a player or a kingdom the target equals the old total, so update() finds no star to
    // count and goes to the slide.
    numStarsEarned = kingdom ? kingdom->Stars() : currentStars;
    showStars();
    if (poofAnimation) poofAnimation->setActive(false);
}

void UserLeaderboardRow::showStars() {
    if (starsText) starsText->setText(std::to_string(currentStars));
}

void UserLeaderboardRow::SetTopInset(float y) {
    eng::RectTransform* rect = rectTransform();
    if (!rect) return;
    // y counts downward from the parent's top, hence the minus sign; x and the width keep their
    // values, while the height is set again on each call.
    rect->setAnchoredPosition({rect->anchoredPosition().x, -y});
    rect->setSizeDelta({rect->sizeDelta().x, kRowHeight});
}

void UserLeaderboardRow::BeginTweenIn(float pStartY, float pEndY) {
    startY = pStartY;
    endY = pEndY;
    SetTopInset(startY);
    phase_ = Phase::Waiting;
    elapsed_ = 0;
}

// Half a sine wave: scale 1 at t = 0, 1.35 at 0.15 s and 1 again at 0.3 s. The clamp keeps a late
// frame from taking the scale below 1.
void UserLeaderboardRow::pulseStar(float t) {
    if (!starCountAnimation) return;
    // Up and back down once per pass.
    const float s = 1.0f + 0.35f * std::sin(3.14159265f * std::clamp(t / kStarPulse, 0.f, 1.f));
    starCountAnimation->transform().setLocalScale({s, s, 1});
}

void UserLeaderboardRow::startMove() {
    if (starCountAnimation) {
        world().destroy(starCountAnimation);
        starCountAnimation = nullptr;
    }
    playRowSound(world(), &pw::SoundManifest::sfxLeaderboardWhoosh);
    phase_ = Phase::Moving;
    elapsed_ = 0;
}

void UserLeaderboardRow::update() {
    const float dt = world().time().deltaTime;
    switch (phase_) {
        case Phase::Placed:
        case Phase::Holding:
            return;
        case Phase::Waiting:
            elapsed_ += dt;
            if (elapsed_ < kStartDelay) return;
            // A match with no star to count keeps the old total on show.
            if (currentStars >= numStarsEarned) {
                startMove();
                return;
            }
            // From 10 to 12 stars: 11 shows after 0.75 s, 12 after another 0.3 s, and the slide
            // starts 0.3 s later, each step waiting for the first frame past its time.
            ++currentStars;
            showStars();
            playRowSound(world(), &pw::SoundManifest::sfxUIQuestClaim);
            phase_ = Phase::Counting;
            elapsed_ = 0;
            return;
        case Phase::Counting:
            elapsed_ += dt;
            pulseStar(elapsed_);
            if (elapsed_ < kStarPulse) return;
            elapsed_ = 0;
            if (currentStars < numStarsEarned) {
                ++currentStars;
                showStars();
                playRowSound(world(), &pw::SoundManifest::sfxUIQuestClaim);
                return;
            }
            startMove();
            return;
        case Phase::Moving: {
            elapsed_ += dt;
            if (elapsed_ >= kMoveTime) {
                // Set outright, so the row lands on endY whatever the curve gives near its end.
                SetTopInset(endY);
                phase_ = Phase::Holding;
                // Raised after the phase is set, so a listener that calls PlayAnimationOut() at
                // once keeps its Poof phase.
                CountUpFinished.raise();
                return;
            }
            const float p = easeInCurve.evaluate(std::clamp(elapsed_ / kMoveTime, 0.f, 1.f));
            SetTopInset(startY + (endY - startY) * p);
            return;
        }
        case Phase::Poof: {
            elapsed_ += dt;
            if (poofAnimation) {
                const float t = std::clamp(elapsed_ / kPoofTime, 0.f, 1.f);
                // Halfway, at 0.2 s, the puff has scale 1.2 and alpha 0.5; it ends at scale 1.8
                // and alpha 0.
                const float s = 0.6f + 1.2f * t;
                poofAnimation->transform().setLocalScale({s, s, 1});
                if (auto* image = poofAnimation->getComponent<eng::Image>())
                    image->setAlpha(1.0f - t);
            }
            if (elapsed_ >= kPoofTime) {
                phase_ = Phase::Placed;
                world().destroy(&gameObject());
            }
            return;
        }
    }
}

void UserLeaderboardRow::PlayAnimationOut() {
    playRowSound(world(), &pw::SoundManifest::sfxLeaderboardPoof);
    if (leaderboardRowCanvasGroup) leaderboardRowCanvasGroup->setAlpha(0);
    if (poofAnimation) poofAnimation->setActive(true);
    phase_ = Phase::Poof;
    elapsed_ = 0;
}

void UserLeaderboardRow::registerType() {
    eng::ComponentRegistry::add<UserLeaderboardRow>(
        "UserLeaderboardRow",
        [](UserLeaderboardRow& row, const nlohmann::json& f, eng::TemplateContext& ctx) {
            bindRef(ctx, f, "starsText", row.starsText);
            bindRef(ctx, f, "nameText", row.nameText);
            bindRef(ctx, f, "profileImage", row.profileImage);
            bindRef(ctx, f, "starCountAnimation", row.starCountAnimation);
            bindRef(ctx, f, "poofAnimation", row.poofAnimation);
            bindRef(ctx, f, "canvasGroup", row.leaderboardRowCanvasGroup);
        });
}

}  // namespace app
