// The shipped figure rig and a truck template's rig, read straight from the
// assets folder, for the battle stage's actor tests.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/skeleton/skeleton_data.h"
#include "engine/source_dir.h"

namespace stage_test {

inline std::filesystem::path assets() {
    if (const char* env = std::getenv("QG_ASSETS")) return env;
    return std::filesystem::path(eng::SourceDir()) / "assets";
}

inline std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

inline std::shared_ptr<const eng::SkeletonData> figureRig() {
    static const auto rig =
        eng::SkeletonData::fromJson(
            readFile(assets() / "AssetBundles/avatar/customer/data/customer.skel.json"), "customer")
            .data;
    return rig;
}

// The template entry of a truck (its component with the inline rig).
inline nlohmann::json truckEntry(const std::string& name) {
    const auto tmpl = nlohmann::json::parse(
        readFile(assets() / ("AssetBundles/trucks/" + name + "/truck_" + name + ".prefab.json")));
    return tmpl.at("components").at(0);
}

}  // namespace stage_test
