/*
 * Builds the board's default tiles, blocks, particle effects and score text in code, as closures
 * that each make one instance under a given parent. Defaults copies what a maker needs into it, so
 * the makers stay usable after the settings object is gone. skeletonView lays out the UI object
 * shared by tile and block, while burst and lineBurst hang particle systems on plain objects.
 * Effects that carry a component of their own are built with playOnAwake off; the plain bursts
 * play on waking.
 */
#include "app/grid/view/BoardPrefabs.h"

#include <string>

#include "app/grid/view/BombBurstPS.h"
#include "app/grid/view/CellBlock.h"
#include "app/grid/view/FloatingScoreText.h"
#include "app/grid/view/LineBurstPS.h"
#include "app/grid/view/SeasoningCollectPS.h"
#include "app/grid/view/Tile.h"
#include "engine/d2/particle_system.h"
#include "engine/game_object.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/skeleton_graphic.h"
#include "engine/world.h"

namespace app {
namespace {

// Without a parent the object goes into the current world, so a current world must exist whenever
// a maker is called with null.
eng::World& worldOf(eng::GameObject* parent) {
    return parent ? parent->world() : *eng::World::current();
}

// A short one-shot emitter; cosmetic only.
eng::ParticleSystem* addSystem(eng::GameObject& object, bool playOnAwake) {
    // At 40 particles a second for 0.3 seconds a system emits about 12, well under the cap of 24.
    // The last of them dies after about 0.3 + 0.6 = 0.9 seconds.
    auto* ps = object.addComponent<eng::ParticleSystem>();
    ps->looping = false;
    ps->duration = 0.3f;
    ps->emissionRate = 40;
    ps->startLifetime = 0.6f;
    ps->startVelocity = {0, 120, 0};
    ps->maxParticles = 24;
    ps->playOnAwake = playOnAwake;
    return ps;
}

// Needs a non-null parent, unlike the makers, because it takes the world straight from it; callers
// pass the object they have just created.
eng::ParticleSystem* particleChild(eng::GameObject* parent, const char* name, bool playOnAwake) {
    eng::GameObject* object = parent->world().createObject(name, parent);
    return addSystem(*object, playOnAwake);
}

// The data may be null after a failed load. The object is still built with its size and
// components, so the tile and block makers return a view either way.
eng::GameObject* skeletonView(eng::GameObject* parent, const char* name,
                              const std::shared_ptr<const eng::SkeletonData>& data,
                              eng::Vec2 size) {
    eng::GameObject* object = worldOf(parent).createUIObject(name, parent);
    object->rectTransform()->setSizeDelta(size);
    object->addComponent<eng::SkeletonAnimation>()->setSkeletonData(data);
    // The skeleton draws the view; the image only keeps the skin's name for tools.
    auto* image = object->addComponent<eng::Image>();
    image->setRaycastTarget(false);
    image->setEnabled(false);
    object->addComponent<eng::SkeletonGraphic>();
    return object;
}

// The closure keeps its own copy of the name, because the parameter is gone by the time the maker
// runs. The root carries a system too, so a white burst has three systems and a plain one two.
BoardPrefabs::Maker burst(std::string name, bool white) {
    return [name, white](eng::GameObject* parent) {
        eng::GameObject* object = worldOf(parent).createObject(name, parent);
        addSystem(*object, true);
        particleChild(object, "Burst", true);
        if (white) particleChild(object, "Burst_white", true);
        return object;
    };
}

// The root's own system becomes mainPS and the three children fill the other slots. None plays on
// awake, so a new line burst stays still until something starts it.
BoardPrefabs::Maker lineBurst(std::string name) {
    return [name](eng::GameObject* parent) {
        eng::GameObject* object = worldOf(parent).createObject(name, parent);
        auto* line = object->addComponent<LineBurstPS>();
        line->mainPS = addSystem(*object, false);
        line->colorPS = particleChild(object, "Color", false);
        line->texPS1 = particleChild(object, "Texture1", false);
        line->texPS2 = particleChild(object, "Texture2", false);
        return object;
    };
}

}  // namespace

// Null settings are replaced by default ones, whose skeletons are null, so tiles and blocks then
// come without skeleton data.
BoardPrefabs BoardPrefabs::Defaults(std::shared_ptr<const BoardViewSettings> settings) {
    if (!settings) settings = std::make_shared<BoardViewSettings>();
    BoardPrefabs p;
    const eng::Vec2 cell = settings->defaultCellSize;
    p.tile = [data = settings->tileSkeleton, cell](eng::GameObject* parent) {
        // The tile takes 92% of the cell, 110.4 units of the default 120, so neighbouring tiles
        // keep a gap; the block below fills the whole cell.
        return skeletonView(parent, "Tile", data, cell * 0.92f)->addComponent<Tile>();
    };
    p.block = [data = settings->blockSkeleton, cell](eng::GameObject* parent) {
        return skeletonView(parent, "Block", data, cell)->addComponent<CellBlock>();
    };
    // The default count of 3 gives MatchParticles0 to MatchParticles2. The index in this list is
    // the template's number, so the order matters.
    for (int i = 0; i < settings->matchParticleTemplateCount; ++i)
        p.matchParticles.push_back(burst("MatchParticles" + std::to_string(i), true));
    p.dropItemParticle = burst("DropItemParticles", false);
    p.convertSpecialParticle = burst("ConvertSpecialParticles", false);
    p.bombMatchParticle = [](eng::GameObject* parent) {
        eng::GameObject* object = worldOf(parent).createObject("BombMatchParticles", parent);
        auto* bomb = object->addComponent<BombBurstPS>();
        bomb->mainPS = addSystem(*object, false);
        bomb->colorPS1 = particleChild(object, "Color1", false);
        bomb->colorPS2 = particleChild(object, "Color2", false);
        bomb->texturePS = particleChild(object, "Texture", false);
        return object;
    };
    p.seasoningCollect = [](eng::GameObject* parent) {
        eng::GameObject* object = worldOf(parent).createObject("SeasoningCollectParticles", parent);
        object->addComponent<SeasoningCollectPS>()->pickupPS = addSystem(*object, false);
        return object;
    };
    p.horizontalSpecial = lineBurst("HorizontalSpecialParticles");
    p.verticalSpecial = lineBurst("VerticalSpecialParticles");
    // Only the text settings are captured, by value. They are assigned once addComponent has
    // returned, so code that runs during that call still sees the component's own defaults.
    p.floatingScoreText = [text = settings->floatingText](eng::GameObject* parent) {
        eng::GameObject* object = worldOf(parent).createUIObject("FloatingScoreText", parent);
        object->rectTransform()->setSizeDelta({400, 160});
        auto* label = object->addComponent<eng::Label>();
        label->setAlignment(eng::Label::Alignment::Center);
        label->setFontSize(56);
        label->setRaycastTarget(false);
        auto* popUp = object->addComponent<FloatingScoreText>();
        popUp->animationDuration = text.animationDuration;
        popUp->rise = text.rise;
        popUp->comboFontGrowth = text.comboFontGrowth;
        return popUp;
    };
    return p;
}

}  // namespace app
