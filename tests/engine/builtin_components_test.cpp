#include "engine/builtin_components.h"

#include <gtest/gtest.h>

#include "engine/assets/template.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/ui_test_support.h"
#include "engine/world.h"

namespace {

constexpr const char* kScreen = R"({
  "name": "Screen", "rect": {},
  "components": [{"type": "Canvas", "sortOrder": 3}, {"type": "EventSystem"}],
  "children": [
    {"name": "Panel", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
     "components": [{"type": "Image", "color": [0.2, 0.3, 0.4, 1]}],
     "children": [
       {"name": "Title", "rect": {"sizeDelta": [600, 100], "anchoredPosition": [0, 400]},
        "components": [{"type": "Label", "text": "<b>Hello</b>", "fontSize": 48, "alignment": "center"}]},
       {"name": "Ok", "rect": {"sizeDelta": [300, 120]},
        "components": [{"type": "Image"}, {"type": "Button"}]}
     ]}
  ]
})";

TEST(BuiltinComponents, TemplatesNameEngineComponentsAndTheyWork) {
    eng::registerEngineComponents();
    eng::registerEngineComponents();  // twice is harmless
    eng::World world;
    auto tmpl = eng::Template::parse("screen", kScreen);
    ASSERT_TRUE(tmpl);
    eng::GameObject* root = eng::instantiate(world, *tmpl);
    ASSERT_NE(root, nullptr);
    auto* title = root->findChild("Panel/Title")->getComponent<eng::Label>();
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->plainText(), "Hello");
    EXPECT_EQ(title->alignment(), eng::Label::Alignment::Center);
    int clicks = 0;
    root->findChild("Panel/Ok")->getComponent<eng::Button>()->onClick.add([&] { ++clicks; });
    world.step(1.0 / 60);
    EXPECT_TRUE(eng::clickPath(world, "Screen/Panel/Ok"));
    EXPECT_EQ(clicks, 1);
}

}  // namespace
