// Other people's Facebook pictures (a friend's, the opponent's): the
// graph's square picture of a Facebook id, asked with the player's token,
// decoded and registered with the world's pictures as "facebook-<id>".
// The answer comes once, on the main thread: a handle to the picture, or
// an empty one when there is no picture to be had (not logged in, an id
// that is no Facebook id, a failed request, a reply that is not a
// picture; each logged), and the caller keeps its default picture.
#pragma once

#include <functional>
#include <string>

#include "engine/render/runtime_pictures.h"

namespace eng {
class World;
}

namespace app {

class FacebookPictures {
public:
    static constexpr const char* kPictureQuery = "/picture?type=square&height=205&width=205";

    // Facebook ids are digits; anything else would steer the graph's path.
    static bool IsFacebookId(const std::string& id);
    static void Fetch(eng::World& world, const std::string& facebookId,
                      std::function<void(eng::PictureHandle)> done);
};

}  // namespace app
