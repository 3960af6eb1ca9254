// Generated asset records: sound folders, animation clip facts and the
// constant asset names. Nothing in the game reads the sound constants yet.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "pw/assets/SpriteIndex.h"

namespace pw::manifest {

struct SoundFolder {
    SoundFolder() = default;
    explicit SoundFolder(std::vector<std::string> paths) : paths(std::move(paths)) {}
    std::vector<std::string> paths;
};

struct AnimationClipInfo {
    AnimationClipInfo(std::string name, float length, float fps)
        : name(std::move(name)), length(length), fps(fps) {}
    std::string name;
    float length = 0;
    float fps = 0;
};

namespace sound {

inline const SoundFolder& folderSound() {
    static const SoundFolder folder({"bite_cookie_02"});
    return folder;
}

namespace assets {
inline constexpr std::string_view NONE = "";
inline constexpr std::string_view bite_cookie_02 = "Sound/bite_cookie_02";
}  // namespace assets

}  // namespace sound

namespace sprite {
inline const SpriteIndex NONE{};
}  // namespace sprite

}  // namespace pw::manifest
