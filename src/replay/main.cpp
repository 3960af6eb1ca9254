// quilogrubble-replay: plays a recorded move list on one board of a shipped
// level, through the board view's real playback, and prints the final board
// hash. The same moves at any fixed frame step, with or without a window,
// must give the same hash:
//
//   moves 12
//   changed 12
//   hash 0123456789abcdef
//
// Exit code 0 when every line played, 1 when a line was refused or the run
// stopped early (the hash is still printed when the board exists), 2 on bad
// usage or unreadable input.
#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/grid/view/VisualGrid.h"
#include "engine/assets/asset_store.h"
#include "engine/backend/frame_driver.h"
#include "engine/backend/headless.h"
#include "engine/backend/sdl_backend.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/render/sprite_atlas.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_renderer.h"
#include "engine/world.h"
#include "replay/ReplayBoard.h"
#include "replay/ReplayOptions.h"
#include "replay/ReplayRun.h"
#include "sim/MoveList.h"
#include "sim/SimContent.h"

namespace {

int usage(const std::string& why) {
    std::fprintf(stderr, "%s\n%s\n", why.c_str(), replay::ReplayUsage().c_str());
    return 2;
}

// A window shows the board on the kitchen wall, as the game does.
void addBackdrop(replay::ReplayBoard& board) {
    eng::Transform* canvas = board.view().transform().parent();
    if (!canvas) return;
    eng::GameObject* g = board.world().createUIObject("Backdrop", &canvas->gameObject());
    eng::RectTransform* rt = g->rectTransform();
    rt->setAnchorMin({0, 0});
    rt->setAnchorMax({1, 1});
    rt->setSizeDelta({0, 0});
    g->addComponent<eng::Image>()->setSprite("backgrounds/bg_kitchen");
    g->transform().setAsFirstSibling();
}

}  // namespace

int main(int argc, char** argv) {
    const auto parsed = replay::ParseReplayOptions(std::vector<std::string>(argv + 1, argv + argc));
    if (!parsed.ok()) return usage(parsed.error);
    const replay::ReplayOptions& options = parsed.options;
    if (options.help) {
        std::printf("%s\n", replay::ReplayUsage().c_str());
        return 0;
    }
    eng::Log::setConsoleLevel(options.logLevel);

    std::ifstream in(options.movesFile, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "cannot read move list %s\n", options.movesFile.c_str());
        return 2;
    }
    std::ostringstream text;
    text << in.rdbuf();
    const sim::ParsedMoves moves = sim::ParseMoveList(text.str());
    // A malformed line is one more bad move: reported, and the rest still plays.
    for (const auto& e : moves.errors)
        std::fprintf(stderr, "%s:%d: %s\n", options.movesFile.c_str(), e.line, e.message.c_str());

    const auto content =
        sim::SimContent::Load(options.assetsDir.empty() ? sim::SimContent::DefaultAssets()
                                                        : std::filesystem::path(options.assetsDir));
    if (!content) {
        std::fprintf(stderr, "cannot load the game data\n");
        return 2;
    }
    auto board =
        replay::ReplayBoard::Create(*content, {options.kingdom, options.level, options.seed});
    if (!board) return 2;

    std::unique_ptr<eng::SdlBackend> window;
    if (options.window) {
        eng::SdlOptions sdl;
        sdl.fixedFrameTime = options.frameTime();
        sdl.title = "Quilogrubble replay";
        window = eng::SdlBackend::create(sdl);
        if (!window) {
            std::fprintf(stderr, "--window: no window could be opened\n");
            return 1;
        }
    }
    eng::HeadlessBackend headless({options.frameTime(), false});
    eng::FrameSource& source = window ? static_cast<eng::FrameSource&>(*window) : headless;
    eng::FrameDriver driver(board->world(), source);
    driver.setDraw([](eng::World& w) { eng::buildDrawList(w); });
    // Drawing resolves the art by name; only a window draws.
    std::unique_ptr<eng::AssetStore> store;
    std::unique_ptr<eng::SpriteAtlas> atlas;
    if (window) {
        store = std::make_unique<eng::AssetStore>(content->assets, content->assets / "Resources");
        atlas = std::make_unique<eng::SpriteAtlas>(*store);
        board->world().setService(atlas.get());
        addBackdrop(*board);
    }
    bool shot = false;
    if (window && !options.screenshot.empty() && options.screenshotFrame > 0)
        driver.setAfterStep([&](eng::World&, std::int64_t frame) {
            if (frame != options.screenshotFrame) return;
            window->requestScreenshot(options.screenshot);
            shot = true;
        });

    const replay::ReplayResult result = replay::PlayMoves(*board, driver, moves.moves);
    if (window && !options.screenshot.empty() && !shot) {
        window->requestScreenshot(options.screenshot);
        driver.runExtraFrame();
    }
    driver.shutdown();
    const bool shotFailed = window && window->screenshotFailures() > 0;

    for (const auto& r : result.refused)
        std::fprintf(stderr, "%s:%d: \"%s\" refused: %s\n", options.movesFile.c_str(), r.line,
                     r.move.c_str(), r.reason.c_str());
    std::printf("moves %d\nchanged %d\n%s\n", result.moves, result.changed,
                replay::FormatHash(result.hash).c_str());
    std::fprintf(stderr, "%s: %lld frames at %d fps, %zu lines refused\n",
                 window ? "window" : "headless", static_cast<long long>(result.frames), options.fps,
                 result.refused.size() + moves.errors.size());
    if (!result.ok) std::fprintf(stderr, "replay stopped: %s\n", result.error.c_str());
    if (shotFailed) std::fprintf(stderr, "screenshot %s failed\n", options.screenshot.c_str());
    return result.ok && result.refused.empty() && moves.errors.empty() && !shotFailed ? 0 : 1;
}
