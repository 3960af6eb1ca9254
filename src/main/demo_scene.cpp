/*
 * Builds a small tap-counting screen on a persistent canvas. buildDemoScene creates the objects
 * first, then hands the count label and background image to a TapCounter on the canvas and
 * subscribes its tap to the button's click. From then on a click raises the count and refreshes
 * both widgets, with no per-frame work here.
 */
#include "main/demo_scene.h"

#include <string>

#include "engine/transform.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/world.h"

namespace qg {
namespace {

const eng::Color kBackgrounds[] = {
    eng::Color::fromBytes(36, 52, 94),
    eng::Color::fromBytes(122, 46, 64),
    eng::Color::fromBytes(40, 100, 70),
    eng::Color::fromBytes(140, 96, 30),
};
constexpr int kBackgroundCount = sizeof(kBackgrounds) / sizeof(kBackgrounds[0]);
constexpr int kDemoSortOrder = 1000;

eng::GameObject* uiChild(eng::World& world, const char* name, eng::GameObject* parent,
                         eng::Vec2 size, eng::Vec2 position) {
    eng::GameObject* go = world.createUIObject(name, parent);
    go->rectTransform()->setSizeDelta(size);
    go->rectTransform()->setAnchoredPosition(position);
    return go;
}

eng::Label* addLabel(eng::GameObject* go, const std::string& text, float size) {
    auto* label = go->addComponent<eng::Label>();
    label->setText(text);
    label->setFontSize(size);
    label->setAlignment(eng::Label::Alignment::Center);
    // Text takes no part in hit tests, so a press on the caption reaches the button behind it.
    label->setRaycastTarget(false);
    return label;
}

}  // namespace

void TapCounter::bind(eng::Label* count, eng::Image* background) {
    count_ = count;
    background_ = background;
}

void TapCounter::tap() {
    ++taps_;
    // Both targets may be null, so a tap before bind still counts but shows nothing.
    if (count_) count_->setText("Taps: " + std::to_string(taps_));
    // The remainder keeps the index in range: tap 1 picks entry 1, tap 3 picks entry 3, and tap 4
    // wraps to entry 0, the starting colour.
    if (background_) background_->setColor(kBackgrounds[taps_ % kBackgroundCount]);
}

eng::GameObject* buildDemoScene(eng::World& world) {
    eng::GameObject* events = world.createObject("EventSystem");
    events->addComponent<eng::EventSystem>();
    world.dontDestroyOnLoad(events);

    // Above the game's interface root and kept across scene changes, so it
    // stays visible and clickable while the start-up flows run beneath it.
    eng::GameObject* canvas = world.createUIObject("Canvas");
    canvas->addComponent<eng::Canvas>()->setSortOrder(kDemoSortOrder);
    world.dontDestroyOnLoad(canvas);

    eng::GameObject* bg = world.createUIObject("Background", canvas);
    // Anchors at opposite corners with a zero size delta stretch the background over the whole
    // canvas, whatever its size.
    bg->rectTransform()->setAnchors({0, 0}, {1, 1});
    bg->rectTransform()->setSizeDelta({0, 0});
    auto* bgImage = bg->addComponent<eng::Image>();
    bgImage->setColor(kBackgrounds[0]);

    eng::Label* count =
        addLabel(uiChild(world, "Count", canvas, {900, 160}, {0, 360}), "Taps: 0", 96);

    eng::GameObject* button = uiChild(world, "TapButton", canvas, {600, 200}, {0, -300});
    button->addComponent<eng::Image>()->setColor(eng::Color::fromBytes(240, 200, 80));
    auto* counter = canvas->addComponent<TapCounter>();
    counter->bind(count, bgImage);
    button->addComponent<eng::Button>()->onClick.add(counter, &TapCounter::tap);
    eng::Label* caption =
        addLabel(uiChild(world, "Label", button, {600, 200}, {0, 0}), "Tap me", 72);
    caption->setColor(eng::Color::fromBytes(40, 30, 20));
    return canvas;
}

}  // namespace qg
