#include "app/recipes/RecipeDefaults.h"

#include <cmath>
#include <initializer_list>
#include <iterator>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

namespace app {

namespace {

using nlohmann::json;

// The base of every animation here. The bones or slots timelines are added to the returned object
// afterwards.
json animation(const std::string& name, double duration, json events = json::array()) {
    return {{"name", name}, {"duration", duration}, {"events", std::move(events)}};
}

// The frame's root bone scaled through (time, scale) keys.
json pulse(std::initializer_list<std::pair<double, double>> keys) {
    // Both axes take the same factor, so the frame keeps its shape: the pair {0.2, 1.06} becomes a
    // key at 0.2 with x and y of 1.06. The timeline is bound to the bone named "root", which the
    // skeleton must have.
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

// Goes through text because the engine's parser is given a JSON string; the name is passed along
// with it.
std::shared_ptr<const eng::SkeletonData> parseRecipeSkeleton(const json& data, const char* name) {
    return eng::SkeletonData::fromJson(data.dump(), name).data;
}

json frameJson() {
    // An explicit array is needed: the JSON library turns a brace list of pairs that start with a
    // string into an object, so lists are written with json::array throughout.
    json skins = json::array();
    // The three skins fill the same slot under the same attachment name and differ only in the
    // picture's path. Changing the skin therefore changes the tier's look without touching slot or
    // animations.
    for (const char* skin : {"frame_t1", "frame_t2", "frame_t3"}) {
        json region = {{"path", std::string("recipes/") + skin}, {"width", 220}, {"height", 220}};
        skins.push_back({{"name", skin}, {"attachments", {{"frame", {{"frame", region}}}}}});
    }
    // A beat while tiles arrive, a pop on becoming ready, a slow breath while
    // ready and a bounce when fired.
    json animations =
        json::array({animation("recipe_frame_idle", 1.0),
                     keyed("recipe_frame_charge", 0.4, pulse({{0, 1}, {0.2, 1.06}, {0.4, 1}}))});
    // Both sides get the same keys and only the names differ. The button plays them by these exact
    // names, and its test for a ready animation expects "p1" or "p2" at the end.
    for (const char* side : {"p1", "p2"}) {
        const std::string s = side;
        // Starts below full size but ends at 1, where the ready-idle that follows begins.
        animations.push_back(
            keyed("recipe_frame_ready_in_" + s, 0.5, pulse({{0, 0.85}, {0.3, 1.12}, {0.5, 1}})));
        animations.push_back(
            keyed("recipe_frame_ready_idle_" + s, 1.0, pulse({{0, 1}, {0.5, 1.04}, {1.0, 1}})));
        // Not looped by the button, so it must end at scale 1 to hand over to idle smoothly.
        animations.push_back(keyed("recipe_frame_ready_fire_" + s, 0.6,
                                   pulse({{0, 1}, {0.15, 1.18}, {0.35, 0.94}, {0.6, 1}})));
    }
    return {
        {"bones", json::array({{{"name", "root"}}})},
        {"slots", json::array({{{"name", "frame"}, {"bone", "root"}, {"attachment", "frame"}}})},
        {"skins", skins},
        {"animations", animations}};
}

// The shared background: two coloured glows (the top and bottom halves,
// tinted by the recipe's food types) and two rings of ingredient slots that
// spin in and out around the dish. Its pictures are the board's foods.
json backgroundJson() {
    // The name becomes the end of an animation name; the colour is six hex digits without alpha,
    // because the keys below append their own.
    struct Colour {
        const char* name;
        const char* rgb;
    };
    const Colour colours[] = {{"yellow", "ffd54a"},
                              {"red", "ff5a4a"},
                              {"brown", "c98a4b"},
                              {"green", "7ed957"},
                              {"pink", "ff8ad8"}};
    // Each entry gets one slot in the top ring and one in the bottom ring, twelve in all. Its
    // place in this list picks its angle below, so both lists must keep the same length and order.
    const char* ingredientSlots[] = {"T1", "T2_1", "T2_2", "T3_1", "T3_2", "T3_3"};
    // Pairs of attachment name and picture path. Code that fills a slot must use the first of the
    // two.
    const std::pair<const char*, const char*> tiles[] = {{"tile_cheese", "food/tile_dairy"},
                                                         {"tile_meat", "food/tile_meat"},
                                                         {"tile_bread", "food/tile_grain"},
                                                         {"tile_lettuce", "food/tile_veg"},
                                                         {"tile_candy", "food/tile_candy"}};
    constexpr double kRadius = 330;
    json bones = json::array({{{"name", "root"}}});
    json slots = json::array();
    json attachments = json::object();
    // Glows and rings are made in a loop of their own, before the ingredients. This lists the ring
    // bones ahead of the food bones that name them as parent, and both glow slots ahead of the
    // food slots.
    for (const char* side : {"top", "bottom"}) {
        const std::string s = side;
        const bool top = s == "top";
        bones.push_back({{"name", "glow_" + s}, {"parent", "root"}, {"y", top ? 160 : -160}});
        bones.push_back({{"name", "ring_" + s}, {"parent", "root"}});
        // The alpha of 00 keeps the glow invisible until one of the colour animations raises it.
        slots.push_back({{"name", "glow_" + s},
                         {"bone", "glow_" + s},
                         {"attachment", "glow"},
                         {"color", "ffffff00"}});
        attachments["glow_" + s] = {
            {"glow", {{"path", "ui/glow"}, {"width", 1100}, {"height", 760}}}};
    }
    for (const char* side : {"top", "bottom"}) {
        const std::string s = side;
        const bool top = s == "top";
        // The top ring's foods above the dish, the bottom ring's below it.
        const double angles[] = {90, 35, 145, 5, 175, 62};
        for (std::size_t i = 0; i < std::size(ingredientSlots); ++i) {
            const std::string name = std::string("ingredient_") + ingredientSlots[i] + "_swap_" + s;
            // The bottom ring mirrors the top one by negating the angle. For "T2_1" at 35 degrees
            // the top bone lands at x 270, y 189 and the bottom bone at x 270, y -189.
            const double a = (top ? angles[i] : -angles[i]) * 3.14159265358979 / 180;
            // The position is relative to the ring bone, so scaling or turning that one bone
            // carries its six foods along.
            bones.push_back({{"name", name},
                             {"parent", "ring_" + s},
                             {"x", std::round(kRadius * std::cos(a))},
                             {"y", std::round(kRadius * std::sin(a))}});
            // No attachment is named, so the slot starts empty and shows a food only after one is
            // set.
            slots.push_back({{"name", name}, {"bone", name}});
            // Every slot gets all five pictures, so any ingredient can appear at any place in
            // either ring.
            json pictures = json::object();
            for (const auto& [tile, path] : tiles)
                pictures[tile] = {{"path", path}, {"width", 130}, {"height", 130}};
            attachments[name] = pictures;
        }
    }
    // Each tier's rings grow in, turn while the dish shows and shrink away
    // as it flies to the avatar.
    json animations = json::array();
    // The tiers differ only in total length. The ring motion is over at 1.35 seconds in each, and
    // the rest of the time the rings stay at scale 0.
    const std::pair<const char*, double> tiers[] = {{"BG_T1", 2.5}, {"BG_T2", 3.0}, {"BG_T3", 3.5}};
    for (const auto& [name, duration] : tiers) {
        json a = animation(name, duration);
        // Grows past full size to 1.12, settles at 1, holds from 0.55 to 1.05 and is gone at 1.35.
        // The last key sits at the animation's end and repeats the zero.
        json ringScale = json::array({{{"time", 0}, {"x", 0}, {"y", 0}},
                                      {{"time", 0.35}, {"x", 1.12}, {"y", 1.12}},
                                      {{"time", 0.55}, {"x", 1}, {"y", 1}},
                                      {{"time", 1.05}, {"x", 1}, {"y", 1}},
                                      {{"time", 1.35}, {"x", 0}, {"y", 0}},
                                      {{"time", duration}, {"x", 0}, {"y", 0}}});
        // The rings turn against each other, the top from 40 to -25 degrees and the bottom from
        // -40 to 25. The turn ends at the moment the scale reaches 0, so its stop is not seen.
        a["bones"] = {
            {"ring_top",
             {{"scale", ringScale},
              {"rotate",
               json::array({{{"time", 0}, {"angle", 40}}, {{"time", 1.35}, {"angle", -25}}})}}},
            {"ring_bottom",
             {{"scale", ringScale},
              {"rotate",
               json::array({{{"time", 0}, {"angle", -40}}, {{"time", 1.35}, {"angle", 25}}})}}}};
        animations.push_back(std::move(a));
    }
    // Five colours on two sides give ten animations, such as "BG_top_yellow". Each touches only
    // the glow slot of its own side, so a top and a bottom colour can be combined without
    // overwriting each other or the rings.
    for (const Colour& c : colours)
        for (const char* side : {"top", "bottom"}) {
            const std::string s = side;
            json a = animation("BG_" + s + "_" + c.name, 2.5);
            const std::string rgb = c.rgb;
            // Only the alpha changes: "ffd54a00" rises to "ffd54ad8", about 85 percent, within a
            // quarter second and is back at 00 by 1.3, just before the rings vanish.
            a["slots"] = {{"glow_" + s,
                           {{"color", json::array({{{"time", 0}, {"color", rgb + "00"}},
                                                   {{"time", 0.25}, {"color", rgb + "d8"}},
                                                   {{"time", 1.0}, {"color", rgb + "d8"}},
                                                   {{"time", 1.3}, {"color", rgb + "00"}}})}}}};
            animations.push_back(std::move(a));
        }
    return {{"bones", bones},
            {"slots", slots},
            {"skins", json::array({{{"name", "default"}, {"attachments", attachments}}})},
            {"animations", animations}};
}

// Timing without pictures: one root bone and no slots, only events on a timeline. Tier 1 has bites
// at 1.4 and 1.8 seconds and lasts 3.0; tier 3 has four bites, the last at 2.6, and lasts 3.8. In
// each tier the effect event comes before the first bite and 1.2 seconds remain after the last.
json standInJson() {
    json animations = json::array();
    for (int tier = 1; tier <= 3; ++tier) {
        json events = json::array({{{"name", "fpo_effect"}, {"time", 0.8}}});
        const int bites = tier + 1;
        for (int b = 0; b < bites; ++b)
            events.push_back({{"name", "fpo_bite"}, {"time", 1.4 + 0.4 * b}});
        animations.push_back(animation("tier" + std::to_string(tier), 2.6 + 0.4 * tier, events));
    }
    // The event names are declared here once and used by the animations above, so the two lists
    // must agree.
    return {{"bones", json::array({{{"name", "root"}}})},
            {"events", json::array({{{"name", "fpo_effect"}}, {{"name", "fpo_bite"}}})},
            {"animations", animations}};
}

}  // namespace

// The static is built on the first call, and C++ guarantees a single build even when threads call
// together. Callers share the same read-only data.
std::shared_ptr<const eng::SkeletonData> RecipeFrameSkeleton() {
    static const auto data = parseRecipeSkeleton(frameJson(), "RecipeFrame");
    return data;
}

std::shared_ptr<const eng::SkeletonData> RecipeBackgroundSkeleton() {
    static const auto data = parseRecipeSkeleton(backgroundJson(), "RecipeBackground");
    return data;
}

std::shared_ptr<const eng::SkeletonData> StandInRecipeSkeleton() {
    static const auto data = parseRecipeSkeleton(standInJson(), "FPORecipeSpine");
    return data;
}

// The component's settings must fit the embedded skeleton: the tier names are its animation names,
// and the prefix "fpo" is the start of "fpo_effect" and "fpo_bite". The skeleton goes in as JSON,
// not as the parsed data of StandInRecipeSkeleton.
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
