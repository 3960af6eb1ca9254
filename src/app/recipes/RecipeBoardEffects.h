// A recipe's particle burst at one cell. The recipe id picks which of the
// template's particle entries plays, with which texture frame, colour and
// texture row, and which impact sounds are heard; the object removes itself
// after the entry's lifetime. It holds nothing of the match.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/grid/TileType.h"
#include "engine/component.h"
#include "engine/math.h"

namespace eng {
class GameObject;
}

namespace app {

class VisualGrid;
struct RecipeEffectAt;

struct RecipeBoardEffectLook {
    int entry = 0;  // 0, 2 or 3 of particleSystems
    int frame = 0;
    std::optional<std::string> colour;  // entries 0 and 3
    std::optional<int> row;             // entry 2
    std::optional<int> extraImpact;     // played before the entry's own
    int impact = 2;                     // index into sfxBoardImpacts
    float lifetime = 0.75f;
};

class RecipeBoardEffects : public eng::Component {
public:
    // Entries 0, 2 and 3 are played; each is the root of its systems.
    std::vector<eng::GameObject*> particleSystems;
    // An impact clip of sfxBoardImpacts by index: restarted when playing.
    std::function<void(int index)> playImpact;

    // Texture row of a food type; 0 for any other.
    static int GetSourceIndex(TileType type);
    static RecipeBoardEffectLook LookFor(int recipeId, TileType tileType, TileType toType);
    // "#RRGGBB" or "#RRGGBBAA"; white when malformed.
    static eng::Color ParseHtmlColour(const std::string& text);

    void PlayAnimationAt(eng::Vec2 worldPosition, int recipeId, TileType tileType, TileType toType);

    // What the board view asks for at a cell: a new burst under the cell's
    // view (one without particle entries plays its sounds only).
    static RecipeBoardEffects* ShowAt(VisualGrid& view, const RecipeEffectAt& at);
};

}  // namespace app
