#include "main/desktop_facebook_people.h"

#include <fstream>
#include <iterator>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/assets/asset_store.h"
#include "engine/log.h"
#include "engine/render/picture_decode.h"
#include "platform/facebook/InProcessFacebook.h"
#include "platform/facebook/InProcessSocialGraph.h"

namespace qg {

namespace {

// Accepts lower-case letters, digits, underscore and hyphen. Dots and slashes fail, so "chef_2"
// passes while "../chef" cannot lead out of the portraits folder.
bool plainName(const std::string& name) {
    if (name.empty()) return false;
    for (char c : name)
        if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-'))
            return false;
    return true;
}

}  // namespace

void holdDesktopFacebookPeople(eng::AssetStore& assets, const std::filesystem::path& assetsDir,
                               platform::InProcessFacebook& facebook,
                               platform::InProcessSocialGraph& graph) {
    constexpr const char* kPath = "Data/settings/facebook_people";
    const std::optional<std::string> text = assets.loadResourceText(kPath);
    if (!text) return;
    // With exceptions turned off, bad JSON gives a discarded value; that is not an object, so it
    // ends in the same warning as a missing list.
    const nlohmann::json file = nlohmann::json::parse(*text, nullptr, false);
    const nlohmann::json* people =
        file.is_object() && file.contains("people") && file["people"].is_array() ? &file["people"]
                                                                                 : nullptr;
    if (!people) {
        eng::Log::warning(std::string("Facebook people file ") + kPath + " has no people list");
        return;
    }
    for (const nlohmann::json& person : *people) {
        const std::string token = person.value("token", "");
        const std::string id = person.value("id", "");
        const std::string picture = person.value("picture", "");
        // The name becomes a path: a plain file name only.
        if (id.empty() || !plainName(picture)) {
            eng::Log::warning("Facebook person '" + id + "' skipped: no id or portrait name");
            continue;
        }
        const std::filesystem::path file =
            assetsDir / "AssetBundles/art/portraits" / (picture + ".png");
        std::ifstream in(file, std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::string why;
        // An unopened file leaves the bytes empty, so the decoder is the one check on both reading
        // and content.
        std::optional<eng::PictureData> pixels = eng::decodePicture(bytes, &why);
        if (!pixels) {
            eng::Log::warning("Portrait " + file.string() + " skipped: " + why);
            continue;
        }
        // The graph takes the encoded file as it was read, while the log-in side below takes the
        // decoded pixels. The bytes are moved away here, so decoding has to come first.
        graph.setPicture(id, std::move(bytes));
        // Without a token there is no log-in identity to attach the portrait to, so the person
        // exists in the graph alone.
        if (token.empty()) continue;
        facebook.setPicture(token, pixels->width, pixels->height, std::move(pixels->rgba));
        if (const std::string name = person.value("name", ""); !name.empty())
            facebook.setFirstName(token, name);
    }
}

}  // namespace qg
