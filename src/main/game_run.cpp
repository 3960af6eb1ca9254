#include "main/game_run.h"

#include <algorithm>
#include <memory>
#include <optional>

#include "app/common/ConstantsApp.h"
#include "app/data/Clock.h"
#include "app/data/TimeManager.h"
#include "app/network/OnlineSession.h"
#include "app/network/ServerInbox.h"
#include "app/shell/Autoplay.h"
#include "app/shell/ComputerMatch.h"
#include "app/shell/SceneCatalog.h"
#include "app/singleplayer/CampaignLevelCommand.h"
#include "app/ui/endgame/AutoRematch.h"
#include "app/ui/facebook/ScreenFacebookConnect.h"
#include "app/ui/ingame/PanelCommand.h"
#include "app/ui/matchmaking/SearchAtHub.h"
#include "app/ui/prompts/PromptCommands.h"
#include "app/ui/shop/EconomyCommand.h"
#include "engine/application.h"
#include "engine/backend/frame_driver.h"
#include "engine/backend/headless.h"
#include "engine/backend/script_runner.h"
#include "engine/backend/sdl_backend.h"
#include "engine/log.h"
#include "engine/random.h"
#include "engine/render/sprite_atlas.h"
#include "engine/scene.h"
#include "engine/ui/image.h"  // complete for the debug tools' references
#include "engine/ui/ui_renderer.h"
#include "engine/world.h"
#include "main/app_services.h"
#include "main/game_audio.h"
#include "main/skeleton_rig_scene.h"
#include "pw/assets/ObbLoader.h"
#include "pw/debug/DebugTools.h"
#include "pw/random/Random.h"

namespace qg {
namespace {

constexpr std::string_view kLoaderScene = "loader";
constexpr const char* kWindowWidthKey = "window.width";
constexpr const char* kWindowHeightKey = "window.height";
constexpr const char* kFullscreenKey = "window.fullscreen";
constexpr const char* kWindowIcon = "stage/chef";

// A headless run with no end given still has to end.
constexpr std::int64_t kHeadlessFrames = 600;

std::int64_t frameLimit(const eng::RunOptions& options, const eng::ScriptRunner& runner,
                        bool windowed) {
    if (options.frames > 0) return options.frames;
    if (runner.lastFrame() > 0) return runner.lastFrame();
    return windowed ? 0 : kHeadlessFrames;
}

// A pretended notch: the safe area ends that many pixels below the top.
void applyNotch(eng::Application& application, int pixels) {
    if (pixels < 0) return;
    app::ConstantsApp::deviceHasScreenNotch = true;
    const float height = static_cast<float>(application.screenHeight());
    application.setSafeArea({0, 0, static_cast<float>(application.screenWidth()),
                             std::max(0.0f, height - static_cast<float>(pixels))});
}

}  // namespace

int runGame(const eng::RunOptions& options, eng::InputScript script, const std::string& argv0,
            const DevOptions& dev) {
    if (dev.seed >= 0) {
        pw::Random::ResetSessions(static_cast<std::uint64_t>(dev.seed));
        eng::Random::initState(static_cast<std::uint32_t>(dev.seed));
    }
    // Declared before the world: components may still reach them while it is torn down.
    AppServices services(options, argv0);
    applyNotch(services.app(), dev.notchPixels);
    std::unique_ptr<GameAudio> audio;
    // Before the world: its timers may read the clock while it is torn down.
    std::unique_ptr<DevClock> clock;
    // Before the world too: the match hub keeps the transport to its end,
    // and the console's commands and the hub's timers reach these.
    app::OnlineSession online;
    app::ComputerMatch computerMatch;
    app::CampaignLevelCommand campaignLevel;
    app::SearchAtHub searchAtHub;
    eng::World world;
    services.attach(world);
    if (dev.clock.any) {
        clock = std::make_unique<DevClock>(world, dev.clock);
        // The game's clock reads this one instead of the device's.
        world.setService<app::Clock>(clock.get());
    }
    online.Install(world);
    // The game's scenes, behind the first scene whose expansion-file loader
    // loads "init" once the expansion file (here: the assets folder) is there.
    app::SceneCatalog::registerScenes(world.scenes());
    world.scenes().registerScene(std::string(kLoaderScene), [](eng::World& w, eng::Scene&) {
        auto* loader = w.createObject("ObbLoader")->addComponent<pw::ObbLoader>();
        loader->configure(nullptr, [](const std::string& category, const std::string& name) {
            app::ConstantsApp::LogAnalyticsEvent(category, name, {});
        });
    });
    registerSkeletonRigScene(world);
    if (options.scene.empty()) {
        world.scenes().loadScene(std::string(kLoaderScene));
    } else if (options.scene == kSkeletonRigScene) {
        world.scenes().loadScene(options.scene);
    } else {
        eng::Log::error("Unknown scene '" + options.scene + "'; starting the game");
        world.scenes().loadScene(std::string(kLoaderScene));
    }

    std::unique_ptr<eng::SdlBackend> window;
    if (!options.headless) {
        eng::SdlOptions sdl;
        sdl.fixedFrameTime = options.frameTime;
        eng::Preferences& prefs = services.prefs();
        // The window opens at the size it was left at (within reason).
        sdl.windowWidth = std::clamp(prefs.getInt(kWindowWidthKey, sdl.windowWidth), 200, 8000);
        sdl.windowHeight = std::clamp(prefs.getInt(kWindowHeightKey, sdl.windowHeight), 200, 8000);
        sdl.fullscreen = prefs.getInt(kFullscreenKey, 0) != 0;
        if (auto* atlas = world.service<eng::SpriteAtlas>())
            if (const eng::SpriteRef* icon = atlas->find(kWindowIcon)) {
                sdl.iconPath = icon->texture;
                sdl.iconArea = icon->uv;
            }
        window = eng::SdlBackend::create(sdl);
    }
    // A network game server lives in real time, so a headless run that uses
    // one keeps to the clock.
    eng::HeadlessBackend headless({options.frameTime > 0 ? options.frameTime : 1.0 / 60, false,
                                   services.usesNetworkServer()});
    eng::FrameSource& source = window ? static_cast<eng::FrameSource&>(*window) : headless;
    // Voices made by the scene must go before the backend they report to.
    audio = std::make_unique<GameAudio>(window != nullptr);
    audio->attach(world);
    if (window) {
        services.app().setURLHandler(eng::SdlBackend::openURL);
        window->setScreenSizeHandler([&](int w, int h) {
            services.app().setScreenSize(w, h);
            applyNotch(services.app(), dev.notchPixels);
        });
        window->setWindowSizeHandler([&](int w, int h) {
            services.prefs().setInt(kWindowWidthKey, w);
            services.prefs().setInt(kWindowHeightKey, h);
        });
        window->setPauseHandler([&](bool paused) { audio->setPaused(paused); });
    }

    eng::FrameDriver driver(world, source);
    driver.setDraw([](eng::World& w) { eng::buildDrawList(w); });
    driver.setAudioAdvance([&](double dt) { audio->advance(dt); });
    driver.setQuitRequest([&world] { return world.quitRequested; });

    pw::installDebugTools(world);  // BackQuote: console, F3: overlay
    computerMatch.attach(world);
    computerMatch.RegisterCommand();
    app::ScreenFacebookConnect::RegisterCommand();
    app::MessageManager::RegisterCommand();
    app::prompts::RegisterCommands(world);
    app::RegisterEconomyCommand();
    app::PanelCommand::Register();
    campaignLevel.Register(world);
    if (dev.matchKingdom >= 0) computerMatch.RequestAtHub(dev.matchKingdom);
    if (dev.moveLog) computerMatch.LogMoves();
    // The self-moving player and its rematch presses last as long as the run.
    std::optional<app::Autoplay> autoplay;
    if (dev.autoplaySkill >= 0) autoplay.emplace(world, dev.autoplaySkill, dev.autoplaySwipes);
    std::optional<app::AutoRematch> autoRematch;
    if (auto mode = app::AutoRematch::Parse(dev.autoRematch)) autoRematch.emplace(world, *mode);
    if (dev.findPlayerKingdom >= 0) searchAtHub.Request(dev.findPlayerKingdom);

    eng::ScriptRunner runner(std::move(script));
    if (window) runner.setScreenshot([&](const std::string& f) { window->requestScreenshot(f); });
    runner.attach(driver);
    driver.setFrameLimit(frameLimit(options, runner, window != nullptr));

    driver.run();
    if (!options.screenshot.empty()) {
        if (window) {
            window->requestScreenshot(options.screenshot);
            driver.runExtraFrame();
        } else {
            eng::Log::info("Screenshot " + options.screenshot + " skipped: no window");
        }
    }
    if (window) services.prefs().setInt(kFullscreenKey, window->fullscreen() ? 1 : 0);
    driver.shutdown();
    services.save();
    eng::Log::info("Stopped after " + std::to_string(driver.framesRun()) + " frames");

    int failures = runner.failures() + (window ? window->screenshotFailures() : 0);
    return failures > 0 ? 1 : 0;
}

}  // namespace qg
