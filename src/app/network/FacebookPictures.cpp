/*
 * Fetches the picture of another Facebook user by id through the graph service, decodes the reply
 * and registers it with the world's pictures. Conditions that rule out a request answer at once
 * with an empty handle; otherwise the answer comes from the graph's callback.
 */
#include "app/network/FacebookPictures.h"

#include <algorithm>
#include <utility>

#include "app/network/FacebookSDK.h"
#include "engine/log.h"
#include "engine/render/picture_decode.h"
#include "engine/world.h"
#include "platform/facebook/GraphRequests.h"

namespace app {

// The empty test is needed because all_of is true for an empty range. "12345" passes; "", "12a"
// and a 33-digit text do not.
bool FacebookPictures::IsFacebookId(const std::string& id) {
    return !id.empty() && id.size() <= 32 &&
           std::all_of(id.begin(), id.end(), [](char c) { return c >= '0' && c <= '9'; });
}

void FacebookPictures::Fetch(eng::World& world, const std::string& facebookId,
                             std::function<void(eng::PictureHandle)> done) {
    // Holds done by reference, so it may be used only before done is moved into the request's
    // callback below.
    auto none = [&done](const std::string& why) {
        eng::Log::info("[FacebookPictures] No picture: " + why);
        if (done) done({});
    };
    if (!IsFacebookId(facebookId)) return none("'" + facebookId + "' is no Facebook id");
    platform::Facebook* sdk = FacebookSDK::Sdk();
    auto* graph = world.service<platform::GraphRequests>();
    if (!sdk || !sdk->isLoggedIn() || !graph) return none("not logged in to Facebook");
    platform::GraphRequest request;
    request.path = "/" + facebookId + kPictureQuery;
    request.accessToken = sdk->accessToken();
    // Kept as an address to compare. The reply uses it only if it is still the current world, so a
    // picture arriving after the world has changed is dropped and done gets an empty handle.
    eng::World* where = &world;
    graph->send(request, [where, facebookId,
                          done = std::move(done)](platform::GraphResponse reply) {
        eng::PictureHandle picture;
        if (!reply.ok) {
            eng::Log::info("[FacebookPictures] No picture of " + facebookId + ": " + reply.error);
        } else if (eng::World::current() == where) {
            std::string why;
            if (auto pixels = eng::decodePicture(reply.text, &why))
                picture = where->pictures().add("facebook-" + facebookId, std::move(*pixels));
            else
                eng::Log::warning("[FacebookPictures] The picture of " + facebookId +
                                  " was refused: " + why + "; the default picture stays");
        }
        if (done) done(std::move(picture));
    });
}

}  // namespace app
