// Where the asset tests' fixture folders are.
#pragma once

#include <string>
#include "engine/source_dir.h"

namespace assets_test {

inline std::string fixtures() {
    return std::string(eng::SourceDir()) + "/tests/engine/assets/fixtures";
}
inline std::string streamingRoot() {
    return fixtures() + "/streaming";
}
inline std::string resourcesRoot() {
    return fixtures() + "/Resources";
}
// Relative to the streaming root, which is the form AssetStore::openPackage() takes; titleRoot()
// joins the two into the full folder path for code that reads the folder directly.
inline std::string titlePackage() {
    return "AssetBundles/screens/title";
}
inline std::string titleRoot() {
    return streamingRoot() + "/" + titlePackage();
}

}  // namespace assets_test
