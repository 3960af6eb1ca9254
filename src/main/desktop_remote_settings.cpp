/*
 * Copies a flat JSON object into the in-process remote settings, choosing the stored type from
 * each value's JSON type. An unusable value costs its own key and the loop goes on.
 */
#include "main/desktop_remote_settings.h"

#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/assets/asset_store.h"
#include "engine/log.h"
#include "platform/remote_settings/InProcessRemoteSettings.h"

namespace qg {

void holdDesktopRemoteSettings(eng::AssetStore& assets, platform::InProcessRemoteSettings& remote) {
    constexpr const char* kPath = "Data/settings/remote_settings";
    const std::optional<std::string> text = assets.loadResourceText(kPath);
    if (!text) return;
    // A parse failure yields a discarded value instead of throwing, and the object test below
    // catches it.
    const nlohmann::json values = nlohmann::json::parse(*text, nullptr, false);
    if (!values.is_object()) {
        eng::Log::warning(std::string("Remote settings file ") + kPath +
                          " is not a JSON object; the records keep their defaults");
        return;
    }
    for (const auto& [key, value] : values.items()) {
        // Integers are tested first because is_number also accepts them: 3 is stored as an
        // integer, 3.0 as a float.
        if (value.is_number_integer())
            remote.set(key, static_cast<std::int32_t>(value.get<std::int64_t>()));
        else if (value.is_number())
            remote.set(key, value.get<float>());
        else if (value.is_boolean())
            remote.set(key, value.get<bool>());
        else if (value.is_string())
            remote.set(key, value.get<std::string>());
        else
            eng::Log::warning("Remote setting \"" + key + "\" has no usable value; skipped");
    }
}

}  // namespace qg
