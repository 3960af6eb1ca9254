// The desktop Facebook stand-in's people ("Data/settings/facebook_people":
// the game server's Facebook test identities with a portrait each, under
// art/portraits/): the stand-in answers "/me/picture" with the portrait of
// the identity it logs in as, and its graph answers "/<id>/picture" with
// each person's portrait file. A missing file leaves the stand-in's own
// picture; a malformed entry or an unreadable portrait is logged and skipped.
#pragma once

#include <filesystem>

namespace eng {
class AssetStore;
}
namespace platform {
class InProcessFacebook;
class InProcessSocialGraph;
}  // namespace platform

namespace qg {

void holdDesktopFacebookPeople(eng::AssetStore& assets, const std::filesystem::path& assetsDir,
                               platform::InProcessFacebook& facebook,
                               platform::InProcessSocialGraph& graph);

}  // namespace qg
