#include "app/recipes/RecipeDefaults.h"

#include <initializer_list>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

namespace app {

namespace {

using nlohmann::json;

json animation(const std::string& name, double duration, json events = json::array()) {
    return {{"name", name}, {"duration", duration}, {"events", std::move(events)}};
}

// The frame's root bone scaled through (time, scale) keys.
json pulse(std::initializer_list<std::pair<double, double>> keys) {
    json scale = json::array();
    for (const auto& [time, by] : keys)
        scale.push_back({{"time", time}, {"x", by}, {"y", by}});
    return {{"root", {{"scale", scale}}}};
}

json keyed(const std::string& name, double duration, json bones) {
    json a = animation(name, duration);
    a["bones"] = std::move(bones);
    return a;
}

std::shared_ptr<const eng::SkeletonData> parse(const json& data, const char* name) {
    return eng::SkeletonData::fromJson(data.dump(), name).data;
}

json frameJson() {
    json skins = json::array();
    for (const char* skin : {"frame_t1", "frame_t2", "frame_t3"}) {
        json region = {{"path", std::string("recipes/") + skin}, {"width", 220}, {"height", 220}};
        skins.push_back({{"name", skin}, {"attachments", {{"frame", {{"frame", region}}}}}});
    }
    // A beat while tiles arrive, a pop on becoming ready, a slow breath while
    // ready and a bounce when fired.
    json animations = json::array(
        {animation("recipe_frame_idle", 1.0),
         keyed("recipe_frame_charge", 0.4, pulse({{0, 1}, {0.2, 1.06}, {0.4, 1}}))});
    for (const char* side : {"p1", "p2"}) {
        const std::string s = side;
        animations.push_back(keyed("recipe_frame_ready_in_" + s, 0.5,
                                   pulse({{0, 0.85}, {0.3, 1.12}, {0.5, 1}})));
        animations.push_back(keyed("recipe_frame_ready_idle_" + s, 1.0,
                                   pulse({{0, 1}, {0.5, 1.04}, {1.0, 1}})));
        animations.push_back(keyed("recipe_frame_ready_fire_" + s, 0.6,
                                   pulse({{0, 1}, {0.15, 1.18}, {0.35, 0.94}, {0.6, 1}})));
    }
    return {
        {"bones", json::array({{{"name", "root"}}})},
        {"slots", json::array({{{"name", "frame"}, {"bone", "root"}, {"attachment", "frame"}}})},
        {"skins", skins},
        {"animations", animations}};
}

json backgroundJson() {
    json slots = json::array();
    json attachments = json::object();
    for (const char* side : {"top", "bottom"})
        for (const char* slot : {"T1", "T2_1", "T2_2", "T3_1", "T3_2", "T3_3"}) {
            const std::string name = std::string("ingredient_") + slot + "_swap_" + side;
            slots.push_back({{"name", name}, {"bone", "root"}});
            json tiles = json::object();
            for (const char* tile :
                 {"tile_cheese", "tile_meat", "tile_bread", "tile_lettuce", "tile_candy"})
                tiles[tile] = {{"path", std::string("recipes/") + tile}};
            attachments[name] = tiles;
        }
    json animations =
        json::array({animation("BG_T1", 2.5), animation("BG_T2", 3.0), animation("BG_T3", 3.5)});
    for (const char* colour : {"yellow", "red", "brown", "green", "pink"}) {
        animations.push_back(animation(std::string("BG_top_") + colour, 2.5));
        animations.push_back(animation(std::string("BG_bottom_") + colour, 2.5));
    }
    return {{"bones", json::array({{{"name", "root"}}})},
            {"slots", slots},
            {"skins", json::array({{{"name", "default"}, {"attachments", attachments}}})},
            {"animations", animations}};
}

json standInJson() {
    json animations = json::array();
    for (int tier = 1; tier <= 3; ++tier) {
        json events = json::array({{{"name", "fpo_effect"}, {"time", 0.8}}});
        const int bites = tier + 1;
        for (int b = 0; b < bites; ++b)
            events.push_back({{"name", "fpo_bite"}, {"time", 1.4 + 0.4 * b}});
        animations.push_back(animation("tier" + std::to_string(tier), 2.6 + 0.4 * tier, events));
    }
    return {{"bones", json::array({{{"name", "root"}}})},
            {"events", json::array({{{"name", "fpo_effect"}}, {{"name", "fpo_bite"}}})},
            {"animations", animations}};
}

}  // namespace

std::shared_ptr<const eng::SkeletonData> RecipeFrameSkeleton() {
    static const auto data = parse(frameJson(), "RecipeFrame");
    return data;
}

std::shared_ptr<const eng::SkeletonData> RecipeBackgroundSkeleton() {
    static const auto data = parse(backgroundJson(), "RecipeBackground");
    return data;
}

std::shared_ptr<const eng::SkeletonData> StandInRecipeSkeleton() {
    static const auto data = parse(standInJson(), "FPORecipeSpine");
    return data;
}

std::shared_ptr<const eng::Template> StandInRecipeSpineTemplate() {
    static const auto tmpl = eng::Template::fromJson(
        "FPORecipeSpine", {{"name", "FPORecipeSpine"},
                           {"rect", {{"sizeDelta", {600, 600}}}},
                           {"components", json::array({{{"type", "RecipeSpine"},
                                                        {"tier1Anim", "tier1"},
                                                        {"tier2Anim", "tier2"},
                                                        {"tier3Anim", "tier3"},
                                                        {"animEventPrefix", "fpo"},
                                                        {"skeleton", standInJson()}}})}});
    return tmpl;
}

}  // namespace app
