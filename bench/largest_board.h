// The largest authored two-player board, generated from a fixed seed with a
// human turn owner installed: the set-up the board and computer benchmarks
// share. `board` stays null when the game data cannot be read.
#pragma once

#include <memory>
#include <optional>

#include "app/grid/VirtualGrid.h"
#include "app/grid/level/BoardSetup.h"
#include "app/match/Player.h"
#include "app/match/PlayerManager.h"
#include "app/states/GameplayBoardMatch.h"
#include "engine/log.h"
#include "engine/world.h"
#include "pw/random/Random.h"
#include "sim/SimContent.h"

namespace bench {

struct LargestBoard {
    static std::optional<sim::SimContent> loadQuietly() {
        eng::Log::setConsoleLevel(eng::LogLevel::Error);
        return sim::SimContent::Load(sim::SimContent::DefaultAssets());
    }

    std::optional<sim::SimContent> content = loadQuietly();
    std::shared_ptr<app::Grid::LevelData> level;
    eng::World world;
    app::PlayerManager manager;
    app::VirtualGrid* board = nullptr;

    LargestBoard() {
        if (!content) return;
        level = std::make_shared<app::Grid::LevelData>(*content->LargestLevel());
        level->setGenerationSeed(8675309);
        pw::Random::resetForTests(1);
        manager.setTurnOwner(std::make_shared<app::Player>(false));
        board = world.createObject("Board")->addComponent<app::VirtualGrid>();
        auto* match = board->gameObject().addComponent<app::GameplayBoardMatch>();
        match->setPlayers(&manager);
        board->SetMatch(match);
        app::Grid::BoardSetup::Generate(*board, *level, content->tiles);
    }
};

}  // namespace bench
