// The shared background of the firing animation: two colour layers and
// the ingredient slots, dressed from the recipe's food types.
#include "app/recipes/RecipeSpine.h"

#include "engine/log.h"
#include "engine/skeleton/skeleton_animation.h"

namespace app {

namespace {

// Ties a food type to its two colour animations, one for each background layer, and to the image
// its ingredient slots show.
struct BackgroundLook {
    TileType type;
    const char* top;
    const char* bottom;
    const char* attachment;
};

// A type without a row here gets no colour and no ingredient: the lookup returns null and its
// callers log an error.
constexpr BackgroundLook kBackgroundLooks[] = {
    {TileType::TileDairy, "BG_top_yellow", "BG_bottom_yellow", "tile_cheese"},
    {TileType::TileMeat, "BG_top_red", "BG_bottom_red", "tile_meat"},
    {TileType::TileGrain, "BG_top_brown", "BG_bottom_brown", "tile_bread"},
    {TileType::TileVeg, "BG_top_green", "BG_bottom_green", "tile_lettuce"},
    {TileType::TileCandy, "BG_top_pink", "BG_bottom_pink", "tile_candy"},
};

const BackgroundLook* lookOf(TileType type) {
    for (const BackgroundLook& look : kBackgroundLooks)
        if (look.type == type) return &look;
    return nullptr;
}

}  // namespace

// The error names the type, or gives its number when TileTypeName has no name for it.
std::string RecipeAttachmentName(TileType type) {
    if (const BackgroundLook* look = lookOf(type)) return look->attachment;
    const std::string_view name = TileTypeName(type);
    eng::Log::error(
        "[RecipeSpine](GetAttachmentNameByType) No attachment name exists for tile type: " +
        (name.empty() ? std::to_string(static_cast<int>(type)) : std::string(name)));
    return {};
}

// The first type colours the top layer and the second the bottom, so {TileDairy, TileMeat} plays
// BG_top_yellow on track 1 and BG_bottom_red on track 2. A single type fills both layers. An
// unknown type skips its own layer only.
void RecipeSpine::SetAndPlayBGTypeAnimations(const std::vector<TileType>& types, int tier) {
    if (types.empty()) {
        eng::Log::error(
            "[RecipeSpine](SetAndPlayBGTypeAnimations) Recipe can not have empty tile type "
            "requirements.");
        return;
    }
    const bool playable = recipeBGSkeletonAnim_ && recipeBGSkeletonAnim_->valid();
    for (const bool top : {true, false}) {
        const TileType type = top || types.size() < 2 ? types[0] : types[1];
        const BackgroundLook* look = lookOf(type);
        if (!look) {
            eng::Log::error("[RecipeSpine](SetAndPlayBGTypeAnimations) Unhandled TileType enum.");
            continue;
        }
        SetTileAttachmentsOnBackground(look->attachment, tier, types, top);
        if (playable)
            recipeBGSkeletonAnim_->state().setAnimation(
                top ? BGTileTopAnimTrack : BGTileBottomAnimTrack, top ? look->top : look->bottom,
                false);
    }
}

// Here `a` is the layer's own food and `b` the other layer's. For {TileDairy, TileMeat} at tier 2
// the top shows cheese in T1 and meat in both T2 slots, while the bottom shows the reverse.
void RecipeSpine::SetTileAttachmentsOnBackground(const std::string& a, int tier,
                                                 const std::vector<TileType>& types, bool top) {
    if (!recipeBGSkeletonAnim_ || !recipeBGSkeletonAnim_->valid()) return;
    eng::Skeleton& skeleton = recipeBGSkeletonAnim_->skeleton();
    const std::string side = top ? "top" : "bottom";
    auto show = [&](const char* slot, const std::string& attachment) {
        skeleton.setAttachment("ingredient_" + std::string(slot) + "_swap_" + side, attachment);
    };
    show("T1", a);
    // Tiers add up: each one dresses the slots of the tiers below it too, and slots above the
    // given tier are left untouched.
    if (tier < 2) return;
    const std::string b = types.size() >= 2 ? RecipeAttachmentName(top ? types[1] : types[0]) : a;
    show("T2_1", b);
    show("T2_2", b);
    if (tier < 3) return;
    // A third type fills all three T3 slots on both layers. Without it the layer's own food takes
    // two and the other food one, which with a single type gives the same image throughout.
    if (types.size() >= 3) {
        const std::string c = RecipeAttachmentName(types[2]);
        for (const char* slot : {"T3_1", "T3_2", "T3_3"})
            show(slot, c);
    } else {
        show("T3_1", a);
        show("T3_2", a);
        show("T3_3", b);
    }
}

}  // namespace app
