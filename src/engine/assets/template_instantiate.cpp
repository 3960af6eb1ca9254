// instantiate(): the build order is described at the top of template.h.
#include <algorithm>
#include <deque>
#include <vector>

#include "engine/assets/asset_package.h"
#include "engine/assets/asset_store.h"
#include "engine/assets/component_registry.h"
#include "engine/assets/template.h"
#include "engine/assets/template_context.h"
#include "engine/assets/template_fields.h"
#include "engine/log.h"
#include "engine/world.h"

namespace eng {
namespace {

using nlohmann::json;

// Deeper than any real screen; stops runaway nesting that names differ but loops.
constexpr size_t kMaxNesting = 16;

// Lays the keys of a nesting entry over a copy of the nested root. Objects merge one level deep: a
// base "rect" with pivot [0, 0] and sizeDelta [10, 10], overridden by sizeDelta [50, 20], keeps
// its pivot and takes the new size.
json mergeOverrides(const json& base, const json& entry) {
    json out = base;
    for (auto& [key, value] : entry.items()) {
        // Copied over, these keys would make createTree load the same template again from the
        // merged entry.
        if (key == "template" || key == "resource") continue;
        auto it = out.find(key);
        bool appendable = key == "children" || key == "components";
        if (it != out.end() && appendable && it->is_array() && value.is_array())
            it->insert(it->end(), value.begin(), value.end());
        else if (it != out.end() && it->is_object() && value.is_object())
            it->update(value);
        else
            out[key] = value;
    }
    return out;
}

// The object's current values serve as fallbacks for the rect and transform fields, so a missing
// key leaves them unchanged. Layer and tag are reset to 0 and "" instead.
void applyPlacement(GameObject& go, const json& entry) {
    go.layer = jsonInt(entry, "layer", 0);
    go.tag = jsonString(entry, "tag");
    if (RectTransform* rt = go.rectTransform()) {
        auto r = entry.find("rect");
        if (r != entry.end() && r->is_object()) {
            rt->setAnchorMin(jsonVec2(*r, "anchorMin", rt->anchorMin()));
            rt->setAnchorMax(jsonVec2(*r, "anchorMax", rt->anchorMax()));
            rt->setPivot(jsonVec2(*r, "pivot", rt->pivot()));
            rt->setSizeDelta(jsonVec2(*r, "sizeDelta", rt->sizeDelta()));
            rt->setAnchoredPosition(jsonVec2(*r, "anchoredPosition", rt->anchoredPosition()));
        }
    }
    Transform& t = go.transform();
    if (entry.contains("position"))
        t.setLocalPosition(jsonVec3(entry, "position", t.localPosition()));
    t.setLocalRotation(jsonFloat(entry, "rotation", t.localRotation()));
    t.setLocalScale(jsonVec3(entry, "scale", t.localScale()));
}

// Holds the state of one instantiation. expand and createTree call each other to create the
// objects and record them in nodes_; the later phases of run only walk that list, so its order
// decides the order of components and of activation.
class Builder {
public:
    explicit Builder(World& world) : world_(world) {}

    GameObject* run(const Template& tmpl, GameObject* parent, bool worldPositionStays) {
        GameObject* root = expand(tmpl, tmpl.root, parent, worldPositionStays);
        addComponents();
        // Hooks run in the order they were queued, after all the factories. That is why a
        // reference made with bind can reach a component that was added later than the one holding
        // it.
        for (size_t i = 0; i < afterBuild_.size(); ++i)
            afterBuild_[i]();
        // Parents first, so that each activation wakes exactly one object's components.
        for (Node& n : nodes_)
            if (GameObject* g = n.go.get()) g->setActive(n.active);
        return root;
    }

private:
    // What the later phases need to know of a created object. The entry lies in the outermost
    // template's root or in merged_, so both must stay in place until run is done. The object is
    // looked up through go at each use, since component code runs in between.
    struct Node {
        Ref<GameObject> go;
        const json* entry;
        TemplateContext* ctx;
        bool active;
    };

    GameObject* expand(const Template& tmpl, const json& entry, GameObject* parent, bool stays) {
        // Templates are compared by address. The stack holds only those still being expanded, so
        // siblings may use the same template while a template inside itself is refused. With
        // sixteen open, a seventeenth is refused too.
        if (std::find(stack_.begin(), stack_.end(), &tmpl) != stack_.end() ||
            stack_.size() >= kMaxNesting) {
            Log::warning("Template '" + tmpl.name + "' nests itself; the inner copy is skipped");
            return nullptr;
        }
        stack_.push_back(&tmpl);
        // Entries of the template's own root may keep what readers make of
        // them with it; a merged copy lives only for this build.
        const Template* source = &entry == &tmpl.root ? &tmpl : nullptr;
        // A nested template always arrives with a merged copy, even if its entry overrides
        // nothing, so only the outermost template gets a source and keeps derived values.
        TemplateContext& ctx = contexts_.emplace_back(world_, tmpl.name, &afterBuild_, source);
        GameObject* go = createTree(tmpl, entry, parent, ctx, stays);
        stack_.pop_back();
        return go;
    }

    // Creates the object for one entry and then its children, or lets a nested template take the
    // entry's place. A null result drops only this entry; the caller's loop goes on with the next
    // sibling.
    GameObject* createTree(const Template& tmpl, const json& entry, GameObject* parent,
                           TemplateContext& ctx, bool stays) {
        if (!entry.is_object()) {
            Log::warning("Template '" + tmpl.name + "' has an object entry that is not an object");
            return nullptr;
        }
        if (entry.contains("template") || entry.contains("resource")) {
            std::shared_ptr<const Template> nested = loadNested(tmpl, entry);
            if (!nested) return nullptr;
            held_.push_back(nested);
            const json& merged = merged_.emplace_back(mergeOverrides(nested->root, entry));
            return expand(*nested, merged, parent, stays);
        }
        // Taken from the intended parent, even when the object is first created without one.
        bool rect = entry.contains("rect") || (parent && parent->rectTransform());
        std::string name = jsonString(entry, "name", "GameObject");
        // With stays set, the object starts at the top level, where its local placement is its
        // world placement; setParent below then moves it under parent and keeps those world
        // values.
        GameObject* go = world_.createObject(std::move(name), stays ? nullptr : parent, rect);
        // Inactive until every component is in and wired; see run().
        go->setActive(false);
        applyPlacement(*go, entry);
        if (stays && parent) go->setParent(parent, true);
        // The first object made with a context is its template's root; later ones find it already
        // set.
        if (!ctx.root()) ctx.setRoot(go);
        // Recorded before the children are visited, which puts parents ahead of their children in
        // nodes_.
        nodes_.push_back({Ref<GameObject>(go), &entry, &ctx, jsonBool(entry, "active", true)});

        auto children = entry.find("children");
        if (children != entry.end() && !children->is_array())
            Log::warning("Template '" + tmpl.name + "': 'children' of '" + go->name() +
                         "' is not a list");
        else if (children != entry.end())
            for (const json& child : *children)
                createTree(tmpl, child, go, ctx, false);
        return go;
    }

    // A non-empty "template" wins when both keys are given. The package is held weakly, so it may
    // be gone by now, which is reported like having none.
    std::shared_ptr<const Template> loadNested(const Template& tmpl, const json& entry) {
        std::string name = jsonString(entry, "template");
        if (!name.empty()) {
            std::shared_ptr<AssetPackage> pkg = tmpl.package.lock();
            if (pkg) return pkg->loadTemplate(name);
            Log::warning("Template '" + tmpl.name + "' nests '" + name +
                         "' but has no package to find it in");
            return nullptr;
        }
        std::string path = jsonString(entry, "resource");
        AssetStore* store = world_.service<AssetStore>();
        if (store && !path.empty()) return store->loadResourceTemplate(path);
        Log::warning("Template '" + tmpl.name + "' nests resource '" + path +
                     "' but the world has no AssetStore service");
        return nullptr;
    }

    // Starts only when the whole tree exists, so a field reader can resolve a path to any object,
    // including one listed after its own.
    void addComponents() {
        for (Node& n : nodes_) {
            GameObject* go = n.go.get();
            auto list = n.entry->find("components");
            if (!go || list == n.entry->end()) continue;
            if (!list->is_array()) {
                Log::warning("Template '" + n.ctx->templateName() + "': 'components' of '" +
                             go->name() + "' is not a list");
                continue;
            }
            for (const json& entry : *list)
                addComponent(*go, entry, *n.ctx);
        }
    }

    void addComponent(GameObject& go, const json& entry, TemplateContext& ctx) {
        std::string type = entry.is_object() ? jsonString(entry, "type") : std::string();
        if (type.empty()) {
            Log::warning("Template '" + ctx.templateName() +
                         "' has a component without a type on '" + go.name() + "'");
            return;
        }
        ComponentRegistry::Factory factory = ComponentRegistry::find(type);
        if (!factory) {
            Log::warning("Unknown component type '" + type + "' in template '" +
                         ctx.templateName() + "'");
            return;
        }
        // A bad field costs only this component's remaining fields. One added through
        // ComponentRegistry::add is already on the object when its reader throws, and it stays
        // there.
        try {
            factory(go, entry, ctx);
        } catch (const json::exception& e) {
            // A reader that used get<>() on a field of the wrong shape.
            Log::warning("Component '" + type + "' in template '" + ctx.templateName() +
                         "' has bad fields: " + e.what());
        }
    }

    World& world_;
    std::vector<const Template*> stack_;
    std::vector<std::shared_ptr<const Template>> held_;
    std::deque<json> merged_;  // nested roots with overrides; nodes point into them
    // Nodes and bind hooks hold addresses of these contexts; a deque keeps them valid while nested
    // templates append more.
    std::deque<TemplateContext> contexts_;
    std::vector<Node> nodes_;
    std::vector<std::function<void()>> afterBuild_;
};

}  // namespace

GameObject* instantiate(World& world, const Template& tmpl, GameObject* parent,
                        bool worldPositionStays) {
    // Each call has its own Builder, so a component that instantiates another template during this
    // build does not disturb its stack or nodes.
    return Builder(world).run(tmpl, parent, worldPositionStays);
}

}  // namespace eng
