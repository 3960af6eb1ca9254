// The database's whole load: the five local save files and the four server
// copies as bytes, merged record by record by save time, then one save to
// the server. The input is a flags byte (1: offline, 2: the server read
// fails) and nine parts split by 0x1f: the local GameData, PlayerData,
// InventoryData, SinglePlayerData and RemoteSettingsData files, then the
// server's game-data, player-data, inventory-data and singleplayer-data
// (an empty part: no such file or copy).
//
// What must hold: the load completes; each record is the newer readable copy
// (a tie keeps the local one), else a new one; an unreadable file is moved
// to "<file>.corrupt" and an unreadable server copy kept as
// "<file>.server-corrupt", each with its log line; every save file reads
// back as what was loaded; the send puts what was loaded on the server, and
// leaves the server alone when this run did not read it or when a copy it
// could not read has no local copy to replace it.
#include <unistd.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "app/common/ConstantsApp.h"
#include "app/data/Clock.h"
#include "app/data/Database.h"
#include "app/data/RemoteSettingsData.h"
#include "app/data/save/GameData.h"
#include "app/data/save/InventoryData.h"
#include "app/data/save/PlayerData.h"
#include "app/data/save/SinglePlayerData.h"
#include "engine/application.h"
#include "engine/file_io.h"
#include "engine/json/record.h"
#include "engine/log.h"
#include "engine/prefs.h"
#include "engine/world.h"
#include "fuzz_input.h"
#include "platform/storage/InProcessGameStorage.h"

namespace {

namespace fs = std::filesystem;

constexpr char kPartSeparator = '\x1f';
constexpr const char* kFuzzUser = "fuzz-user";
constexpr const char* kFuzzDevice = "0123456789abcdef0123456789abcdef";
constexpr std::size_t kParts = 9;

using Parts = std::array<std::optional<std::string>, kParts>;

[[noreturn]] void broken(const std::string& what) {
    std::fprintf(stderr, "database_load: %s\n", what.c_str());
    std::abort();
}

Parts splitParts(std::string_view text) {
    Parts parts;
    for (std::size_t i = 0; i < kParts; ++i) {
        const std::size_t end = text.find(kPartSeparator);
        const std::string_view part = text.substr(0, end);
        if (!part.empty()) parts[i] = std::string(part);
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + 1);
    }
    return parts;
}

// A data folder of its own for each input, gone when the input is done (the
// fuzzer ends without running exit handlers); in memory where the system
// has such a folder, since every save file is synced to disk.
class DataFolder {
public:
    DataFolder() {
        std::error_code ec;
        const fs::path base =
            fs::is_directory("/dev/shm", ec) ? fs::path("/dev/shm") : fs::temp_directory_path();
        std::string pattern = (base / "qg-fuzz-database-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) broken("no temporary folder");
        path_ = pattern;
        std::string error;
        if (!eng::writeFileAtomically(path_ / "device-id", kFuzzDevice, error)) broken(error);
    }
    ~DataFolder() {
        std::error_code ignored;
        fs::remove_all(path_, ignored);
    }
    DataFolder(const DataFolder&) = delete;
    DataFolder& operator=(const DataFolder&) = delete;
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

fs::path fileOf(const fs::path& folder, std::string_view stem) {
    return folder / (std::string(stem) + "-" + kFuzzDevice + ".dat");
}

template <class T>
std::unique_ptr<T> readable(const std::optional<std::string>& text) {
    if (!text) return nullptr;
    auto record = std::make_unique<T>();
    if (!eng::fromJsonOverwrite(*text, *record)) return nullptr;
    return record;
}

// A record's contents as the game uses them: repaired, without the save time.
template <class T>
std::string contents(const std::string& json) {
    T record;
    if (!eng::fromJsonOverwrite(json, record)) return "<unreadable>";
    record.Validate();
    record.setSaveTimestamp("");
    return eng::toJson(record);
}

struct Run {
    Parts parts;
    bool serverRead = false;  // online, and the read answered
    fs::path folder;
    eng::LogCapture* log = nullptr;
};

// Checks one record after the load; true when its server copy is held
// (unreadable, with no local copy to take its place).
template <class T>
bool checkLoaded(const T& loaded, const Run& run, std::size_t localPart,
                 std::optional<std::size_t> serverPart) {
    const std::string name(T::FILE_NAME);
    const std::optional<std::string>& local = run.parts[localPart];
    static const std::optional<std::string> none;
    const std::optional<std::string>& server =
        serverPart && run.serverRead ? run.parts[*serverPart] : none;
    const auto fromFile = readable<T>(local);
    const auto fromServer = readable<T>(server);

    std::string expected = eng::toJson(T{});
    if (fromFile && fromServer)
        expected = fromServer->SaveTimestampDateTime() > fromFile->SaveTimestampDateTime() ? *server
                                                                                           : *local;
    else if (fromFile)
        expected = *local;
    else if (fromServer)
        expected = *server;
    const std::string got = contents<T>(eng::toJson(loaded));
    if (got != contents<T>(expected)) broken(name + ": loaded " + got + "\n  expected " + expected);

    const fs::path file = fileOf(run.folder, T::FILE_NAME);
    if (local && !fromFile) {
        fs::path kept = file;
        kept += ".corrupt";
        if (eng::readFileText(kept) != *local) broken(name + ": the unreadable file was not kept");
        if (!run.log->containsPart("Save file " + file.string() + " is unreadable"))
            broken(name + ": no line for the unreadable file");
    }
    if (server && !fromServer) {
        fs::path kept = file;
        kept += ".server-corrupt";
        if (eng::readFileText(kept) != *server)
            broken(name + ": the unreadable server copy was not kept");
        if (!run.log->containsPart("Server copy of " + name + " is unreadable"))
            broken(name + ": no line for the unreadable server copy");
    }
    // A record with nothing in it may go unwritten (a campaign without a city).
    const std::optional<std::string> onDisk = eng::readFileText(file);
    if (onDisk ? contents<T>(*onDisk) != got : got != contents<T>(eng::toJson(T{})))
        broken(name + ": the save file differs");
    return server && !fromServer && !fromFile;
}

// After the send: the server holds what was loaded, or what it held before.
template <class T>
void checkSent(const T& loaded, const std::optional<std::string>& before,
               const std::optional<std::string>& after, bool mayWrite) {
    const std::string name(T::FILE_NAME);
    if (!mayWrite) {
        if (after != before) broken(name + ": a server copy this run may not replace changed");
        return;
    }
    if (!after) broken(name + ": nothing reached the server");
    if (contents<T>(*after) != contents<T>(eng::toJson(loaded)))
        broken(name + ": the server holds " + *after);
}

void step(eng::World& world) {
    world.step(1.0 / 60);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    const std::string_view text = fuzz::Text(data + 1, size - 1);
    const bool offline = (data[0] & 1) != 0;
    const bool readFails = (data[0] & 2) != 0;
    Run run;
    run.parts = splitParts(text);
    run.serverRead = !offline && !readFails;

    const DataFolder scratch;
    const fs::path& folder = scratch.path();
    run.folder = folder;
    const std::string_view stems[] = {
        app::GameData::FILE_NAME, app::Save::PlayerData::FILE_NAME, app::InventoryData::FILE_NAME,
        app::SinglePlayerData::FILE_NAME, app::RemoteSettingsData::FILE_NAME};
    for (std::size_t i = 0; i < 5; ++i) {
        if (!run.parts[i]) continue;
        std::string error;
        if (!eng::writeFileAtomically(fileOf(folder, stems[i]), *run.parts[i], error))
            broken(error);
    }

    app::ConstantsApp::resetForTests();
    app::ConstantsApp::OfflineModeEnabled = offline;
    eng::LogCapture log;
    run.log = &log;
    {
        app::ManualClock clock{app::DateTime::utc(2030, 1, 1)};
        eng::Application application{folder, folder, "en_US.UTF-8"};
        eng::Preferences prefs{folder / "prefs.json"};
        eng::World world;
        platform::InProcessGameStorage storage{world};
        storage.signIn(kFuzzUser);
        const std::string collection(app::SaveData::COLLECTION);
        const std::string keys[] = {
            std::string(app::GameData::KEY), std::string(app::Save::PlayerData::KEY),
            std::string(app::InventoryData::KEY), std::string(app::SinglePlayerData::KEY)};
        for (std::size_t i = 0; i < 4; ++i)
            if (run.parts[5 + i]) storage.put(kFuzzUser, collection, keys[i], *run.parts[5 + i]);
        if (readFails) storage.failCalls("read", "connection reset");

        app::DatabaseServices services;
        services.application = &application;
        services.preferences = &prefs;
        services.storage = &storage;
        // No remote-settings service: its values would replace the file's.
        services.userId = [] { return std::string(kFuzzUser); };
        services.onNetworkError = [] {};
        services.clock = &clock;
        auto* db = world.createObject("Database")->addComponent<app::Database>(services);

        const eng::AsyncOp load = db->Load();
        for (int i = 0; i < 30 && !load->isDone(); ++i)
            step(world);
        if (!load->isDone()) broken("the load never finished");
        if (load->failed()) broken("the load failed: " + load->error());

        const bool heldGame = checkLoaded(*app::Database::GameData(), run, 0, 5);
        const bool heldPlayer = checkLoaded(*app::Database::PlayerData(), run, 1, 6);
        const bool heldInventory = checkLoaded(*app::Database::InventoryData(), run, 2, 7);
        checkLoaded(*app::Database::SinglePlayerData(), run, 3, 8);
        checkLoaded(*app::Database::RemoteSettingsData(), run, 4, std::nullopt);

        std::array<std::optional<std::string>, 3> before;
        for (std::size_t i = 0; i < 3; ++i)
            before[i] = storage.get(kFuzzUser, collection, keys[i]);
        db->Save(true);
        for (int i = 0; i < 30 && (db->saving() || storage.pending() > 0); ++i)
            step(world);
        if (db->saving()) broken("the send never finished");
        checkSent(*app::Database::GameData(), before[0],
                  storage.get(kFuzzUser, collection, keys[0]), run.serverRead && !heldGame);
        checkSent(*app::Database::PlayerData(), before[1],
                  storage.get(kFuzzUser, collection, keys[1]), run.serverRead && !heldPlayer);
        checkSent(*app::Database::InventoryData(), before[2],
                  storage.get(kFuzzUser, collection, keys[2]), run.serverRead && !heldInventory);
    }
    app::ConstantsApp::resetForTests();
    return 0;
}
