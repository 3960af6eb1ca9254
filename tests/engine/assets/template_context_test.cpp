#include "engine/assets/template_context.h"

#include <gtest/gtest.h>

#include "engine/log.h"
#include "engine/world.h"

namespace {

struct Tag : eng::Component {};

TEST(TemplateContext, ResolvesPathsBelowTheRoot) {
    eng::World world;
    eng::GameObject* root = world.createObject("Root");
    eng::GameObject* label = world.createObject("Label", world.createObject("Panel", root));
    eng::TemplateContext ctx(world, "Screen", nullptr);
    ctx.setRoot(root);
    EXPECT_EQ(ctx.resolve(""), root);
    EXPECT_EQ(ctx.resolve("."), root);
    EXPECT_EQ(ctx.resolve("Panel/Label"), label);
    eng::LogCapture log;
    EXPECT_EQ(ctx.resolve("Panel/Nope"), nullptr);
    EXPECT_TRUE(log.contains("Path 'Panel/Nope' not found in template 'Screen'"));
}

TEST(TemplateContext, BindWaitsForTheBuildAndChecksTheComponent) {
    eng::World world;
    eng::GameObject* root = world.createObject("Root");
    eng::GameObject* child = world.createObject("Child", root);
    std::vector<std::function<void()>> after;
    eng::TemplateContext ctx(world, "Screen", &after);
    ctx.setRoot(root);
    Tag* tag = nullptr;
    Tag* missing = nullptr;
    eng::GameObject* obj = nullptr;
    ctx.bind("Child", tag);
    ctx.bind("", missing);
    ctx.bind("Child", obj);
    child->addComponent<Tag>();  // added after the bind call: still found
    ASSERT_EQ(after.size(), 3u);
    eng::LogCapture log;
    for (auto& fn : after)
        fn();
    EXPECT_EQ(tag, child->getComponent<Tag>());
    EXPECT_EQ(missing, nullptr);
    EXPECT_EQ(obj, child);
    EXPECT_TRUE(
        log.contains("Object '' in template 'Screen' lacks the component a reference needs"));
}

}  // namespace
