/*
 * Registers the component types that the matchmaking templates name, so that they can be built
 * from JSON. The reel's reader is defined here, while each screen registers its own. This has to
 * run before such a template is instantiated.
 */
#include "app/ui/matchmaking/MatchmakingScreens.h"

#include <nlohmann/json.hpp>

#include "app/ui/TemplateRefs.h"
#include "app/ui/matchmaking/ProfileSpinner.h"
#include "app/ui/matchmaking/ScreenPvpConnectSuccess.h"
#include "app/ui/matchmaking/ScreenPvpMatchmaking.h"
#include "app/ui/matchmaking/ScreenPvpReturn.h"
#include "engine/assets/component_registry.h"
#include "engine/curve.h"
#include "engine/ui/image.h"

namespace app {

namespace {

// A curve from the template, else a straight line between the two values.
eng::AnimationCurve readCurve(const nlohmann::json& fields, const char* key, float from, float to) {
    // A missing key, a value that is not an object and a curve that cannot be read all fall
    // through to the straight line.
    if (auto it = fields.find(key); it != fields.end() && it->is_object()) {
        if (auto curve = eng::curveFromJson(*it)) return *curve;
    }
    return eng::AnimationCurve::linear(0, from, 1, to);
}

void registerSpinner() {
    eng::ComponentRegistry::add<ProfileSpinner>(
        "ProfileSpinner",
        [](ProfileSpinner& s, const nlohmann::json& f, eng::TemplateContext& ctx) {
            // Entries that are not strings are skipped, so a bad one does not cost the rest of the
            // list.
            if (auto it = f.find("pictures"); it != f.end() && it->is_array())
                for (const auto& picture : *it)
                    if (picture.is_string())
                        s.profilePictures.push_back(picture.get<std::string>());
            if (auto it = f.find("imageHeight"); it != f.end() && it->is_number())
                s.imageHeight = it->get<float>();
            // Without template curves the speed factor climbs from 0 to 1 and later falls from 1
            // to 0, a mean of 0.5.
            s.speedUpCurve = readCurve(f, "speedUpCurve", 0, 1);
            s.slowDownCurve = readCurve(f, "slowDownCurve", 1, 0);
            bindRef(ctx, f, "mainSlot", s.profiles[0].image);
            bindRef(ctx, f, "otherSlot", s.profiles[1].image);
        });
}

}  // namespace

void registerMatchmakingScreens() {
    registerSpinner();
    ScreenPvpMatchmaking::registerType();
    ScreenPvpConnectSuccess::registerType();
    ScreenPvpConnectFail::registerType();
    ScreenPvpDisconnect::registerType();
}

}  // namespace app
