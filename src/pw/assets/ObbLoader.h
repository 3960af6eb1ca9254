// The first scene's gatekeeper: makes sure the store's main expansion file
// is present before the game proper starts, then loads the scene "init" in
// place of the first scene.
//
// On its first frame: off the store's platform, or without the storage that
// holds expansion files, it logs a warning and stays put. A missing file is
// reported ("android"/"ObbNotLocal"), the cover is made transparent and the
// download is requested (a refusal is logged and reported as
// "android"/"ObbDownloadError"; polling goes on regardless). Then it looks
// for the file 0.5 s later and every 0.5 s after that, without limit, and
// once it is there waits 1 s more and loads "init".
//
// The waits run on unscaled time: a download finishes in wall-clock time,
// whatever the game's time scale says.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/component.h"
#include "engine/object.h"
#include "engine/routine.h"

namespace eng {
class Image;
}

namespace platform {
class ExpansionStore;
}

namespace pw {

class ObbLoader : public eng::Component {
public:
    static constexpr std::string_view kInitScene = "init";
    static constexpr double kPollSeconds = 0.5;
    static constexpr double kSettleSeconds = 1.0;

    // (category, event name), e.g. bound to the app's analytics call.
    using AnalyticsEvent = std::function<void(const std::string&, const std::string&)>;

    // Without a store the world's ExpansionStore service is used.
    void configure(platform::ExpansionStore* store, AnalyticsEvent analytics = {});
    // The full-screen white cover of the first scene.
    void setWhiteCover(eng::Image* cover) { whiteCover_ = cover; }

    void start() override;

private:
    eng::Routine TryLoadInit(platform::ExpansionStore& store);
    void report(const char* name) const;

    platform::ExpansionStore* store_ = nullptr;
    AnalyticsEvent analytics_;
    eng::Ref<eng::Image> whiteCover_;
};

}  // namespace pw
