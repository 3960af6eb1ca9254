// A recipe's particle burst at one cell. The recipe id picks which of the
// template's particle entries plays, with which texture frame, colour and
// texture row, and which impact sounds are heard; the object removes itself
// after the entry's lifetime. It holds nothing of the match.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/data/TileType.h"
#include "engine/component.h"
#include "engine/math.h"

namespace eng {
class GameObject;
class World;
struct Template;
}  // namespace eng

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

    // What the board view asks for at a cell: a burst made from the effects
    // template (the built-in one when none is set) under the cell's view.
    static RecipeBoardEffects* ShowAt(VisualGrid& view, const RecipeEffectAt& at);
    // The scene's effects template; null: MakeDefault.
    static inline std::shared_ptr<const eng::Template> effectsTemplate;
    // The built-in template: four particle entries of six systems each.
    static constexpr int kEntries = 4;
    static constexpr int kSystemsPerEntry = 6;
    static eng::GameObject* MakeDefault(eng::World& world, eng::GameObject* parent);
    // Bursts shown with a particle entry to play (for the match's checks).
    static inline int burstsPlayed = 0;
};

}  // namespace app
