/*
 * Builds objects from JSON templates and checks that the component names in them yield working
 * engine components. Registration has to come first, since a template refers to components by type
 * name; then the text is parsed, instantiated into a world and the resulting components are
 * queried. One test takes a small screen through to a button click, the other runs label styles
 * through a table of JSON fragments.
 */
#include "engine/builtin_components.h"

#include <gtest/gtest.h>

#include "engine/assets/template.h"
#include "engine/log.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/ui_test_support.h"
#include "engine/world.h"

namespace {

// Panel's anchors span its parent from corner to corner with no extra size, so it fills the
// canvas; Title and Ok have sizes of their own.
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
    // The bold tags are markup and do not count as text.
    EXPECT_EQ(title->plainText(), "Hello");
    EXPECT_EQ(title->alignment(), eng::Label::Alignment::Center);
    int clicks = 0;
    root->findChild("Panel/Ok")->getComponent<eng::Button>()->onClick.add([&] { ++clicks; });
    world.step(1.0 / 60);
    // This path starts with the root's own name, whereas findChild above starts below the root.
    EXPECT_TRUE(eng::clickPath(world, "Screen/Panel/Ok"));
    EXPECT_EQ(clicks, 1);
}

TEST(BuiltinComponents, LabelsChooseAFaceAndAnOutlineOrShadow) {
    eng::registerEngineComponents();
    struct Case {
        // A piece of JSON spliced into the Label object, so it must hold complete fields without a
        // trailing comma.
        const char* fields;
        const char* font;
        // What the label should report. An outline without a width gets 3, "shadow": true means an
        // alpha of 0.55, and a style left out reads as 0.
        float outlineAlpha, outlineWidth, shadowAlpha;
        // Set for the unknown font name, which falls back to "body" with a warning.
        bool warns;
    } cases[] = {
        {R"("font": "title", "outline": [0, 0, 0, 1])", "title", 1, 3, 0, false},
        {R"("outline": [1, 1, 1, 0.5], "outlineWidth": 6, "shadow": true)", "body", 0.5f, 6, 0.55f,
         false},
        {R"("font": "fancy", "shadow": [0, 0, 0, 0.3])", "body", 0, 0, 0.3f, true},
        {R"("text": "plain")", "body", 0, 0, 0, false},
    };
    for (const Case& c : cases) {
        // Made anew for each case, so one case's warning cannot count for the next.
        eng::LogCapture log;
        eng::World world;
        std::string text =
            std::string(R"({"name": "L", "rect": {}, "components": [{"type": "Label", )") +
            c.fields + "}]}";
        auto tmpl = eng::Template::parse("label", text);
        ASSERT_TRUE(tmpl) << c.fields;
        auto* label = eng::instantiate(world, *tmpl)->getComponent<eng::Label>();
        ASSERT_NE(label, nullptr);
        SCOPED_TRACE(c.fields);
        EXPECT_EQ(label->font(), c.font);
        EXPECT_FLOAT_EQ(label->outline().a, c.outlineAlpha);
        EXPECT_FLOAT_EQ(label->outlineWidth(), c.outlineWidth);
        EXPECT_FLOAT_EQ(label->shadow().a, c.shadowAlpha);
        // Compares both ways: a missing warning fails, and so does one that was not expected.
        EXPECT_EQ(log.containsPart("is neither \"title\" nor \"body\""), c.warns);
    }
}

}  // namespace
