// The least the application shell and the outfit manifest need of an outfit
// record: its asset package path. The full outfit record completes this.
#pragma once

#include <string>

#include "app/data/ManifestData.h"

namespace app {

struct OutfitData : ManifestData {
    std::string AssetBundlePath;

    template <class V>
    void visitFields(V&& v) {
        ManifestData::visitFields(v);
        v("assetBundlePath", AssetBundlePath);
    }
};

}  // namespace app
