#include "replay/ReplayBoard.h"

#include "app/grid/VirtualGrid.h"
#include "app/grid/level/BoardSetup.h"
#include "app/grid/view/VisualGrid.h"
#include "app/match/LevelManager.h"
#include "app/network/LevelData.h"
#include "app/states/GameplayBoardMatch.h"
#include "engine/log.h"
#include "engine/ui/canvas.h"
#include "pw/random/Random.h"

namespace replay {

namespace {

// The view's usual size in the gameplay scene, centred on the screen.
constexpr eng::Vec2 kBoardSize{1000, 1000};

// Generates the board on the first frame, between the model's first-frame
// reset and the view's layout, as the game's board views do: generated
// earlier, the model's reset would forget the seasoning tiles already made
// and the refills would spawn more than in the game.
class BoardSetUp final : public eng::Component {
public:
    BoardSetUp(app::Grid::LevelDataPtr level, const app::Grid::TileTable& tiles)
        : level_(std::move(level)), tiles_(tiles) {}

    void start() override {
        auto* model = getComponent<app::VirtualGrid>();
        auto* view = getComponent<app::VisualGrid>();
        if (!model || !view || !level_) return;
        view->SetBoard(level_, model, app::Grid::BoardSetup::Generate(*model, *level_, tiles_));
    }

private:
    app::Grid::LevelDataPtr level_;
    app::Grid::TileTable tiles_;
};

}  // namespace

ReplayBoard::~ReplayBoard() = default;

std::unique_ptr<ReplayBoard> ReplayBoard::Create(const sim::SimContent& content,
                                                 const BoardChoice& choice) {
    if (choice.kingdom < 0 || choice.kingdom >= sim::SimContent::kKingdoms) {
        eng::Log::error("Replay: there is no kingdom " + std::to_string(choice.kingdom));
        return nullptr;
    }
    pw::Random::ResetSessions(static_cast<std::uint64_t>(static_cast<std::uint32_t>(choice.seed)));

    std::unique_ptr<ReplayBoard> board(new ReplayBoard());
    eng::World& world = board->world_;

    // Copies: choosing a level stamps its seed on the level record.
    app::LevelManager::LevelList levels;
    for (const auto& level : content.kingdoms[static_cast<std::size_t>(choice.kingdom)])
        if (level) levels.push_back(std::make_shared<app::Grid::LevelData>(*level));
    board->levels_ = world.createObject("LevelManager")->addComponent<app::LevelManager>();
    board->levels_->setTiles(content.tiles);
    board->levels_->setKingdomLevels(choice.kingdom, std::move(levels));
    if (!board->levels_->LoadLevelData(
            app::Network::LevelData(choice.kingdom, choice.level, choice.seed)))
        return nullptr;
    board->level_ = board->levels_->CurrentLevel();

    eng::GameObject* canvas = world.createUIObject("Canvas");
    canvas->addComponent<eng::Canvas>();
    eng::GameObject* object = world.createUIObject("Board", canvas);
    object->rectTransform()->setSizeDelta(kBoardSize);
    board->model_ = object->addComponent<app::VirtualGrid>();
    object->addComponent<BoardSetUp>(board->level_, content.tiles);
    board->view_ = object->addComponent<app::VisualGrid>();
    board->model_->SetMatch(object->addComponent<app::GameplayBoardMatch>());
    board->view_->Configure(content.settings);
    return board;
}

}  // namespace replay
