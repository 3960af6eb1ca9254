/*
 * Builds object trees from templates on disk or from inline JSON and checks the result: awake
 * order, references, nesting, placement and warnings. A recorder component, registered under a
 * test name, copies what it can see during awake into separate fields, so a test can tell what was
 * ready then from what was filled in later. The fixture registers the components, offers the asset
 * store to the world as a service and opens the title package; this must happen before a template
 * is instantiated. Most tests then build the same Title template and look at one side of it.
 */
#include <gtest/gtest.h>

#include "engine/assets/asset_fixtures.h"
#include "engine/assets/asset_store.h"
#include "engine/assets/component_registry.h"
#include "engine/assets/template.h"
#include "engine/assets/template_fields.h"
#include "engine/log.h"
#include "engine/world.h"

namespace {

// Records its awake and what it could see at that moment.
struct InstantiateRecorder : eng::Component {
    // Shared by all recorders so that the order across objects shows; the fixture clears it, or
    // entries would leak from one test into the next.
    static inline std::vector<std::string> awakes;
    std::string note;
    eng::GameObject* target = nullptr;
    InstantiateRecorder* peer = nullptr;

    // Copies taken inside awake. The live fields above could still be written afterwards, so they
    // would not prove what awake saw.
    std::string noteAtAwake;
    eng::GameObject* targetAtAwake = nullptr;
    InstantiateRecorder* peerAtAwake = nullptr;
    // -1 means awake has not run, which a real count of 0 could not tell apart.
    int childrenAtAwake = -1;

    void awake() override {
        awakes.push_back(gameObject().name() + ":" + note);
        noteAtAwake = note;
        targetAtAwake = target;
        peerAtAwake = peer;
        childrenAtAwake = transform().childCount();
    }
};

// Its reader throws when 'level' is missing, to show how instantiation deals with a failing
// reader.
struct Strict : eng::Component {
    int level = 0;
};

class Instantiate : public ::testing::Test {
protected:
    Instantiate() {
        InstantiateRecorder::awakes.clear();
        // The registry outlives the fixture, so both names added here are removed again in the
        // destructor.
        eng::ComponentRegistry::add<InstantiateRecorder>(
            "TestRecorder",
            [](InstantiateRecorder& r, const nlohmann::json& f, eng::TemplateContext& ctx) {
                r.note = eng::jsonString(f, "note");
                // resolve returns the object at once, while bind is handed the pointer field
                // itself to fill. Both must be set by the time awake runs.
                if (f.contains("target")) r.target = ctx.resolve(eng::jsonString(f, "target"));
                if (f.contains("peer")) ctx.bind(eng::jsonString(f, "peer"), r.peer);
            });
        eng::ComponentRegistry::add<Strict>(
            "TestStrict", [](Strict& s, const nlohmann::json& f, eng::TemplateContext&) {
                s.level = f.at("level").get<int>();  // throws on a missing field
            });
        // Nested templates that come from the built-in resources are found through this service;
        // without it they are skipped with a warning.
        world.setService(&store);
        pkg = store.openPackage(assets_test::titlePackage());
    }
    ~Instantiate() override {
        eng::ComponentRegistry::remove("TestRecorder");
        eng::ComponentRegistry::remove("TestStrict");
    }

    // The returned object belongs to the world. The loaded template is needed only during the
    // call.
    eng::GameObject* title() { return eng::instantiate(world, *pkg->loadTemplate("Title")); }

    // Declared before the world, so it is destroyed after it; the world holds a pointer to the
    // store.
    eng::AssetStore store{assets_test::streamingRoot(), assets_test::resourcesRoot()};
    eng::World world;
    std::shared_ptr<eng::AssetPackage> pkg;
};

TEST_F(Instantiate, EveryAwakeRunsBeforeInstantiateReturnsParentsFirst) {
    eng::GameObject* root = title();
    ASSERT_NE(root, nullptr);
    // Depth first: a parent wakes before its children, and a whole branch is finished before the
    // next sibling. Objects under the inactive Hidden are absent.
    std::vector<std::string> expected = {"Title:root", "Panel:panel", "Label:label",
                                         "SlotA:slot", "Icon:icon",   "Badge:badge"};
    EXPECT_EQ(InstantiateRecorder::awakes, expected);
}

TEST_F(Instantiate, AwakeSeesFieldsChildrenAndReferences) {
    eng::GameObject* root = title();
    auto* r = root->getComponent<InstantiateRecorder>();
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->noteAtAwake, "root");
    // The whole tree stands before the first awake, so the root, though first to wake, already
    // counts its four direct children.
    EXPECT_EQ(r->childrenAtAwake, 4);
    EXPECT_EQ(r->targetAtAwake, root->findChild("Panel/Label"));
    EXPECT_EQ(r->peerAtAwake, root->findChild("Panel")->getComponent<InstantiateRecorder>());
    // A nested template's paths start at its own root.
    auto* slot = root->findChild("SlotA")->getComponent<InstantiateRecorder>();
    EXPECT_EQ(slot->targetAtAwake, root->findChild("SlotA/Icon"));
}

TEST_F(Instantiate, ComponentsUnderAnInactiveObjectWakeWhenItIsActivated) {
    eng::GameObject* root = title();
    eng::GameObject* hidden = root->findChild("Hidden");
    ASSERT_NE(hidden, nullptr);
    EXPECT_FALSE(hidden->activeSelf());
    // The child's own flag is on; it sleeps only because its parent is inactive, so activating the
    // parent is enough to wake both.
    EXPECT_TRUE(root->findChild("Hidden/HiddenChild")->activeSelf());
    EXPECT_TRUE(root->findChild("Panel")->activeInHierarchy());
    // Drops the entries from instantiation, leaving only what setActive causes.
    InstantiateRecorder::awakes.clear();
    hidden->setActive(true);
    std::vector<std::string> expected = {"Hidden:hidden", "HiddenChild:hiddenChild"};
    EXPECT_EQ(InstantiateRecorder::awakes, expected);
}

TEST_F(Instantiate, UnknownComponentTypeIsSkippedWithAWarning) {
    eng::LogCapture log;
    eng::GameObject* root = title();
    EXPECT_TRUE(log.contains("Unknown component type 'NoSuchWidget' in template 'Title'"));
    // The one component left is the recorder; the unknown type adds no placeholder.
    EXPECT_EQ(root->findChild("Panel")->components().size(), 1u);
}

TEST_F(Instantiate, NestedTemplatesTakeTheEntrysOverrides) {
    eng::GameObject* root = title();
    eng::GameObject* slot = root->findChild("SlotA");
    ASSERT_NE(slot, nullptr);
    ASSERT_NE(slot->rectTransform(), nullptr);
    EXPECT_EQ(slot->rectTransform()->anchoredPosition(), eng::Vec2(5, 6));  // overridden
    EXPECT_EQ(slot->rectTransform()->sizeDelta(), eng::Vec2(64, 64));       // kept
    ASSERT_EQ(slot->transform().childCount(), 2);
    EXPECT_EQ(slot->transform().child(0)->gameObject().name(), "Icon");
    EXPECT_EQ(slot->transform().child(1)->gameObject().name(), "Extra");  // appended
    // From the built-in resources, through the world's store.
    EXPECT_NE(root->findChild("Badge"), nullptr);
}

TEST_F(Instantiate, PlacementAndRectValues) {
    eng::GameObject* root = title();
    EXPECT_EQ(root->layer, 5);
    eng::RectTransform* rt = root->rectTransform();
    ASSERT_NE(rt, nullptr);
    EXPECT_EQ(rt->anchorMax(), eng::Vec2(1, 1));
    EXPECT_EQ(rt->sizeDelta(), eng::Vec2(0, 0));
    eng::RectTransform* panel = root->findChild("Panel")->rectTransform();
    EXPECT_EQ(panel->sizeDelta(), eng::Vec2(300, 200));
    EXPECT_EQ(panel->anchoredPosition(), eng::Vec2(10, 20));
    // No "rect" of its own, but under a rect parent.
    EXPECT_NE(root->findChild("Panel/Label")->rectTransform(), nullptr);
}

// Compares within a tolerance, since rotation and the trip between world and local space leave
// small float errors.
void expectNearPosition(eng::Vec3 a, eng::Vec3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

TEST_F(Instantiate, PositionsAreLocalUnlessWorldPositionStays) {
    auto placed = pkg->loadTemplate("Placed");
    eng::GameObject* parent = world.createObject("Parent");
    // An offset on x alone makes local and world positions differ by exactly 100.
    parent->transform().setLocalPosition({100, 0, 0});

    eng::GameObject* local = eng::instantiate(world, *placed, parent);
    EXPECT_EQ(local->parent(), parent);
    expectNearPosition(local->transform().localPosition(), {10, 20, 1});
    EXPECT_EQ(local->transform().localScale(), eng::Vec3(2, 2, 1));
    // Arm (1, 0) under a 90-degree turn and a scale of 2.
    expectNearPosition(local->findChild("Arm")->transform().position(), {110, 22, 1});

    // With the last argument true, the template's position is taken as a world position, so local
    // x becomes 10 - 100 = -90. The same loaded template serves both calls.
    eng::GameObject* stays = eng::instantiate(world, *placed, parent, true);
    EXPECT_EQ(stays->parent(), parent);
    expectNearPosition(stays->transform().position(), {10, 20, 1});
    expectNearPosition(stays->transform().localPosition(), {-90, 20, 1});
}

TEST_F(Instantiate, SelfNestingIsCutWithAWarning) {
    eng::LogCapture log;
    eng::GameObject* loop = eng::instantiate(world, *pkg->loadTemplate("Loop"));
    ASSERT_NE(loop, nullptr);
    EXPECT_TRUE(log.contains("Template 'Loop' nests itself; the inner copy is skipped"));
    // The outer object is still built and keeps one child; only the copy that would recurse is
    // left out.
    EXPECT_EQ(loop->transform().childCount(), 1);
}

TEST_F(Instantiate, TemplateBuiltInCodeCannotNestByName) {
    // A template made from JSON in code belongs to no package, so a nested name has nowhere to be
    // looked up. The braces build a 'children' array holding one object.
    auto t = eng::Template::fromJson("Inline",
                                     {{"name", "Inline"}, {"children", {{{"template", "Slot"}}}}});
    eng::LogCapture log;
    eng::GameObject* go = eng::instantiate(world, *t);
    EXPECT_EQ(go->transform().childCount(), 0);
    EXPECT_TRUE(log.contains("Template 'Inline' nests 'Slot' but has no package to find it in"));
}

TEST_F(Instantiate, ResourceNestingNeedsTheStoreService) {
    // A second world without the store service; the fixture's own world has one.
    eng::World bare;
    eng::LogCapture log;
    eng::GameObject* root = eng::instantiate(bare, *pkg->loadTemplate("Title"));
    // Only the resource-based child is lost. Templates nested by name come from the package and do
    // not need the service.
    EXPECT_EQ(root->findChild("Badge"), nullptr);
    EXPECT_TRUE(log.contains(
        "Template 'Title' nests resource 'Prefabs/Badge' but the world has no AssetStore service"));
}

TEST_F(Instantiate, BadEntriesWarnAndTheRestStillBuilds) {
    // Each bad entry here breaks a different rule, with good ones after them to prove that
    // building goes on.
    auto t = eng::Template::fromJson("Messy", nlohmann::json::parse(R"({
        "name": "Messy",
        "components": [{"type": "TestStrict"}, {"note": "no type"}, 7,
                       {"type": "TestRecorder", "note": "ok", "target": "Nope"}],
        "children": [3, {"name": "Kid", "children": "oops"}]
    })"));
    eng::LogCapture log;
    eng::GameObject* go = eng::instantiate(world, *t);
    ASSERT_NE(go, nullptr);
    EXPECT_TRUE(log.containsPart("Component 'TestStrict' in template 'Messy' has bad fields: "));
    // Counted twice: once for the object with no 'type' and once for the bare 7.
    EXPECT_EQ(log.count("Template 'Messy' has a component without a type on 'Messy'"), 2);
    EXPECT_TRUE(log.contains("Path 'Nope' not found in template 'Messy'"));
    EXPECT_TRUE(log.contains("Template 'Messy' has an object entry that is not an object"));
    EXPECT_TRUE(log.contains("Template 'Messy': 'children' of 'Kid' is not a list"));
    // A target path that cannot be resolved does not keep the recorder from waking.
    EXPECT_EQ(InstantiateRecorder::awakes, std::vector<std::string>{"Messy:ok"});
    EXPECT_NE(go->getComponent<Strict>(), nullptr);  // added before its reader threw
    EXPECT_NE(go->findChild("Kid"), nullptr);
}

}  // namespace
