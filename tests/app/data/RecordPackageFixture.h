// Asset packages of static records written into a temporary streaming
// folder: a package is a folder under "AssetBundles" with templates and a
// sprites.json declaring its sprites (without pictures).
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <string>

#include "app/data/RecordFixture.h"
#include "engine/assets/asset_store.h"
#include "support/temp_dir.h"

namespace test {

class RecordPackageFixture : public RecordFixture {
protected:
    // Writes (or rewrites) the package at `path` below "AssetBundles".
    void addPackage(const std::string& path, std::initializer_list<std::string> templates,
                    std::initializer_list<std::string> sprites, int spriteWidth = 64) {
        const std::filesystem::path folder = dir / ("AssetBundles/" + path);
        std::filesystem::create_directories(folder);
        for (const std::string& name : templates)
            std::ofstream(folder / (name + ".prefab.json"))
                << R"({"name": ")" << name << R"(", "components": []})";
        std::ofstream out(folder / "sprites.json");
        out << R"({"sprites": [)";
        const char* comma = "";
        for (const std::string& name : sprites) {
            out << comma << R"({"name": ")" << name << R"(", "width": )" << spriteWidth
                << R"(, "height": 32})";
            comma = ",";
        }
        out << "]}";
    }

    TempDir dir;
    eng::AssetStore store{dir.path(), dir / "Resources"};
};

}  // namespace test
