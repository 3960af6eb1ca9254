// A world, an asset store over two temp folders (streaming assets and
// built-in resources) and the asset manager attached to both. Files are
// written by each test before its first lookup: the store scans a folder
// when it first opens it.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "engine/assets/asset_store.h"
#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/world.h"
#include "pw/assets/AssetManager.h"
#include "support/temp_dir.h"

namespace test {

class AssetFixture : public ::testing::Test {
protected:
    void SetUp() override {
        pw::AssetManager::resetForTests();
        pw::AssetManager::attach(world, store, settings());
        world.createObject("Root")->addComponent<UnscaledSweep>();
    }
    void TearDown() override { pw::AssetManager::resetForTests(); }
    virtual pw::AssetManagerSettings settings() { return {}; }

    void write(const std::string& rel, const std::string& text) {
        std::filesystem::path file = dir / rel;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
    }
    void resource(const std::string& rel, const std::string& text) {
        write("Resources/" + rel, text);
    }
    void bundleFile(const std::string& id, const std::string& rel, const std::string& text) {
        write("streaming/bundles/" + id + "/" + rel, text);
    }
    // A template whose root sits at a telling local pose.
    static std::string prefab(const std::string& name) {
        return R"({"name": ")" + name +
               R"(", "position": [1, 2, 0], "rotation": 30, "scale": [2, 2, 1]})";
    }
    // Enough of a PNG for the engine to read its size.
    static std::string png(int w, int h) {
        std::string s("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16);
        for (int v : {w, h})
            for (int shift : {24, 16, 8, 0})
                s += static_cast<char>((v >> shift) & 0xff);
        return s;
    }
    // The app's root raises its unscaled event in the update step.
    struct UnscaledSweep : eng::Component {
        void update() override { pw::AssetManager::update(world().time().unscaledDeltaTime); }
    };
    void frame(int count = 1) {
        for (int i = 0; i < count; ++i)
            world.step(1.0 / 60);
    }

    TempDir dir;
    eng::World world;
    eng::AssetStore store{dir / "streaming", dir / "Resources"};
};

}  // namespace test
