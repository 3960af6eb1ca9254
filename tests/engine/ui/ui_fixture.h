// A world with an event system and a root canvas, helpers that place
// elements by screen rect, and pointer input the way the frame driver feeds it.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/world.h"

namespace uitest {

class UiFixture : public ::testing::Test {
protected:
    static constexpr double kFrame = 1.0 / 60;

    UiFixture() {
        events = world.createObject("EventSystem")->addComponent<eng::EventSystem>();
        canvas = makeCanvas("Canvas");
    }

    eng::GameObject* makeCanvas(std::string name, int sortOrder = 0) {
        eng::GameObject* g = world.createUIObject(std::move(name));
        g->addComponent<eng::Canvas>()->setSortOrder(sortOrder);
        return g;
    }

    // An element whose rect is r in its parent's rect, measured from the lower-left.
    eng::GameObject* box(std::string name, eng::GameObject* parent, eng::Rect r) {
        eng::GameObject* g = world.createUIObject(std::move(name), parent);
        eng::RectTransform* rt = g->rectTransform();
        rt->setAnchors({0, 0}, {0, 0});
        rt->setPivot({0, 0});
        rt->setSizeDelta({r.width, r.height});
        rt->setAnchoredPosition({r.x, r.y});
        return g;
    }

    eng::Image* image(std::string name, eng::GameObject* parent, eng::Rect r) {
        return box(std::move(name), parent, r)->addComponent<eng::Image>();
    }

    // A button that counts its clicks into clicks[name].
    eng::Button* button(const std::string& name, eng::GameObject* parent, eng::Rect r) {
        eng::GameObject* g = box(name, parent, r);
        g->addComponent<eng::Image>();
        auto* b = g->addComponent<eng::Button>();
        b->onClick.add([this, name] { clicks[name]++; });
        return b;
    }

    void frame() {
        world.input().beginFrame();
        world.step(kFrame);
    }
    void down(eng::Vec2 p) {
        world.input().beginFrame();
        world.input().pointerButton(eng::MouseButton::Left, true, p);
        world.step(kFrame);
    }
    void moveTo(eng::Vec2 p) {
        world.input().beginFrame();
        world.input().pointerMove(p);
        world.step(kFrame);
    }
    void up(eng::Vec2 p) {
        world.input().beginFrame();
        world.input().pointerButton(eng::MouseButton::Left, false, p);
        world.step(kFrame);
    }
    void click(eng::Vec2 p) {
        down(p);
        up(p);
    }

    eng::World world;
    eng::EventSystem* events = nullptr;
    eng::GameObject* canvas = nullptr;
    std::map<std::string, int> clicks;
};

}  // namespace uitest
