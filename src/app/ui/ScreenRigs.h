// A rig (skeleton data) shipped in a screen's own package, for the screen's
// animated parts: the hub's padlock, the daily reward's cards, the special
// offer's pictures. Null, with a warning, when the package lacks it: the
// part then shows its still picture.
#pragma once

#include <memory>
#include <string>

namespace eng {
class World;
class SkeletonData;
}  // namespace eng

namespace app {

std::shared_ptr<const eng::SkeletonData> ScreenPackageRig(eng::World& world,
                                                          const std::string& screenId,
                                                          const std::string& rigName);

}  // namespace app
