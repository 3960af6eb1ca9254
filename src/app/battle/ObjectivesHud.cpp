/*
 * Builds the campaign objectives' widgets in code. BuildObjectivesHud makes only an empty strip
 * under the match canvas and hands the objectives UI two factories; counters, caps and speech
 * bubbles come into being when those are called, under the parent given then. The factories share
 * the small helpers for placed objects, pictures and sparks.
 */
#include "app/battle/ObjectivesHud.h"

#include "app/singleplayer/SinglePlayerObjectiveDisplay.h"
#include "app/singleplayer/SinglePlayerObjectivesUI.h"
#include "engine/d2/particle_system.h"
#include "engine/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/world.h"

namespace app {

namespace {

constexpr eng::Color kOutline{0.29f, 0.165f, 0.094f, 1};
constexpr eng::Vec2 kCounterSize{180, 180};
constexpr eng::Vec2 kBubbleSize{150, 150};
// Under the menu button, clear of the notch-shifted corner.
constexpr float kStripBelowTop = 110;

eng::GameObject* part(eng::World& world, const char* name, eng::GameObject* parent,
                      eng::Vec2 at, eng::Vec2 size) {
    eng::GameObject* object = world.createUIObject(name, parent);
    object->rectTransform()->setAnchoredPosition(at);
    object->rectTransform()->setSizeDelta(size);
    return object;
}

eng::Image* picture(eng::GameObject* object, const char* sprite) {
    auto* image = object->addComponent<eng::Image>();
    image->setSprite(sprite);
    // The pictures are decoration: as raycast targets they would catch taps meant for what lies
    // beneath them.
    image->setRaycastTarget(false);
    return image;
}

eng::ParticleSystem* sparks(eng::GameObject* object, eng::Color colour) {
    auto* system = object->addComponent<eng::ParticleSystem>();
    // Stays quiet until something calls play on it.
    system->playOnAwake = false;
    // A short puff on each play.
    system->looping = false;
    // 45 particles a second for 0.3 s gives about 13 per puff; each lives 0.5 s, so the last is
    // gone some 0.8 s after the start.
    system->duration = 0.3f;
    system->emissionRate = 45;
    system->startLifetime = 0.5f;
    system->startVelocity = {0, 160, 0};
    system->startSize = 34;
    system->endSize = 4;
    system->startColor = colour;
    return system;
}

eng::GameObject* counter(eng::World& world, eng::GameObject* parent,
                         SinglePlayerObjectivesUI::Piece piece) {
    using Piece = SinglePlayerObjectivesUI::Piece;
    // The cap has to return before the name lookup below, whose table has no entry for it; it also
    // carries no objective display, so it shows no count or tick.
    if (piece == Piece::Cap) {
        eng::GameObject* cap = part(world, "ObjectiveCap", parent, {}, {110, 110});
        picture(cap, "ui/badge");
        picture(part(world, "Trophy", cap, {0, 2}, {70, 70}), "icons/icon_trophy");
        return cap;
    }
    // Indexed by the piece's enum value, so the left, middle and right pieces must keep the values
    // 0, 1 and 2.
    const char* names[] = {"ObjectiveL", "ObjectiveM", "ObjectiveR"};
    eng::GameObject* object = part(world, names[static_cast<int>(piece)], parent, {}, kCounterSize);
    // The row's ends are the darker wood; the middle pieces the light card.
    picture(object, piece == Piece::Middle ? "ui/panel" : "ui/panel_dark");
    auto* display = object->addComponent<SinglePlayerObjectiveDisplay>();
    display->objectiveImage = picture(part(world, "Icon", object, {0, 22}, {110, 110}), "");
    eng::GameObject* count = part(world, "Count", object, {0, -58}, {170, 56});
    auto* label = count->addComponent<eng::Label>();
    label->setFont("title");
    label->setFontSize(46);
    label->setAlignment(eng::Label::Alignment::Center);
    label->setOutline(kOutline, 4);
    label->setRaycastTarget(false);
    display->objectiveTotalText = label;
    // With centred anchors the tick reaches 52 + 38 = 90 to the right, exactly the edge of the
    // 180-wide counter.
    display->objectiveComplete =
        picture(part(world, "Tick", object, {52, -46}, {76, 76}), "icons/icon_check");
    display->objectiveScoreParticle =
        sparks(part(world, "Sparks", object, {0, 22}, {10, 10}), {1, 0.85f, 0.35f, 1});
    return object;
}

eng::GameObject* speechBubble(eng::World& world, eng::GameObject* parent) {
    // The root carries the bubble picture itself; the foods and the sparkle are its children and
    // move with it.
    eng::GameObject* bubble = part(world, "SpeechBubble", parent, {}, kBubbleSize);
    picture(bubble, "hud/bubble");
    // One food per kind in tile order, out of sight until asked for.
    for (const char* food : {"food/tile_dairy", "food/tile_meat", "food/tile_grain",
                             "food/tile_veg", "food/tile_candy"})
        picture(part(world, "Food", bubble, {0, 100000}, {92, 92}), food);
    // Added after the foods, so that they keep the child places 0 to 4 in tile order.
    sparks(part(world, "Sparkle", bubble, {0, 5}, {10, 10}), {1, 1, 0.6f, 1});
    return bubble;
}

}  // namespace

eng::GameObject* BuildObjectivesHud(eng::World& world, eng::GameObject* matchCanvas,
                                    SinglePlayerObjectivesUI& objectives) {
    eng::GameObject* strip = world.createUIObject("ObjectivesRow", matchCanvas);
    eng::RectTransform* rect = strip->rectTransform();
    rect->setAnchors({0, 1}, {1, 1});
    rect->setSizeDelta({0, 0});
    rect->setAnchoredPosition({0, -kStripBelowTop});
    objectives.screenRect = strip;
    // Both factories hold the world by reference, so it must outlive their last call.
    objectives.pieces.counter = [&world](eng::GameObject* parent,
                                         SinglePlayerObjectivesUI::Piece piece) {
        return counter(world, parent, piece);
    };
    objectives.pieces.speechBubble = [&world](eng::GameObject* parent) {
        return speechBubble(world, parent);
    };
    return strip;
}

}  // namespace app
