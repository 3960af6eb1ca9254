// Where the ad screens find the advertising service: the application
// root's services, else the world's registered ones; null without either.
#pragma once

namespace eng {
class World;
}
namespace platform {
class Advertising;
}

namespace app {

platform::Advertising* advertisingOf(eng::World& world);

// The channel mutes back as the player set them (all on without settings).
void restoreSoundMutes();
void muteAllSound();

}  // namespace app
