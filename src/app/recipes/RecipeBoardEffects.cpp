/*
 * Plays one recipe's burst at one board cell. ShowAt makes the effect object from the template or
 * from MakeDefault and hands it to PlayAnimationAt, which moves it into place, asks LookFor for
 * the recipe's look, plays the sounds, writes the look into the particle systems and starts them.
 * The object is then scheduled for removal, so a burst needs no cleanup by the caller. Systems are
 * addressed by their position under an entry, which ties the code to the order of the template's
 * children.
 */
#include "app/recipes/RecipeBoardEffects.h"

#include "engine/assets/template.h"

#include <array>
#include <cstdlib>

#include "app/grid/view/GridCell.h"
#include "app/grid/view/ParticleLook.h"
#include "app/grid/view/VisualGrid.h"
#include "engine/d2/particle_system.h"
#include "engine/game_object.h"
#include "engine/world.h"
#include "pw/sound/SoundManager.h"
#include "pw/sound/SoundManifest.h"

namespace app {

namespace {

// One recipe's fixed look. LookFor uses the recipe id as the index into the table of these, so
// inserting or moving a row changes the look of other recipes.
struct Row {
    int entry;
    int frame;
    const char* colour;  // null: none
    bool rowOfType;      // entry 2: the row of the tile type (recipe 0) or the to-type
};

// By recipe id 0 to 19.
constexpr std::array<Row, 20> kLooks{{
    {2, 9, nullptr, true},      {0, 1, "#FF6400FF", false},  {2, 15, nullptr, true},
    {2, 18, nullptr, true},     {2, 14, nullptr, true},      {2, 7, nullptr, true},
    {2, 5, nullptr, true},      {0, 19, "#1CDD15FF", false}, {0, 2, "#E10000FF", false},
    {2, 16, nullptr, true},     {3, 10, "#FFECAEFF", false}, {0, 17, "#58FF42FF", false},
    {2, 11, nullptr, true},     {0, 13, "#964815FF", false}, {2, 20, nullptr, true},
    {0, 6, "#A53C02FF", false}, {3, 4, "#FF5CD9FF", false},  {3, 8, "#FB74E7FF", false},
    {3, 3, "#FFC815FF", false}, {0, 12, "#E5B800FF", false},
}};

// Used when playImpact is unset. A clip that is still playing is stopped and started again, so a
// second request for it restarts the sound instead of layering it. Silent while the channels are
// not ready, or when the manifest or the clip is missing.
void defaultImpact(int index) {
    if (!pw::SoundManager::channelsReady()) return;
    pw::SoundManifest* manifest = pw::SoundManifest::Instance();
    auto clip = manifest ? manifest->clipByField("sfxBoardImpacts", index) : nullptr;
    if (!clip) return;
    auto& sfx = pw::SoundManager::sfxController();
    if (sfx.IsPlaying(clip)) sfx.Stop(clip);
    sfx.Play(clip, nullptr, 1, 1, false, 0);
}

// Gives -1 for a character that is no hex digit, which ParseHtmlColour answers with white.
int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

int RecipeBoardEffects::GetSourceIndex(TileType type) {
    // Same sheet rows as the board's own bursts; other kinds use row 0.
    return TileSheetRow(type).value_or(0);
}

// Turns a table row into a full look. Recipe 0 gives entry 2, frame 9, the sheet row of tileType,
// sounds 4 then 1, and 3 seconds of life. Recipe 1 gives entry 0, frame 1, its own colour, sounds
// 5 then 2, and 0.75 seconds.
RecipeBoardEffectLook RecipeBoardEffects::LookFor(int recipeId, TileType tileType,
                                                  TileType toType) {
    RecipeBoardEffectLook look;
    // An id outside the table keeps the struct's defaults (entry 0, frame 0, impact 2, 0.75
    // seconds) and is drawn in white.
    if (recipeId < 0 || recipeId >= static_cast<int>(kLooks.size())) {
        look.colour = "#FFFFFF";
        return look;
    }
    const Row& row = kLooks[static_cast<std::size_t>(recipeId)];
    look.entry = row.entry;
    look.frame = row.frame;
    if (row.colour) look.colour = row.colour;
    if (row.rowOfType) look.row = GetSourceIndex(recipeId == 0 ? tileType : toType);
    if (recipeId == 0) look.extraImpact = 4;
    if (recipeId == 1) look.extraImpact = 5;
    look.impact = look.entry == 0 ? 2 : 1;
    look.lifetime = look.entry == 0 ? 0.75f : 3.0f;
    return look;
}

// Reads two digits per channel: "#FF6400FF" becomes 1, 100/255 = 0.39, 0 and 1. With seven
// characters the loop ends after blue, so alpha keeps its initial 1. One bad digit makes the whole
// colour white, not just its channel.
eng::Color RecipeBoardEffects::ParseHtmlColour(const std::string& text) {
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return eng::Color::white();
    std::array<float, 4> c{1, 1, 1, 1};
    for (std::size_t i = 0; i + 1 < text.size(); i += 2) {
        const int hi = hexDigit(text[i + 1]);
        const int lo = i + 2 < text.size() ? hexDigit(text[i + 2]) : -1;
        if (hi < 0 || lo < 0) return eng::Color::white();
        c[i / 2] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    return {c[0], c[1], c[2], c[3]};
}

void RecipeBoardEffects::PlayAnimationAt(eng::Vec2 p, int recipeId, TileType tileType,
                                         TileType toType) {
    // Only x and y follow the cell; z stays as it was, and with it the object's depth.
    transform().setPosition({p.x, p.y, transform().position().z});
    const RecipeBoardEffectLook look = LookFor(recipeId, tileType, toType);
    const auto impact = playImpact ? playImpact : std::function<void(int)>(defaultImpact);
    if (look.extraImpact) impact(*look.extraImpact);

    // A template with too few entries gives null here: the sounds are still heard and the object
    // still goes away, but nothing is drawn or counted.
    eng::GameObject* root = look.entry < static_cast<int>(particleSystems.size())
                                ? particleSystems[static_cast<std::size_t>(look.entry)]
                                : nullptr;
    impact(look.impact);
    if (root) {
        // MakeDefault leaves its entries inactive, so the chosen one has to be switched on.
        root->setActive(true);
        std::vector<eng::ParticleSystem*> systems;
        // The root's own system takes index 0 and the others follow in search order. The
        // comparison keeps it from being listed twice, which would shift the later indices used
        // below.
        if (auto* own = root->getComponent<eng::ParticleSystem>()) systems.push_back(own);
        for (auto* s : root->getComponentsInChildren<eng::ParticleSystem>())
            if (systems.empty() || s != systems.front()) systems.push_back(s);
        const eng::Color colour = look.colour ? ParseHtmlColour(*look.colour) : eng::Color::white();
        // The look is written before anything plays, so the burst starts with it. An index that
        // the entry doesn't have is simply never reached, so a shorter entry works with part of
        // the look.
        for (std::size_t k = systems.size(); k-- > 0;) {
            ParticleLook* pl = LookOf(systems[k]);
            const int i = static_cast<int>(k);
            if (look.entry == 0) {
                if (i == 3) pl->startFrame = look.frame;
                if (i >= 4) pl->startColor = colour;
            } else if (look.entry == 2) {
                if (i == 4 && look.row) pl->sheetRow = *look.row;
                if (i == 3) pl->startFrame = look.frame;
            } else if (look.entry == 3) {
                if (i == 1 || i == 3 || i == 4) pl->startColor = colour;
                if (i == 2) pl->startFrame = look.frame;
            }
        }
        if (!systems.empty()) {
            PlayParticles(systems.front());
            ++burstsPlayed;
        }
    }
    // Scheduled on every path, also when no particles were found.
    world().destroy(&gameObject(), look.lifetime);
}

// Each entry carries a system itself and has five children, which covers indices 0 to 4 used by
// PlayAnimationAt. Entry 1 is made although no look picks it, so that entries 2 and 3 sit at their
// own indices. With playOnAwake off, nothing starts until it is asked to.
eng::GameObject* RecipeBoardEffects::MakeDefault(eng::World& world, eng::GameObject* parent) {
    eng::GameObject* root = world.createObject("RecipeBoardEffects", parent);
    auto* fx = root->addComponent<RecipeBoardEffects>();
    for (int e = 0; e < kEntries; ++e) {
        eng::GameObject* entry = world.createObject("Entry" + std::to_string(e), root);
        auto make = [](eng::GameObject* at) {
            auto* ps = at->addComponent<eng::ParticleSystem>();
            ps->playOnAwake = false;
            ps->looping = false;
            ps->duration = 0.5f;
            ps->startLifetime = 0.6f;
        };
        make(entry);
        for (int s = 1; s < kSystemsPerEntry; ++s)
            make(world.createObject("System" + std::to_string(s), entry));
        entry->setActive(false);
        fx->particleSystems.push_back(entry);
    }
    return root;
}

// Without a cell the object gets no parent but is still placed at the cell's world position. A
// template without the component gets one with no particle entries, so only its sounds play. The
// returned pointer is good only until the look's lifetime runs out.
RecipeBoardEffects* RecipeBoardEffects::ShowAt(VisualGrid& view, const RecipeEffectAt& at) {
    GridCell* cell = view.GetCellAt(at.index);
    eng::GameObject* parent = cell ? &cell->gameObject() : nullptr;
    eng::World& world = view.world();
    eng::GameObject* object = nullptr;
    if (effectsTemplate) object = eng::instantiate(world, *effectsTemplate, parent);
    if (!object) object = MakeDefault(world, parent);
    auto* fx = object->getComponent<RecipeBoardEffects>();
    if (!fx) fx = object->addComponent<RecipeBoardEffects>();
    fx->PlayAnimationAt(view.CellWorldPosition(at.index), at.recipeId, at.from, at.to);
    return fx;
}

}  // namespace app
