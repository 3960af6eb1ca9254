// The board's particle effects: the burst of a popping tile and the fade
// of the screen tint after a recipe animation. Decoration only: they touch
// no model state, report to no grid action and draw from no seeded session,
// so a world that draws nothing (the headless runner) makes no particles.
#include <algorithm>

#include "app/grid/VirtualGrid.h"
#include "app/grid/view/BombBurstPS.h"
#include "app/grid/view/ParticleLook.h"
#include "app/grid/view/Tile.h"
#include "app/grid/view/VisualGrid.h"
#include "engine/game_object.h"
#include "engine/ui/image.h"
#include "engine/world.h"

namespace app {
namespace {

constexpr double kTintFade = 0.2;
// The overlay is left in this colour whenever the recipe tint ends. Code that later only switches
// the image on, without setting a colour, shows this quarter alpha.
constexpr eng::Color kTintRest{0, 0, 0, 0.25f};

// A type without a burst colour leaves every system as its template made it. Otherwise each system
// takes the colour, except those whose object name contains "white".
void tintSystems(eng::GameObject& instance, TileType type) {
    const auto color = TileBurstColor(type);
    if (!color) return;
    for (eng::ParticleSystem* ps : instance.getComponentsInChildren<eng::ParticleSystem>(true))
        if (ps->gameObject().name().find("white") == std::string::npos)
            LookOf(ps)->startColor = *color;
}

}  // namespace

eng::Routine VisualGrid::CreateBurstParticles(TileType type, SpecialTileType sType,
                                              eng::GameObject* origin,
                                              SpecialTileType overrideBurstType, float delayTime,
                                              float overrideXPos, float overrideYPos,
                                              bool overrideBasic) {
    // The origin can be destroyed during the delay, so it is held through a Ref and tested again
    // after the wait. A raw pointer could dangle by then.
    eng::Ref<eng::GameObject> host = origin;
    if (delayTime > 0) co_await eng::waitSeconds(delayTime);
    if (!host || prefabs_.matchParticles.empty()) co_return;
    // Nothing would ever draw them: a world that draws nothing gets none.
    if (world().drawsNothing) co_return;

    const auto& templates = prefabs_.matchParticles;
    const int last = static_cast<int>(templates.size()) - 1;
    const int depth = virtualGrid_ ? virtualGrid_->CascadeMultiplier() : 0;
    // The cascade depth picks the template and stays at the last one when the chain runs longer:
    // with three templates, depth 1 takes index 1 and depth 5 takes index 2. The list was found
    // not empty above, so last is at least 0 and the clamp range is valid.
    const BoardPrefabs::Maker* maker =
        &templates[static_cast<std::size_t>(overrideBasic ? 0 : std::clamp(depth, 0, last))];
    if (type == TileType::TileSinglePlayerDrop) maker = &prefabs_.dropItemParticle;
    if (!*maker) co_return;

    const eng::Vec3 at = host->transform().position();
    eng::GameObject* instance = (*maker)(host.get());
    if (!instance) co_return;
    instance->transform().setPosition(at);
    // Each axis is overridden on its own. The position is read back each time, so the second
    // override keeps what the first one set.
    if (overrideXPos != kNoOverride) {
        const eng::Vec3 now = instance->transform().position();
        instance->transform().setPosition({overrideXPos, now.y, at.z});
    }
    if (overrideYPos != kNoOverride) {
        const eng::Vec3 now = instance->transform().position();
        instance->transform().setPosition({now.x, overrideYPos, at.z});
    }
    tintSystems(*instance, type);
    // The removal is scheduled here, so the routine can end without waiting for the burst to play
    // out.
    world().destroy(instance, settings_->waits.burstLifetime);

    const float lifetime = settings_->waits.particleLifetime;
    // An override replaces the tile's own special type; None means there is no override, so it
    // cannot be used to suppress the effect.
    const SpecialTileType effect =
        overrideBurstType != SpecialTileType::None ? overrideBurstType : sType;
    // Both line directions use the last cascade template, whatever depth the main burst used, so
    // adding a template at the end of the list changes this effect too.
    if (effect == SpecialTileType::Horizontal || effect == SpecialTileType::Vertical) {
        if (eng::GameObject* line = makeParticles(templates.back(), host->transform(), lifetime))
            line->transform().setPosition(at);
    } else if (effect == SpecialTileType::Burst) {
        if (eng::GameObject* bomb =
                makeParticles(prefabs_.bombMatchParticle, host->transform(), lifetime)) {
            bomb->transform().setPosition(at);
            if (auto* ps = bomb->getComponent<BombBurstPS>()) ps->SetTextureAndPlay(type);
        }
    }
}

// The burst spreads outwards from the match centre: a tile 3 across and 4 up from it is 5 units
// away and waits 5 times burstDelayPerUnit. The service calls below run at once, even in a world
// that draws nothing.
void VisualGrid::OnTileBurstEffect(Tile& tile) {
    const eng::Vec3 position = tile.transform().position();
    const eng::Vec2 center = virtualGrid_ ? virtualGrid_->LastMatchCenter() : position.xy();
    const float distance = (center - position.xy()).length();
    // The parent cell is preferred as host because the routine gives up when its host is gone
    // after the delay.
    eng::GameObject* cell =
        tile.transform().parent() ? &tile.transform().parent()->gameObject() : &tile.gameObject();
    if (!world().drawsNothing)
        startRoutine(CreateBurstParticles(
            tile.Type(), tile.SpecialType(), cell, tile.OverrideParticleEffect(),
            settings_->waits.burstDelayPerUnit * distance, kNoOverride, kNoOverride, false));
    services().CreateTileRecipeTrail(tile.Type(), position.xy());
    if (tile.spawnMovingTile()) services().TweenTileToPlayer(tile.Type(), position.xy());
    services().ExecuteCustomerServedParticle(tile.Type(), position);
}

// When the tint is switched off, action runs once: immediately without an overlay, otherwise after
// the fade. When it is switched on, action is not called.
void VisualGrid::SetTintBottomScreenForRecipe(bool enabled, std::function<void()> action) {
    if (!remotePlayScreen_) {
        if (!enabled && action) action();
        return;
    }
    if (enabled) {
        remotePlayScreen_->setColor({0, 0, 0, 0.6f});
        remotePlayScreen_->setEnabled(true);
    } else if (action) {
        startRoutine(UntintRemotePlayScreenRecipeEffect(std::move(action)));
    } else {
        remotePlayScreen_->setEnabled(false);
        remotePlayScreen_->setColor(kTintRest);
    }
}

// The callback is taken by value because the routine outlives the call that started it. It runs
// even if the image disappears during the fade, so whoever waits for it is not left hanging.
eng::Routine VisualGrid::UntintRemotePlayScreenRecipeEffect(std::function<void()> action) {
    eng::Ref<eng::Image> image = remotePlayScreen_;
    const float startAlpha = image ? image->color().a : 0;
    double elapsed = 0;
    while (elapsed < kTintFade) {
        elapsed += world().time().deltaTime;
        const float t = eng::clamp01(static_cast<float>(elapsed / kTintFade));
        // From alpha 0.6, half the fade time (0.1) gives t = 0.5 and alpha 0.3. The clamp stops a
        // long last frame from pushing alpha below 0.
        if (image) image->setColor({0, 0, 0, startAlpha + (0 - startAlpha) * t});
        co_await eng::nextFrame();
    }
    if (image) {
        image->setEnabled(false);
        image->setColor(kTintRest);
    }
    if (action) action();
}

}  // namespace app
