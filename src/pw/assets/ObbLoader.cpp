/*
 * Holds the first scene until the expansion file can be found, then switches to the init scene.
 * start() makes the one-time checks and the download request, then hands the store to the
 * TryLoadInit() routine, which does the waiting across frames. Each early return in start() comes
 * before the routine is started, so nothing polls after it.
 */
#include "pw/assets/ObbLoader.h"

#include <exception>
#include <optional>
#include <utility>

#include "engine/log.h"
#include "engine/scene.h"
#include "engine/ui/image.h"
#include "engine/world.h"
#include "platform/store/ExpansionStore.h"

namespace pw {

void ObbLoader::configure(platform::ExpansionStore* store, AnalyticsEvent analytics) {
    store_ = store;
    analytics_ = std::move(analytics);
}

void ObbLoader::report(const char* name) const {
    if (analytics_) analytics_("android", name);
}

void ObbLoader::start() {
    // A configured store wins over the world's service.
    platform::ExpansionStore* store = store_ ? store_ : world().service<platform::ExpansionStore>();
    if (!store) {
        eng::Log::error("ObbLoader: no expansion-file service; staying in the first scene");
        return;
    }
    if (!store->runsOnStorePlatform()) {
        eng::Log::warning("The expansion-file download service works only on Android devices");
        return;
    }
    std::optional<std::string> folder = store->expansionFolder();
    if (!folder) {
        eng::Log::warning("External storage is not available!");
        return;
    }
    if (!store->mainExpansionPath(*folder)) {
        eng::Log::warning("Main OBB Not Available");
        report("ObbNotLocal");
        eng::Log::info("Attempting to Fetch OBB");
        // Alpha 0 hides the cover while the download is requested.
        if (eng::Image* cover = whiteCover_.get()) cover->setColor({1, 1, 1, 0});
        try {
            store->fetchExpansion();
        } catch (const std::exception& e) {
            eng::Log::error(std::string("Could not fetch main OBB expansion needed for game.\n") +
                            e.what());
            report("ObbDownloadError");
        } catch (...) {
            eng::Log::error("Could not fetch main OBB expansion needed for game.\nunknown failure");
            report("ObbDownloadError");
        }
    }
    // Also reached when the file was already there or the request threw. The routine keeps a
    // reference, so the store must outlive the polling.
    startRoutine(TryLoadInit(*store));
}

eng::Routine ObbLoader::TryLoadInit(platform::ExpansionStore& store) {
    // The folder is read once and kept in the routine for every later lookup.
    const std::string expPath = store.expansionFolder().value_or(std::string());
    // This wait comes before the first lookup, so even a file already present costs 0.5 + 1 = 1.5
    // s before the load.
    co_await eng::waitSecondsRealtime(kPollSeconds);
    std::optional<std::string> mainPath = store.mainExpansionPath(expPath);
    while (!mainPath) {
        co_await eng::waitSecondsRealtime(kPollSeconds);
        mainPath = store.mainExpansionPath(expPath);
    }
    co_await eng::waitSecondsRealtime(kSettleSeconds);
    eng::Log::info("Loading Init Scene");
    world().scenes().loadSceneAsync(std::string(kInitScene), false);
}

}  // namespace pw
