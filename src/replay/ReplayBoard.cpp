#include "replay/ReplayBoard.h"

#include "app/data/LevelRecord.h"
#include "app/grid/VirtualGrid.h"
#include "app/grid/level/BoardSetup.h"
#include "app/grid/view/VisualGrid.h"
#include "app/match/LevelManager.h"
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
        const app::MatchContext* match = app::MatchContext::Of(world());
        const std::int32_t seed =
            match ? match->boardSeed(level_->GenerationSeed()) : level_->GenerationSeed();
        view->SetBoard(level_, model,
                       app::Grid::BoardSetup::Generate(*model, *level_, tiles_, seed));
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
    app::MatchEntry entry;
    entry.level = app::LevelRecord(choice.kingdom, choice.level, choice.seed);
    if (!board->levels_->LoadLevelData(*entry.level)) return nullptr;
    board->match_ = std::make_unique<app::MatchContext>(world, std::move(entry));
    board->match_->Attach();
    board->level_ = board->levels_->CurrentLevel();

    eng::GameObject* canvas = world.createUIObject("Canvas");
    canvas->addComponent<eng::Canvas>();
    eng::GameObject* object = world.createUIObject("Board", canvas);
    object->rectTransform()->setSizeDelta(kBoardSize);
    board->model_ = object->addComponent<app::VirtualGrid>();
    object->addComponent<BoardSetUp>(board->level_, content.tiles);
    board->view_ = object->addComponent<app::VisualGrid>();
    board->model_->SetMatch(object->addComponent<app::GameplayBoardMatch>());
    board->match_->board.set(board->model_);
    board->match_->view.set(board->view_);
    board->view_->Configure(content.settings);
    return board;
}

}  // namespace replay
