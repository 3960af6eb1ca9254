#include "app/states/GameStateGameplay.h"

#include "app/grid/VirtualGrid.h"
#include "app/grid/view/VisualGrid.h"
#include "app/shell/Main.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/random.h"
#include "engine/transform.h"
#include "engine/world.h"
#include "pw/sound/SoundManager.h"
#include "pw/sound/SoundManifest.h"

namespace app {

GameStateGameplay::~GameStateGameplay() {
    // Torn down without destruction callbacks: do not leave Instance dangling.
    if (instance_ == this) setInstance(nullptr);
}

void GameStateGameplay::SetBoard(VirtualGrid* board, VisualGrid* view) {
    board_ = board;
    boardView_ = view;
    if (view) view->SetScene(this);  // the board's shake and stinger
    if (match_) {
        match_->board.set(board);
        match_->view.set(view);
    }
}

void GameStateGameplay::AdoptMatch(std::unique_ptr<MatchContext> match) {
    match_ = std::move(match);
    if (!match_) return;
    match_->root.set(this);
    if (board_ && !match_->board.get()) match_->board.set(board_.get());
    if (boardView_ && !match_->view.get()) match_->view.set(boardView_.get());
}

MatchEntry GameStateGameplay::FlowEntry() const {
    MatchEntry entry;
    entry.singlePlayer = Main::isSinglePlayerFlow;
    entry.fullState = Main::FullStateData;
    return entry;
}

Grid::LevelDataPtr GameStateGameplay::BoardLevel() const {
    const VisualGrid* view = boardView_.get();
    return view ? view->levelData() : nullptr;
}

void GameStateGameplay::awake() {
    if (!instance_) {
        setInstance(this);
    } else if (instance_ != this) {
        eng::Log::error(kOnlyOneRootMessage);
        world().destroy(&gameObject());
    }
    if (instance_ == this) {
        // Made here when no builder handed one in (a root made on its own).
        if (!match_) AdoptMatch(std::make_unique<MatchContext>(world(), FlowEntry()));
        match_->Attach();
    } else {
        // A refused root runs no match.
        match_.reset();
    }
    GameState::awake();
    pw::SoundManager::musicController().StopAll();
}

void GameStateGameplay::start() {
    pw::MusicController& music = pw::SoundManager::musicController();
    music.StopAll();
    // Tools that run matches without sound (the headless runner) have no
    // sound manager: there is nothing to play the loop on.
    if (gameplayMusic.empty() || !pw::SoundManager::channelsReady()) return;
    music.Enqueue(gameplayMusic, nullptr, 1, 1, 0);
    // Stepped now, so the loop is current for the fade.
    music.Update();
    music.FadeIn(kMusicFadeIn);
}

app::PlayerManager& GameStateGameplay::createPlayerManager() {
    playerManager_ = std::make_unique<app::PlayerManager>();
    playerManager_->setMatch(match_.get());
    return *playerManager_;
}

void GameStateGameplay::update() {
    if (playerManager_) playerManager_->Update(world().time().deltaTime);
    updateShake();
}

void GameStateGameplay::Screenshake(eng::Transform* target, float duration, float magnitude,
                                    float dampingSpeed) {
    if (!target) {
        screenShakeObject_.reset();
        return;
    }
    screenShakeObject_ = &target->gameObject();
    initialPosition_ = target->localPosition();
    shakeDuration_ = duration;
    shakeMagnitude_ = magnitude;
    dampingSpeed_ = dampingSpeed;
}

void GameStateGameplay::updateShake() {
    eng::GameObject* target = screenShakeObject_.get();
    if (!target) return;
    eng::Transform& t = target->transform();
    if (shakeDuration_ > 0) {
        t.setLocalPosition(initialPosition_ + eng::Random::insideUnitSphere() * shakeMagnitude_);
        shakeDuration_ -= world().time().deltaTime * dampingSpeed_;
        return;
    }
    shakeDuration_ = 0;
    t.setLocalPosition(initialPosition_);
    screenShakeObject_.reset();
}

void GameStateGameplay::PlayEndStinger() {
    if (!pw::SoundManager::channelsReady()) return;
    pw::SoundManager::musicController().FadeVolume(
        0, kEndStingerMusicFade, [] { pw::SoundManager::musicController().StopAll(); });
    const pw::SoundManifest* manifest = world().service<pw::SoundManifest>();
    if (auto clip = manifest ? manifest->stingerMatchOver : nullptr)
        pw::SoundManager::sfxController().Play(clip, nullptr, kEndStingerVolume);
    else
        eng::Log::warning("[GameStateGameplay] No match-over stinger in the sound manifest");
}

void GameStateGameplay::release() {
    if (playerManager_) playerManager_->Dispose();
    playerManager_.reset();
    match_.reset();
    // Only the root that holds the place gives it up: a refused duplicate
    // going away must not clear the live root.
    if (instance_ == this) setInstance(nullptr);
}

void GameStateGameplay::onDestroy() {
    release();
}

}  // namespace app
