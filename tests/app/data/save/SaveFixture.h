// The saved files of tests/app/fixtures/saves: one of each record, written
// for the device id below, with texts the game wrote in earlier versions
// (US and German date texts) besides today's forms.
#pragma once

#include <filesystem>
#include <string>

#include "engine/file_io.h"
#include "engine/source_dir.h"

namespace test {

inline constexpr const char* kFixtureDevice = "0f1e2d3c4b5a69788796a5b4c3d2e1f0";

inline std::filesystem::path saveFixtureFolder() {
    return std::filesystem::path(eng::SourceDir()) / "tests/app/fixtures/saves";
}

inline std::string saveFixtureFile(const std::string& stem) {
    return stem + "-" + kFixtureDevice + ".dat";
}

inline std::string saveFixtureText(const std::string& stem) {
    return eng::readFileText(saveFixtureFolder() / saveFixtureFile(stem)).value_or("");
}

// Copies every fixture file into `folder`.
inline void copySaveFixtures(const std::filesystem::path& folder) {
    std::filesystem::create_directories(folder);
    for (const auto& entry : std::filesystem::directory_iterator(saveFixtureFolder()))
        std::filesystem::copy_file(entry.path(), folder / entry.path().filename(),
                                   std::filesystem::copy_options::overwrite_existing);
}

}  // namespace test
