/*
 * Builds a level's objectives row from UI objects created in code. BuildObjectivesHud lays a strip
 * across the top of the match canvas, stores it in the panel's screenRect and hands the panel two
 * factories, one for counter pieces and one for the speech bubble. Here only the strip is made at
 * once; the other pieces appear when the panel calls a factory with a parent. The helpers share
 * one pattern: create a sized object, then add a picture, label or particle system to it.
 */
#include "app/singleplayer/ObjectivesHud.h"

#include "app/singleplayer/SinglePlayerObjectiveDisplay.h"
#include "app/singleplayer/SinglePlayerObjectivesUI.h"
#include "engine/d2/particle_system.h"
#include "engine/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/world.h"

namespace app {

namespace {

constexpr eng::Color kObjectivesOutline{0.29f, 0.165f, 0.094f, 1};
constexpr eng::Vec2 kObjectiveCounterSize{180, 180};
constexpr eng::Vec2 kObjectiveBubbleSize{150, 150};
// Under the menu button, clear of the notch-shifted corner.
constexpr float kObjectivesBelowTop = 110;

// The position is an offset from the object's anchors within its parent, so a child's numbers
// below are read against that parent and not against the canvas.
eng::GameObject* objectivesPart(eng::World& world, const char* name, eng::GameObject* parent,
                                eng::Vec2 at, eng::Vec2 size) {
    eng::GameObject* object = world.createUIObject(name, parent);
    object->rectTransform()->setAnchoredPosition(at);
    object->rectTransform()->setSizeDelta(size);
    return object;
}

eng::Image* objectivesPicture(eng::GameObject* object, const char* sprite) {
    auto* image = object->addComponent<eng::Image>();
    image->setSprite(sprite);
    // Pictures here must not catch touches, or the row would block whatever lies beneath it.
    image->setRaycastTarget(false);
    return image;
}

// With playOnAwake off, building a piece shows no sparks until something plays the system. One
// play emits for 0.3 seconds at 45 a second, about 13 particles, and the last has faded by roughly
// 0.8 seconds.
eng::ParticleSystem* objectiveSparks(eng::GameObject* object, eng::Color colour) {
    auto* system = object->addComponent<eng::ParticleSystem>();
    system->playOnAwake = false;
    // A short puff on each play.
    system->looping = false;
    system->duration = 0.3f;
    system->emissionRate = 45;
    system->startLifetime = 0.5f;
    system->startVelocity = {0, 160, 0};
    system->startSize = 34;
    system->endSize = 4;
    system->startColor = colour;
    return system;
}

eng::GameObject* objectiveCounter(eng::World& world, eng::GameObject* parent,
                                  SinglePlayerObjectivesUI::Piece piece) {
    using Piece = SinglePlayerObjectivesUI::Piece;
    // The cap is a plain badge without a SinglePlayerObjectiveDisplay, so a caller must not expect
    // that component on it. Returning here also keeps its value out of the name lookup below.
    if (piece == Piece::Cap) {
        eng::GameObject* cap = objectivesPart(world, "ObjectiveCap", parent, {}, {110, 110});
        objectivesPicture(cap, "ui/badge");
        objectivesPicture(objectivesPart(world, "Trophy", cap, {0, 2}, {70, 70}),
                          "icons/icon_trophy");
        return cap;
    }
    // Indexed by the enum's value, so the pieces other than Cap must be numbered 0 to 2 in this
    // order.
    const char* names[] = {"ObjectiveL", "ObjectiveM", "ObjectiveR"};
    eng::GameObject* object =
        objectivesPart(world, names[static_cast<int>(piece)], parent, {}, kObjectiveCounterSize);
    // The row's ends are the darker wood; the middle pieces the light card.
    objectivesPicture(object, piece == Piece::Middle ? "ui/panel" : "ui/panel_dark");
    auto* display = object->addComponent<SinglePlayerObjectiveDisplay>();
    display->objectiveImage =
        objectivesPicture(objectivesPart(world, "Icon", object, {0, 22}, {110, 110}), "");
    eng::GameObject* count = objectivesPart(world, "Count", object, {0, -58}, {170, 56});
    auto* label = count->addComponent<eng::Label>();
    label->setFont("title");
    label->setFontSize(46);
    label->setAlignment(eng::Label::Alignment::Center);
    label->setOutline(kObjectivesOutline, 4);
    label->setRaycastTarget(false);
    display->objectiveTotalText = label;
    display->objectiveComplete = objectivesPicture(
        objectivesPart(world, "Tick", object, {52, -46}, {76, 76}), "icons/icon_check");
    display->objectiveScoreParticle = objectiveSparks(
        objectivesPart(world, "Sparks", object, {0, 22}, {10, 10}), {1, 0.85f, 0.35f, 1});
    return object;
}

eng::GameObject* objectiveBubble(eng::World& world, eng::GameObject* parent) {
    eng::GameObject* bubble =
        objectivesPart(world, "SpeechBubble", parent, {}, kObjectiveBubbleSize);
    objectivesPicture(bubble, "hud/bubble");
    // One food per kind in tile order, out of sight until asked for.
    for (const char* food : {"food/tile_dairy", "food/tile_meat", "food/tile_grain",
                             "food/tile_veg", "food/tile_candy"})
        objectivesPicture(objectivesPart(world, "Food", bubble, {0, 100000}, {92, 92}), food);
    objectiveSparks(objectivesPart(world, "Sparkle", bubble, {0, 5}, {10, 10}), {1, 1, 0.6f, 1});
    return bubble;
}

}  // namespace

eng::GameObject* BuildObjectivesHud(eng::World& world, eng::GameObject* matchCanvas,
                                    SinglePlayerObjectivesUI& objectives) {
    eng::GameObject* strip = world.createUIObject("ObjectivesRow", matchCanvas);
    eng::RectTransform* rect = strip->rectTransform();
    rect->setAnchors({0, 1}, {1, 1});
    rect->setSizeDelta({0, 0});
    rect->setAnchoredPosition({0, -kObjectivesBelowTop});
    objectives.screenRect = strip;
    // Both factories outlive this call and hold the world by reference, so the world must last as
    // long as the panel can call them.
    objectives.pieces.counter = [&world](eng::GameObject* parent,
                                         SinglePlayerObjectivesUI::Piece piece) {
        return objectiveCounter(world, parent, piece);
    };
    objectives.pieces.speechBubble = [&world](eng::GameObject* parent) {
        return objectiveBubble(world, parent);
    };
    return strip;
}

}  // namespace app
