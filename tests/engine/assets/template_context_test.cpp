/*
 * Covers how a template context finds objects, delays references and keeps what component readers
 * derive from JSON. resolve() walks a path from the root set by setRoot(), and bind() queues its
 * lookup so that it can run after the objects are complete. derived() calls a maker the first time
 * an entry of a template is built and hands the same result to later builds of that template. The
 * second group of tests counts maker calls to show when that result is shared and when it is made
 * anew.
 */
#include "engine/assets/template_context.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>

#include "engine/assets/asset_package.h"
#include "engine/assets/asset_store.h"
#include "engine/assets/component_registry.h"
#include "engine/assets/template.h"
#include "engine/log.h"
#include "engine/world.h"
#include "support/temp_dir.h"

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
    // Collects what bind() queues. Here the test plays the builder: it adds the component first
    // and runs the functions afterwards.
    std::vector<std::function<void()>> after;
    eng::TemplateContext ctx(world, "Screen", &after);
    ctx.setRoot(root);
    Tag* tag = nullptr;
    Tag* missing = nullptr;
    eng::GameObject* obj = nullptr;
    ctx.bind("Child", tag);
    // The empty path is the root itself, which has no Tag, so this reference stays null and logs.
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

namespace {

// Holds what its reader made from the entry's "rig" field; counts the makes.
struct MemoRigUser : eng::Component {
    // Static, so it counts makes over all objects; the fixture sets it back to 0 for each test.
    static inline int made = 0;
    std::shared_ptr<const std::string> rig;
};

class TemplateKeeps : public ::testing::Test {
protected:
    TemplateKeeps() {
        MemoRigUser::made = 0;
        eng::ComponentRegistry::add<MemoRigUser>(
            "TestMemoRig", [](MemoRigUser& u, const nlohmann::json& f, eng::TemplateContext& ctx) {
                const nlohmann::json& rig = f.at("rig");
                // The entry identifies the result, and the maker runs when nothing is kept for it.
                // Users of one entry then share one const string, so none can alter it for the
                // others.
                u.rig = ctx.derived<std::string>(rig, [&]() -> std::shared_ptr<const std::string> {
                    ++MemoRigUser::made;
                    if (!rig.is_string()) return nullptr;  // a failure is kept too
                    return std::make_shared<const std::string>(rig.get<std::string>());
                });
            });
        world.setService(&store);
    }
    ~TemplateKeeps() override { eng::ComponentRegistry::remove("TestMemoRig"); }

    void write(const std::string& name, const std::string& text) {
        std::filesystem::create_directories(dir / "pkg");
        std::ofstream(dir / "pkg" / (name + ".prefab.json")) << text;
    }
    // Builds the template and returns the user on the root or, failing that, on a direct child,
    // which is where the nested case has it. Null means the build failed or no user was found
    // there.
    const MemoRigUser* build(const eng::Template& tmpl) {
        eng::GameObject* root = eng::instantiate(world, tmpl);
        if (!root) return nullptr;
        if (auto* user = root->getComponent<MemoRigUser>()) return user;
        for (int i = 0; i < root->transform().childCount(); ++i)
            if (auto* user = root->transform().child(i)->gameObject().getComponent<MemoRigUser>())
                return user;
        return nullptr;
    }

    test::TempDir dir;
    // Needs dir first: the store takes its path on construction, and the folder has to last as
    // long as the store.
    eng::AssetStore store{dir.path(), dir / "Resources"};
    eng::World world;
};

constexpr const char* kMemoRigTemplate =
    R"({"name": "Truck", "components": [{"type": "TestMemoRig", "rig": "wheels"}]})";

TEST_F(TemplateKeeps, TheSameTemplateBuiltAgainReusesWhatItsReaderMade) {
    auto tmpl = eng::Template::parse("Truck", kMemoRigTemplate);
    const MemoRigUser* first = build(*tmpl);
    const MemoRigUser* second = build(*tmpl);
    ASSERT_TRUE(first && second && first->rig);
    EXPECT_EQ(*first->rig, "wheels");
    // Compares the pointers, not the text: equal strings made twice would fail here.
    EXPECT_EQ(second->rig, first->rig);
    EXPECT_EQ(MemoRigUser::made, 1);
}

TEST_F(TemplateKeeps, ATemplateReadAgainOrCopiedMakesItsOwn) {
    write("Truck", kMemoRigTemplate);
    auto package = store.openPackage("pkg");
    const MemoRigUser* first = build(*package->loadTemplate("Truck"));
    ASSERT_TRUE(first && first->rig);
    // The file changes and the package is read anew: the new text is what builds.
    store.unloadPackage(package, true);
    // The old package has to be unloaded first; otherwise openPackage() would return it again with
    // the cached "wheels" template.
    write("Truck", R"({"name": "Truck", "components": [{"type": "TestMemoRig", "rig": "skids"}]})");
    package = store.openPackage("pkg");
    const MemoRigUser* reread = build(*package->loadTemplate("Truck"));
    ASSERT_TRUE(reread && reread->rig);
    EXPECT_EQ(*reread->rig, "skids");
    EXPECT_EQ(MemoRigUser::made, 2);
    // A copy's entries are its own: nothing kept for the original serves it.
    const eng::Template copy = *package->loadTemplate("Truck");
    EXPECT_EQ(copy.memo.size(), 0u);
    const MemoRigUser* copied = build(copy);
    ASSERT_TRUE(copied && copied->rig);
    EXPECT_EQ(*copied->rig, "skids");
    EXPECT_EQ(MemoRigUser::made, 3);
}

TEST_F(TemplateKeeps, ANestedTemplateWithOverridesIsReadEachTime) {
    write("Truck", kMemoRigTemplate);
    write("Lot", R"({"name": "Lot", "children": [{"template": "Truck", "name": "Parked"}]})");
    auto package = store.openPackage("pkg");
    auto lot = package->loadTemplate("Lot");
    const MemoRigUser* first = build(*lot);
    const MemoRigUser* second = build(*lot);
    ASSERT_TRUE(first && second && second->rig);
    EXPECT_EQ(*second->rig, "wheels");
    // Built from a merged copy that lives for one build only.
    EXPECT_EQ(MemoRigUser::made, 2);
    EXPECT_EQ(lot->memo.size(), 0u);
}

TEST_F(TemplateKeeps, AFailedMakeIsKeptAndNotTriedAgain) {
    // The rig is the number 7, so the maker returns null. That null is kept, and the count stays
    // at 1 after two builds.
    auto tmpl = eng::Template::parse(
        "Broken", R"({"name": "Broken", "components": [{"type": "TestMemoRig", "rig": 7}]})");
    const MemoRigUser* first = build(*tmpl);
    const MemoRigUser* second = build(*tmpl);
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->rig, nullptr);
    EXPECT_EQ(second->rig, nullptr);
    EXPECT_EQ(MemoRigUser::made, 1);
}

TEST_F(TemplateKeeps, AContextOutsideABuildMakesEveryTime) {
    eng::TemplateContext ctx(world, "Loose", nullptr);
    // One named object, so both calls pass the very same entry; the count still rises because no
    // template build is under way to keep the result.
    const nlohmann::json entry = "x";
    int made = 0;
    auto make = [&]() -> std::shared_ptr<const int> {
        ++made;
        return std::make_shared<const int>(made);
    };
    EXPECT_EQ(*ctx.derived<int>(entry, make), 1);
    EXPECT_EQ(*ctx.derived<int>(entry, make), 2);
}

}  // namespace
