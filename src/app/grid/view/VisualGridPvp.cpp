/*
 * Prepares a two-player board and decides which input reaches it. awake picks the level, which
 * start needs when it has to build a board, either from a rejoin snapshot or freshly from the
 * match's seed. start also fills a small ring of tap particles that presses during the other
 * player's turn use one after another. Input passes a chain of turn checks before the base board
 * sees it. The event subscriptions capture this object, so they are dropped at the latest in the
 * destructor.
 */
#include "app/grid/view/VisualGridPvp.h"

#include "app/common/AppState.h"
#include "app/data/Database.h"
#include "app/data/save/PlayerData.h"
#include "app/grid/VirtualGrid.h"
#include "app/grid/level/BoardSetup.h"
#include "app/grid/view/BoardOnline.h"
#include "app/grid/view/GridCell.h"
#include "app/grid/view/ParticleLook.h"
#include "app/grid/view/Tile.h"
#include "app/match/LevelManager.h"
#include "app/match/MatchContext.h"
#include "app/match/Player.h"
#include "app/match/PlayerManager.h"
#include "engine/assets/sprite.h"
#include "engine/d2/particle_system.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/ui/image.h"
#include "engine/world.h"
#include "pw/random/Random.h"

namespace app {

namespace {
// This is both the number of nested systems the default maker builds and the least playTapParticle
// needs before it indexes up to systems[3].
constexpr int kParticleLayers = 4;
constexpr float kTapDepth = 10;

// The default tap particle: a system with three nested ones below it.
eng::GameObject* makeTapParticle(eng::GameObject* parent) {
    eng::GameObject* root = parent->world().createObject("TapParticle", parent);
    eng::GameObject* at = root;
    // Each object becomes the child of the one before, giving a single chain from layer 0 at the
    // root to layer 3 innermost. playTapParticle addresses the layers by that position.
    for (int i = 0; i < kParticleLayers; ++i) {
        if (i > 0) at = at->world().createObject("TapParticle" + std::to_string(i), at);
        auto* system = at->addComponent<eng::ParticleSystem>();
        // The particles are made in advance and must stay still until a press plays them.
        system->playOnAwake = false;
        system->looping = false;
        system->duration = 0.5f;
        system->startLifetime = 0.5f;
    }
    return root;
}

}  // namespace

VisualGridPvp::~VisualGridPvp() {
    // The subscriptions' lambdas hold this, so they must end before the object does. The qualified
    // call shows that a derived class's override cannot run from here.
    VisualGridPvp::RemoveEventListeners();
}

void VisualGridPvp::awake() {
    VisualGrid::awake();
    LevelManager* levels = world().service<LevelManager>();
    if (!levels) return;
    // Both phones must play the same level, so an active online match takes the agreed one. The
    // local save's kingdom decides only otherwise.
    if (const BoardOnline* online = BoardOnline::In(world()); online && online->IsActive())
        levels->LoadLevelData(online->AgreedLevel());
    else if (Save::PlayerData* player = Database::PlayerData())
        levels->LoadLevelData(player->KingdomID());
}

void VisualGridPvp::AddEventListeners() {
    VisualGrid::AddEventListeners();
    // The guards let this be called repeatedly without subscribing twice; a second subscription
    // would flip and slide the board twice for one turn.
    if (!transition_)
        transition_ = PlayerManager::PlayerTransition.subscribe(
            [this](bool local) { OnEventPlayerTransition(local); });
    if (!startGame_) startGame_ = AppState::OnStartGame.subscribe([this] { OnStartGame(); });
}

void VisualGridPvp::RemoveEventListeners() {
    VisualGrid::RemoveEventListeners();
    // Resetting to empty also lets AddEventListeners subscribe again later.
    transition_.reset();
    startGame_.reset();
}

void VisualGridPvp::start() {
    // The two arms differ in type, so the conditional yields a temporary std::function, which the
    // const reference keeps alive for the loop.
    const auto& maker = tapParticleMaker ? tapParticleMaker : makeTapParticle;
    for (auto& slot : turnAnnoyParticleSystems_) {
        eng::GameObject* particle = maker(&gameObject());
        if (particle) particle->transform().setParent(&transform(), true);
        slot = particle;
    }
    particleIndex_ = 0;
    // A board handed in before the first frame is kept; building here would replace it.
    if (!virtualGrid()) buildBoard();
    applyTruckBackgrounds();
    VisualGrid::start();
}

// Each player's truck shows its tier's board background; a background
// declared without a picture yet shows the shared kitchen picture.
void VisualGridPvp::applyTruckBackgrounds() {
    const PlayerManager* players = MatchContext::PlayersIn(world());
    if (!players) return;
    auto apply = [](eng::RectTransform* rect, const PlayerPtr& player) {
        auto* image = rect ? rect->gameObject().getComponent<eng::Image>() : nullptr;
        if (!image || !player) return;
        const AccountTruckData& truck = player->AccountData().Truck;
        // The fallback picture covers several cases at once: no record for the truck, a record
        // without an asset bundle, no sprite for the tier, and a sprite with an empty path.
        const TruckData* record = Database::Trucks().get(truck.ID);
        // The stage opens the truck packages of the match before this.
        std::optional<eng::Sprite> sprite =
            record && record->AssetBundle() ? record->GetTruckGameplayBackgroundAsset(truck.Tier)
                                            : std::nullopt;
        image->setSprite(sprite && !sprite->path.empty() ? sprite->path
                                                         : std::string(kTruckBackgroundFallback));
    };
    apply(localPlayerBG_, players->LocalPlayer());
    apply(remotePlayerBG_, players->OtherPlayer());
}

void VisualGridPvp::buildBoard() {
    auto* model = getComponent<VirtualGrid>();
    LevelManager* levels = world().service<LevelManager>();
    if (!model || !levels) {
        eng::Log::error("VisualGridPvp: no board model or level manager to build the board");
        return;
    }
    // A snapshot takes precedence. If there is no online board, or it yields no layout, control
    // falls through and a new board is generated from the current level.
    if (const auto& snapshot = AppState::FullStateData) {
        // The rejoin sets the level session to the sender's seed after the
        // rebuild, so this phone continues the other phone's draws.
        const BoardOnline* online = BoardOnline::In(world());
        if (auto layout = online ? online->RejoinBoard(*model, *levels, *snapshot) : std::nullopt) {
            SetBoard(levels->CurrentLevel(), model, std::move(*layout));
            return;
        }
    }
    const Grid::LevelDataPtr& level = levels->CurrentLevel();
    if (!level) {
        eng::Log::error("VisualGridPvp: no level chosen for the board");
        return;
    }
    // The match's seed: the level record it was started with, else the
    // seed the level chooser stamped.
    const MatchContext* match = MatchContext::Of(world());
    const std::int32_t seed =
        match ? match->boardSeed(level->GenerationSeed()) : level->GenerationSeed();
    SetBoard(level, model, Grid::BoardSetup::Generate(*model, *level, levels->Tiles(), seed));
}

eng::GameObject* VisualGridPvp::tapParticle(int i) const {
    // The result can also be null for a valid index, when the maker returned nothing or the object
    // has since been destroyed.
    if (i < 0 || i >= kTapParticles) return nullptr;
    return turnAnnoyParticleSystems_[static_cast<std::size_t>(i)].get();
}

void VisualGridPvp::OnEventInput(pw::INPUT_TYPE type, bool pressed) {
    BoardTurnServices& turns = turnServices();
    // This comes before the checks below because they end the call in just the situations where
    // the particle is wanted, such as a press while the computer or the online opponent is
    // playing.
    if (type == pw::INPUT_TYPE::MOUSE_L && pressed && !turns.IsTurnOwnerLocal()) playTapParticle();
    if (!turns.HasTurnOwner() || turns.TurnOwnerIsAI()) return;
    // Input is dropped, not queued, while the board still has actions to play.
    if (virtualGrid() && virtualGrid()->HasGridActions()) return;
    if (turns.IsOnlineMatchActive() && !turns.IsTurnOwnerLocal()) return;
    VisualGrid::OnEventInput(type, pressed);
}

void VisualGridPvp::playTapParticle() {
    eng::GameObject* particle = tapParticle(particleIndex_);
    // The ring runs 0 to 4 and then back to 0, so quick presses overlap on different particles.
    // The index advances even when the slot is empty, so one missing particle does not block the
    // rest.
    particleIndex_ = (particleIndex_ + 1) % kTapParticles;
    if (!particle) return;
    std::vector<eng::ParticleSystem*> systems =
        particle->getComponentsInChildren<eng::ParticleSystem>();
    if (systems.size() >= kParticleLayers) {
        // A local draw: the other phone does not repeat it.
        const int row = pw::Random::randomInt(0, kTapParticles - 1, "def");
        // One row number selects both the picture on the fourth system and the matching colour for
        // the second and third, so kTapColors must keep the order of the sheet's rows.
        LookOf(systems[3])->sheetRow = row;
        for (std::size_t i : {1u, 2u})
            LookOf(systems[i])->startColor = kTapColors[static_cast<std::size_t>(row)];
    }
    const eng::Vec2 point = turnServices().ScreenToWorld(world().input().mousePosition());
    particle->transform().setPosition({point.x, point.y, kTapDepth});
    if (!systems.empty()) PlayParticles(systems[0]);
}

}  // namespace app
