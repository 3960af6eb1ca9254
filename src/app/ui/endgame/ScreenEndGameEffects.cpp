// The end screen's effects and its stats panel: the bursts of the template
// played for the title, each revealed item and the finale; confetti at a
// tap; the sauce panel kept clear of a notch; the stats panel's slide with
// the match's numbers and the currency bar that comes with it.
#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "app/common/ConstantsApp.h"
#include "app/common/ScreenSteps.h"
#include "app/match/Player.h"
#include "app/match/Score.h"
#include "app/states/GameStateResults.h"
#include "app/ui/currency/ScreenInventoryDisplay.h"
#include "app/ui/endgame/ScreenEndGame.h"
#include "app/ui/widgets/TouchBurst.h"
#include "engine/application.h"
#include "engine/d2/particle_system.h"
#include "engine/game_object.h"
#include "engine/transform.h"
#include "engine/ui/label.h"
#include "engine/world.h"
#include "pw/tween/Ease.h"

namespace app {

namespace {

// The seasoning burst's sheet holds the seasonings in its own order.
constexpr std::array<int, ScreenEndGame::kSeasoningSlots> kSeasoningBurstFrames = {
    3,  // Ketchup
    1,  // Basil
    7,  // Gravy
    8,  // Sprinkles
    2,  // Caviar
    9,  // Gold
    4,  // Mayo
    6,  // Mustard
    5,  // Chocolate
};

// Just under a frame's width, so the frame's start never rounds to the one before.
constexpr float kSheetFrameSpan = 24.9975f;

// The reveal's curve, shared by every slide of the screen.
float effectsEase(float p) {
    return pw::Tween::Ease::BackOut(p, 0, 1, 1);
}

void effectsSetInt(eng::Label* label, int value) {
    if (label) label->setText(std::to_string(value));
}

}  // namespace

int ScreenEndGame::SeasoningBurstFrame(int slot) {
    if (slot < 0 || slot >= kSeasoningSlots) return -1;
    return kSeasoningBurstFrames[static_cast<std::size_t>(slot)];
}

float ScreenEndGame::SeasoningBurstFramePosition(int slot) {
    const int frame = SeasoningBurstFrame(slot);
    return frame < 0 ? 0.f : static_cast<float>(frame) / kSheetFrameSpan;
}

void ScreenEndGame::playSeasoningBurst(int slot) {
    eng::GameObject* burst = seasoningBursts.empty() ? nullptr : seasoningBursts.front();
    const std::vector<eng::ParticleSystem*> systems = BurstSystems(burst);
    // The last system throws the seasoning itself.
    if (!systems.empty()) systems.back()->sheetFrame = SeasoningBurstFramePosition(slot);
    PlayBurstObject(burst);
}

void ScreenEndGame::spawnStarBurst() {
    const int index = rewards_.starParticleAnimationToPlay - 1;
    if (index < 0 || index >= static_cast<int>(starBursts.size())) return;
    starWinBurst_ = starBursts[static_cast<std::size_t>(index)];
    PlayBurstObject(starWinBurst_);
}

void ScreenEndGame::playEndGameParticleSystems() {
    for (auto it = endGameParticleSystems.rbegin(); it != endGameParticleSystems.rend(); ++it)
        PlayBurst(*it);
}

void ScreenEndGame::OnEventInput(pw::INPUT_TYPE type, bool down) {
    if (!down) return;
    if (type == pw::INPUT_TYPE::MOUSE_L)
        PlayAtTouchPoint(confettiParticleSystem);
    else if (type == pw::INPUT_TYPE::UI_ESC)
        OnClickClose();
}

void ScreenEndGame::moveAwayFromNotch() {
    if (!ConstantsApp::DeviceHasScreenNotch()) return;
    const auto* application = world().service<eng::Application>();
    eng::RectTransform* rect = sauceCont ? sauceCont->rectTransform() : nullptr;
    if (!application || !rect) return;
    const eng::Vec2 at = rect->anchoredPosition();
    rect->setAnchoredPosition({at.x, at.y - ConstantsApp::DEVICE_NOTCH_HEIGHT(*application)});
}

void ScreenEndGame::showMatchStats() {
    const GameStateResults* results = GameStateResults::Instance();
    const PlayerPtr local = results ? results->LocalPlayer() : nullptr;
    const PlayerPtr other = results ? results->OtherPlayer() : nullptr;
    effectsSetInt(statsLikes, local ? static_cast<int>(std::lround(local->Score().Total())) : 0);
    effectsSetInt(statsOpponentLikes,
                  other ? static_cast<int>(std::lround(other->Score().Total())) : 0);
    effectsSetInt(statsTurns, local ? local->TurnsDone : 0);
    effectsSetInt(statsCustomers, local ? local->CustomersServed : 0);
    int collected = 0;
    if (local)
        for (const auto& entry : local->Seasonings())
            collected += entry.second;
    effectsSetInt(statsSeasonings, collected);
    if (statsDuration) {
        const auto* pvp = dynamic_cast<const GameStateResultsPvp*>(results);
        const int seconds = pvp ? static_cast<int>(std::floor(pvp->MatchDuration())) : 0;
        const int rest = seconds % 60;
        statsDuration->setText(std::to_string(seconds / 60) + ":" + (rest < 10 ? "0" : "") +
                               std::to_string(rest));
    }
}

void ScreenEndGame::OnClickOpenStats() {
    stopRoutine(statsCoroutine_);
    if (!currencyBar()) flows::open(ScreenKey::InventoryDisplayScreen, GameStateEnum::Results);
    if (eng::RectTransform* rect = statsPanel ? statsPanel->rectTransform() : nullptr)
        statsCoroutine_ = startRoutine(slideStats(rect, 0));
}

void ScreenEndGame::OnClickCloseStats() {
    stopRoutine(statsCoroutine_);
    // During the reveal the bar stays: it still counts the rewards up.
    if (flagIntroAnimationDone_ && currencyBar()) flows::close(ScreenKey::InventoryDisplayScreen);
    if (eng::RectTransform* rect = statsPanel ? statsPanel->rectTransform() : nullptr)
        statsCoroutine_ = startRoutine(slideStats(rect, kStatsClosedY));
}

eng::Routine ScreenEndGame::slideStats(eng::RectTransform* rect, float toY) {
    const eng::Vec2 from = rect->anchoredPosition();
    float t = 0;
    while (t < kStatsSlideSeconds) {
        co_await eng::nextFrame();
        t += world().time().deltaTime;
        const float p = effectsEase(std::min(t / kStatsSlideSeconds, 1.0f));
        rect->setAnchoredPosition({from.x, from.y + (toY - from.y) * p});
    }
    rect->setAnchoredPosition({from.x, toY});
}

}  // namespace app
