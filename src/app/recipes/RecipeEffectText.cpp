// The effect line of the firing animation, by recipe id, from localised
// texts: a verb and a formatted count ("Destroy" + "6 tiles").
#include <string>

#include "app/common/I18n.h"
#include "app/recipes/RecipeSpine.h"

namespace app {

namespace {

std::string T(const char* key) {
    return I18n::GetString(key);
}

// The argument may be a number or an already localised word, which lets a verb fill the
// placeholder of another text.
template <class A>
std::string formatted(const char* key, const A& argument) {
    return I18n::GetStringFormat(key, argument);
}

std::string join(const std::string& a, const std::string& b) {
    return a + " " + b;
}

// verb + formatted(key, factor x level), or the verb alone for a level outside 1..3.
std::string byLevel(const char* verb, const char* key, int level, int factor = 1, int add = 0) {
    if (level < 1 || level > 3) return T(verb);
    // The addend comes after the factor: recipe 13 at level 2 shows 4 * 2 + 0 = 8, recipe 2 at
    // level 2 shows 1 * 2 + 1 = 3.
    return join(T(verb), formatted(key, factor * level + add));
}

}  // namespace

// Ids outside 0 to 20 give an empty string. Single player changes the text of recipes 2, 9, 11 and
// 19 only.
std::string RecipeEffectText(int id, int level, bool singlePlayer) {
    switch (id) {
        case 0:
            return byLevel("recipe_transform", "recipe_tiles", level);
        case 1:
            return byLevel("recipe_destroy", "recipe_tiles", level, 3);
        // Levels 1, 2 and 3 show 3, 6 and 9 tiles.
        case 2:
            // The verb takes the place of the count inside the tiles text, so no number is shown
            // and the level plays no part.
            if (singlePlayer) return formatted("recipe_tiles", T("recipe_convert"));
            return byLevel("recipe_gain", "recipe_likes", level, 1, 1);
        case 3:
            // The count is 5 at every level.
            return join(T("recipe_change"), formatted("recipe_tiles", 5));
        case 4:
        case 14:
            return formatted("recipe_tiles", T("recipe_swap"));
        case 5:
            return byLevel("recipe_create", "recipe_bomb", level);
        case 6:
            return byLevel("recipe_create", "recipe_special", level);
        case 7:
            return byLevel("recipe_destroy", "recipe_vertical", level);
        case 8:
            return byLevel("recipe_trigger", "recipe_bomb_effect", level);
        case 9:
            if (singlePlayer) return formatted("recipe_tiles", T("recipe_convert"));
            return byLevel("recipe_gain", "recipe_likes", level);
        case 10:
        case 16:
        case 17:
            return byLevel("recipe_spawn", "recipe_ice", level);
        case 11:
        case 19:
            if (singlePlayer) return formatted("recipe_tiles", T("recipe_destroy"));
            return byLevel("recipe_opponent", "recipe_likes", level);
        case 12:
        case 15:
            // Here too the verb fills the placeholder, this time of the likes text, in both modes.
            return formatted("recipe_likes", T("recipe_gain"));
        case 13:
            return byLevel("recipe_destroy", "recipe_tiles", level, 4);
        case 18:
            return byLevel("recipe_convert", "recipe_tiles", level, 3);
        case 20:
            return byLevel("recipe_spawn", "recipe_bomb_effect", level);
        default:
            return {};
    }
}

}  // namespace app
