// A full save and a full load of the five records, offline, with a player
// about as far along as a long-time one: every item of the game touched and
// a few hundred quest records. Both run through the real files (each write
// is flushed to the disk), so the numbers include the file system.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>
#include <string>

#include "app/common/ConstantsApp.h"
#include "app/data/Database.h"
#include "engine/application.h"
#include "engine/log.h"
#include "engine/prefs.h"
#include "engine/world.h"

namespace {

namespace fs = std::filesystem;

class BenchFolder {
public:
    BenchFolder() {
        path_ =
            fs::temp_directory_path() / ("qg-bench-db-" + std::to_string(std::random_device{}()));
        fs::create_directories(path_);
    }
    ~BenchFolder() {
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

// Fills the live records and marks them all dirty.
void growRecords() {
    app::InventoryData& inventory = *app::Database::InventoryData();
    for (int id = 0; id < 60; ++id) {
        inventory.GetRecipeData(id).setIsDirty(true);
        inventory.GetTruckData(id);
        inventory.GetOutfitData(100 + id);
        inventory.GetFoodmojiData(id);
    }
    for (int id = 0; id < 7; ++id)
        inventory.GetKingdomData(id);
    app::SinglePlayerData& campaign = *app::Database::SinglePlayerData();
    for (int id = 0; id < 15; ++id) {
        auto& city = campaign.GetCityData(id);
        for (int level = 0; level < 16; ++level)
            city.ZoneNodes().emplace_back(100 + level);
        city.setIsDirty(true);
    }
    app::Save::PlayerData& player = *app::Database::PlayerData();
    for (int id = 0; id < 300; ++id)
        player.GetQuestData(id);
    for (int i = 0; i < 9; ++i)
        player.ModifySeasoningCount(static_cast<app::SeasoningTileType>(i + 1), 10);
    app::Database::GameData()->setIsDirty(true);
    app::Database::RemoteSettingsData()->setIsDirty(true);
}

struct BenchDatabase {
    BenchDatabase() {
        eng::Log::setConsoleLevel(eng::LogLevel::Error);
        app::ConstantsApp::OfflineModeEnabled = true;
        app::DatabaseServices services;
        services.application = &application;
        services.preferences = &prefs;
        database = world.createObject("Database")->addComponent<app::Database>(services);
        database->Load();
        growRecords();
        database->Save(false);
    }
    ~BenchDatabase() { app::ConstantsApp::OfflineModeEnabled = false; }

    BenchFolder folder;
    eng::Application application{folder.path(), folder.path(), "en_US.UTF-8"};
    eng::Preferences prefs{folder.path() / "prefs.json"};
    eng::World world;
    app::Database* database = nullptr;
};

void BM_DatabaseSaveAll(benchmark::State& state) {
    BenchDatabase bench;
    for (auto _ : state) {
        state.PauseTiming();
        app::Database::GameData()->setIsDirty(true);
        app::Database::PlayerData()->setIsDirty(true);
        app::Database::InventoryData()->setIsDirty(true);
        app::Database::SinglePlayerData()->setIsDirty(true);
        app::Database::RemoteSettingsData()->setIsDirty(true);
        state.ResumeTiming();
        bench.database->Save(false);
    }
}
BENCHMARK(BM_DatabaseSaveAll)->Unit(benchmark::kMillisecond);

void BM_DatabaseLoadAll(benchmark::State& state) {
    BenchDatabase bench;
    for (auto _ : state) {
        eng::AsyncOp load = bench.database->Load();  // reads, merges and saves back
        benchmark::DoNotOptimize(load->isDone());
    }
}
BENCHMARK(BM_DatabaseLoadAll)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
