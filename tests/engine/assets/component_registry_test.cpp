/*
 * Registers a small component type by name, looks its factory up again and builds from it. The
 * factory takes an object, the JSON fields and a template context; with add<T>() it creates the
 * component and then lets the optional reader fill it in. A name that is not registered gives an
 * empty factory.
 */
#include "engine/assets/component_registry.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/log.h"
#include "engine/world.h"

namespace {

struct Dial : eng::Component {
    int value = 0;
};

class Registry : public ::testing::Test {
protected:
    // The registry is reached through static functions and outlasts a test, so the name is taken
    // out here; otherwise the next registration would log the replacement warning.
    ~Registry() override { eng::ComponentRegistry::remove("TestDial"); }
};

TEST_F(Registry, AddedTypeBuildsTheComponentAndReadsItsFields) {
    eng::ComponentRegistry::add<Dial>(
        "TestDial",
        [](Dial& d, const nlohmann::json& f, eng::TemplateContext&) { d.value = f.at("value"); });
    ASSERT_TRUE(eng::ComponentRegistry::contains("TestDial"));
    eng::World world;
    eng::GameObject* go = world.createObject("Knob");
    eng::TemplateContext ctx(world, "Knob", nullptr);
    auto factory = eng::ComponentRegistry::find("TestDial");
    ASSERT_TRUE(factory);
    eng::Component* c = factory(*go, {{"type", "TestDial"}, {"value", 4}}, ctx);
    EXPECT_EQ(go->getComponent<Dial>(), c);
    EXPECT_EQ(go->getComponent<Dial>()->value, 4);
}

TEST_F(Registry, ReRegisteringWarnsAndReplaces) {
    eng::ComponentRegistry::add<Dial>("TestDial");
    eng::LogCapture log;
    eng::ComponentRegistry::addFactory(
        "TestDial",
        [](eng::GameObject&, const nlohmann::json&, eng::TemplateContext&) -> eng::Component* {
            return nullptr;
        });
    EXPECT_TRUE(log.contains("Component type 'TestDial' registered again; the new factory wins"));
    eng::World world;
    eng::TemplateContext ctx(world, "x", nullptr);
    // A null result proves that the second factory runs, since the first would have added a Dial
    // and returned it.
    EXPECT_EQ(eng::ComponentRegistry::find("TestDial")(*world.createObject("a"), {}, ctx), nullptr);
}

TEST_F(Registry, RemoveAndUnknownNames) {
    eng::ComponentRegistry::add<Dial>("TestDial");
    auto names = eng::ComponentRegistry::typeNames();
    EXPECT_NE(std::find(names.begin(), names.end(), "TestDial"), names.end());
    EXPECT_TRUE(eng::ComponentRegistry::remove("TestDial"));
    EXPECT_FALSE(eng::ComponentRegistry::remove("TestDial"));
    EXPECT_FALSE(eng::ComponentRegistry::find("TestDial"));
}

}  // namespace
