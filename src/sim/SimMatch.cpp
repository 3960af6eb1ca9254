#include "sim/SimMatch.h"

#include <cstdio>

#include "app/grid/VirtualGrid.h"
#include "app/grid/level/BoardSetup.h"
#include "app/grid/view/VisualGrid.h"
#include "app/match/AIMoveChoice.h"
#include "app/match/Player.h"
#include "app/match/PlayerManager.h"
#include "engine/world.h"
#include "pw/random/Random.h"
#include "sim/SimRoutineTurn.h"
#include "sim/SimServices.h"

namespace sim {

namespace {

int chooseKingdom(const SimContent& content, const SimOptions& options) {
    if (options.kingdom >= 0) return options.kingdom;
    std::vector<int> playable;
    for (int k = 0; k < SimContent::kKingdoms; ++k)
        if (!content.kingdoms[static_cast<std::size_t>(k)].empty()) playable.push_back(k);
    if (playable.empty()) return 0;
    return pw::Random::randomObject(pw::Random::kDefaultSession, playable);
}

}  // namespace

SimResult PlayMatch(const SimContent& content, const SimOptions& options,
                    const std::vector<SimMove>* recorded) {
    SimResult result;
    pw::Random::resetForTests(static_cast<std::uint64_t>(static_cast<std::uint32_t>(options.seed)));

    result.kingdom = chooseKingdom(content, options);
    if (result.kingdom < 0 || result.kingdom >= SimContent::kKingdoms ||
        content.kingdoms[static_cast<std::size_t>(result.kingdom)].empty()) {
        result.ok = false;
        result.error = "no levels in kingdom " + std::to_string(result.kingdom);
        return result;
    }
    const auto& list = content.kingdoms[static_cast<std::size_t>(result.kingdom)];
    const int count = static_cast<int>(list.size());
    result.levelIndex = options.levelIndex >= 0
                            ? options.levelIndex
                            : pw::Random::randomInt(0, count - 1, pw::Random::kDefaultSession);
    if (result.levelIndex >= count) {
        result.ok = false;
        result.error = "kingdom " + std::to_string(result.kingdom) + " has no level " +
                       std::to_string(result.levelIndex);
        return result;
    }
    auto level =
        std::make_shared<app::Grid::LevelData>(*list[static_cast<std::size_t>(result.levelIndex)]);
    level->setGenerationSeed(options.seed);
    result.width = level->Width();
    result.height = level->Height();

    eng::World world;
    QuietServices services;
    RunnerTurns turns;
    app::PlayerManager manager;
    std::array<app::PlayerPtr, 2> players{std::make_shared<app::Player>(true),
                                          std::make_shared<app::Player>(false)};
    const float threshold = static_cast<float>(level->BaseWinThreshold());
    for (auto& p : players)
        p->setWinThreshold(threshold);
    manager.InitializePlayers(players[0], players[1], options.movesPerTurn);
    manager.setWinThreshold(threshold);

    eng::GameObject* boardObject = world.createUIObject("Board");
    boardObject->rectTransform()->setSizeDelta({1000, 1000});
    auto* model = boardObject->addComponent<app::VirtualGrid>();
    auto* view = boardObject->addComponent<app::VisualGrid>();
    view->Configure(content.settings);
    view->SetServices(&services);
    view->SetTurnServices(&turns);
    model->SetPlayerManager(&manager);
    app::Grid::CellLayout layout = app::Grid::BoardSetup::Generate(*model, *level, content.tiles);
    view->SetBoard(level, model, std::move(layout));
    world.step(options.dt);
    ++result.frames;

    app::AIMoveChoice choice(*model, *level, content.tiles);
    std::size_t next = 0;
    auto settle = [&] {
        int frames = 0;
        while (!model->ReadyForNewAction()()) {
            if (++frames > options.settleFrameLimit) return false;
            world.step(options.dt);
        }
        result.frames += frames;
        return true;
    };

    bool ended = false;
    for (int turn = 0; turn < options.maxTurns && !ended; ++turn) {
        const app::PlayerPtr& owner = players[static_cast<std::size_t>(turn % 2)];
        owner->setMoveActionsAvailable(options.movesPerTurn);
        manager.setTurnOwner(owner);
        manager.setTurnCount(turn + 1);
        result.turns = turn + 1;
        if (options.routineTurns && !recorded) {
            const std::size_t before = result.played.size();
            const RoutineTurn routine{world,
                                      *view,
                                      *model,
                                      manager,
                                      *owner,
                                      choice,
                                      options.skill[static_cast<std::size_t>(turn % 2)],
                                      options.dt,
                                      options.settleFrameLimit * 10LL};
            if (!PlayRoutineTurn(routine, result.played, result.frames)) {
                result.ok = false;
                result.error = "the computer's turn " + std::to_string(turn + 1) + " did not end";
                ended = true;
            }
            result.moves += static_cast<int>(result.played.size() - before);
            ended = ended || manager.IsMatchEnd();
            continue;
        }
        while (owner->HasMoves() && !ended) {
            if (recorded && next >= recorded->size()) {
                ended = true;
                break;
            }
            SimMove move;
            if (recorded) {
                move = (*recorded)[next++];
                if (move.kind == SimMove::Kind::Recipe) {
                    std::fprintf(stderr, "line %d: recipe moves are not played here; skipped\n",
                                 move.line);
                    continue;
                }
                if (!model->IsSwapOfSwappableTiles(move.first, move.second)) {
                    result.ok = false;
                    result.error = "line " + std::to_string(move.line) + ": \"" + FormatMove(move) +
                                   "\" is not a swap on this board";
                    ended = true;
                    break;
                }
            } else {
                const auto chosen =
                    choice.ChooseSwap(options.skill[static_cast<std::size_t>(turn % 2)]);
                if (!chosen) {
                    // Nothing on the board can move: the move is passed.
                    owner->UseMoveAction(true);
                    continue;
                }
                move.first = (*chosen)[0];
                move.second = (*chosen)[1];
            }
            model->PerformSwap(move.first, move.second);
            result.played.push_back(move);
            ++result.moves;
            if (!settle()) {
                result.ok = false;
                result.error =
                    "the board did not settle after move " + std::to_string(result.moves);
                ended = true;
                break;
            }
            for (int idle = 0; idle < options.idleFrames; ++idle)
                world.step(options.dt);
            result.frames += options.idleFrames;
            if (owner->DidWin()) {
                manager.setIsMatchEnd(true);
                ended = true;
            }
        }
    }
    result.likes = {players[0]->Score().Total(), players[1]->Score().Total()};
    if (players[0]->DidWin())
        result.winner = 0;
    else if (players[1]->DidWin())
        result.winner = 1;
    else if (result.likes[0] != result.likes[1])
        result.winner = result.likes[0] > result.likes[1] ? 0 : 1;
    result.hash = model->StateHash();
    return result;
}

std::string FormatResult(int number, std::int32_t seed, const SimResult& r) {
    char text[256];
    const char* winner = r.winner == 0 ? "A" : r.winner == 1 ? "B" : "none";
    std::snprintf(text, sizeof text,
                  "match %d seed %d level %d/%d %dx%d winner %s moves %d likes %.0f %.0f hash "
                  "%016llx",
                  number, seed, r.kingdom, r.levelIndex, r.width, r.height, winner, r.moves,
                  static_cast<double>(r.likes[0]), static_cast<double>(r.likes[1]),
                  static_cast<unsigned long long>(r.hash));
    return text;
}

}  // namespace sim
