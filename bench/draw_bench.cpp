// One frame's drawing of the busiest board: the largest authored level's
// tiles (their skeletons posed and drawn), the board's cells and backdrop,
// bursts of particles and a recipe trail, built into the draw list and
// painted by the SDL painter with the software renderer into memory, with
// the window's linear scaling. The time is the whole process's CPU time,
// so work handed to other threads would count too.
// Target: at most 2 ms a frame on one core (taskset -c 2). A third run adds
// sixteen outlined, shadowed labels over the board, as a match's scores,
// names, timer and floating scores are.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/assets/asset_store.h"
#include "engine/backend/frame_driver.h"
#include "engine/backend/headless.h"
#include "engine/backend/sdl_painter.h"
#include "engine/d2/particle_system.h"
#include "engine/d2/trail_renderer.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/render/sprite_atlas.h"
#include "engine/transform.h"
#include "engine/ui/canvas.h"
#include "engine/ui/label.h"
#include "engine/ui/ui_renderer.h"
#include "engine/world.h"
#include "replay/ReplayBoard.h"
#include "sim/SimContent.h"

namespace {

constexpr const char* kFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char* kTitleFont = "/usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf";

// The kingdom and level of the largest board.
replay::BoardChoice largest(const sim::SimContent& content) {
    replay::BoardChoice best;
    int area = 0;
    for (size_t k = 0; k < content.kingdoms.size(); ++k)
        for (size_t l = 0; l < content.kingdoms[k].size(); ++l)
            if (const auto& level = content.kingdoms[k][l];
                level && level->Width() * level->Height() > area) {
                area = level->Width() * level->Height();
                best = {static_cast<int>(k), static_cast<int>(l), 1};
            }
    return best;
}

void addLabels(eng::World& world) {
    eng::GameObject* canvas = world.createUIObject("Labels");
    canvas->addComponent<eng::Canvas>()->setSortOrder(10);
    canvas->rectTransform()->setSizeDelta({1080, 1920});
    for (int i = 0; i < 16; ++i) {
        eng::GameObject* g = world.createUIObject("Label" + std::to_string(i), canvas);
        g->rectTransform()->setSizeDelta({400, 70});
        g->rectTransform()->setAnchoredPosition({-300.0f + (i % 2) * 600.0f, -800.0f + i * 100.0f});
        auto* label = g->addComponent<eng::Label>();
        label->setText("Likes " + std::to_string(1200 + i * 35));
        label->setFontSize(48);
        label->setOutline({0, 0, 0, 1}, 3);
        label->setShadow({0, 0, 0, 0.5f});
    }
}

void BM_DrawBusiestBoard(benchmark::State& state) {
    eng::Log::setConsoleLevel(eng::LogLevel::Error);
    const auto content = sim::SimContent::Load(sim::SimContent::DefaultAssets());
    if (!content) {
        state.SkipWithError("no game data");
        return;
    }
    auto board = replay::ReplayBoard::Create(*content, largest(*content));
    if (!board) {
        state.SkipWithError("no board");
        return;
    }
    eng::World& world = board->world();
    eng::AssetStore store(content->assets, content->assets / "Resources");
    eng::SpriteAtlas atlas(store);
    world.setService(&atlas);
    // Lay the board out and let its tiles settle into their idles.
    eng::HeadlessBackend headless({1.0 / 60, false});
    eng::FrameDriver driver(world, headless);
    for (int i = 0; i < 30; ++i)
        driver.runFrame();

    // Six bursts in flight and a recipe's trail across the board.
    for (int i = 0; i < 6; ++i) {
        eng::GameObject* fx = world.createObject("Burst");
        fx->transform().setPosition({200.0f + i * 120, 900, 0});
        auto* ps = fx->addComponent<eng::ParticleSystem>();
        ps->playOnAwake = false;
        ps->startLifetime = 10;
        ps->startVelocity = {30, 60, 0};
        ps->emit(24);
        ps->simulate(0.2f);
    }
    eng::GameObject* comet = world.createObject("RecipeTrail");
    auto* trail = comet->addComponent<eng::TrailRenderer>();
    trail->time = 10;
    trail->minVertexDistance = 1;
    for (int i = 0; i < 40; ++i) {
        comet->transform().setPosition({100.0f + i * 20, 600.0f + i * 15, 0});
        trail->advance(0.01f);
    }

    if (state.range(0) == 2) addLabels(world);

    SDL_SetMainReady();
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");  // as the window draws
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 540, 960, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    SDL_RenderSetLogicalSize(renderer, 1080, 1920);
    {
        eng::SdlPainter painter(renderer, kFont, kTitleFont);
        size_t commands = 0;
        const bool paint = state.range(0) != 0;
        for (auto _ : state) {
            eng::buildDrawList(world);
            if (paint) painter.paint(world.drawList());
            commands = world.drawList().commands.size();
        }
        state.counters["commands"] = static_cast<double>(commands);
        state.counters["cells"] = board->level().Width() * board->level().Height();
    }
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
}
// Arg 0: the draw list only; 1: built and painted; 2: with labels.
BENCHMARK(BM_DrawBusiestBoard)
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->MeasureProcessCPUTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
