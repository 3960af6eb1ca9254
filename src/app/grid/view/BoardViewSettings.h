// Board view data shared by every phone: cell sizes, the editor curves, the
// swap duration and the fixed waits of the playback routines, plus the tile
// and block skeletons (whose animation lengths time the pops and breaks).
// These values decide when grid actions finish and so the order of the
// seeded draws: both phones of a match must load the same file.
#pragma once

#include <memory>
#include <string_view>

#include "engine/curve.h"
#include "engine/math.h"
#include "engine/skeleton/skeleton_data.h"

namespace eng {
class AssetPackage;
}

namespace app {

// Seconds; the names say which routine step waits.
struct PlaybackWaits {
    float recipeMatch = 0.5f;                 // match with a recipe id, after the pop
    float convertSpecialRecipeEffect = 0.5f;  // special conversion, after the recipe effect
    float convertSpecialRecipe = 2.0f;        // special conversion with a recipe id, at the end
    float blockRecipe = 0.5f;                 // block break with a recipe id, at the end
    float convertTileRecipeEffect = 0.5f;     // tile conversion, recipes 2, 9, 12, 18
    float convertTileParticle = 0.5f;         // tile conversion, after its particles
    float convertTileLongRecipe = 2.5f;       // tile conversion, recipes 3, 4, 14
    float convertTileShortRecipe = 1.0f;      // tile conversion, recipes 2, 9, 12, 18
    float spawnBlock = 0.5f;                  // block creation, after its particles
    float toSpecialBase = 0.1f;               // flight into a special: base ...
    float toSpecialPerCell = 0.1f;            // ... plus this per cell of distance
    float particleLifetime = 2.0f;            // line, bomb, seasoning, convert particles
    float burstLifetime = 1.0f;               // the tinted match burst
    float burstDelayPerUnit = 0.001f;         // burst delay per canvas unit from the match centre
};

struct FloatingTextSettings {
    float animationDuration = 1.2f;
    float rise = 125;
    float comboFontGrowth = 45;
};

struct BoardViewSettings {
    static constexpr std::string_view kResourcePath = "Data/Board/BoardSettings";
    static constexpr std::string_view kTileSkeleton = "Data/Board/tile";
    static constexpr std::string_view kBlockSkeleton = "Data/Board/block";

    eng::Vec2 defaultCellSize{120, 120};
    eng::Vec2 cellSpacing{4, 4};
    int matchParticleTemplateCount = 3;

    float cellSwapTweenDuration = 0.25f;
    eng::AnimationCurve tileSwapAnimCurve = eng::AnimationCurve::easeInOut(0, 0, 1, 1);
    eng::AnimationCurve tileDropAnimCurve = eng::AnimationCurve::easeInOut(0, 0, 1, 1);
    eng::AnimationCurve tileMoveToSpecialAnimCurve = eng::AnimationCurve::easeInOut(0, 0, 1, 1);
    eng::AnimationCurve tileScaleToSpecialAnimCurve = eng::AnimationCurve::linear(0, 0, 1, 1);

    PlaybackWaits waits;
    FloatingTextSettings floatingText;

    // Null when the skeleton file is missing or malformed (logged); the views
    // then refuse their animations and the playback moves on without them.
    std::shared_ptr<const eng::SkeletonData> tileSkeleton;
    std::shared_ptr<const eng::SkeletonData> blockSkeleton;

    // Lays the file's values over the defaults above; a malformed file or a
    // value of the wrong type is logged and leaves the defaults in place.
    static BoardViewSettings fromJson(std::string_view text, std::string_view source);
    // The shipped file and skeletons from the built-in resources.
    static BoardViewSettings load(eng::AssetPackage& resources);
};

}  // namespace app
