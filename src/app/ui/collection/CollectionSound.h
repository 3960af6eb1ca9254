// The collection screens' effect clips, by the sound manifest's field name;
// silent without a manifest (tests, headless tools).
#pragma once

#include <string_view>

namespace eng {
class World;
}

namespace app {

void PlayCollectionSound(eng::World& world, std::string_view field);

}  // namespace app
