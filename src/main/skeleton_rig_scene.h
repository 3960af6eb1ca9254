// A developer scene for looking at skeleton drawing: three customers built
// from one rig by combining a body skin, a face skin and a prop skin, each
// shaped by its own bone scales (the local-pose hook) and playing the rig's
// cheer at a different point. Started with --scene skeleton-rig.
#pragma once

#include <string_view>

namespace eng {
class World;
}

namespace qg {

inline constexpr std::string_view kSkeletonRigScene = "skeleton-rig";

void registerSkeletonRigScene(eng::World& world);

}  // namespace qg
