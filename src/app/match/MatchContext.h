// One match's objects. The gameplay scene's builder makes one when the scene
// is made and registers it on its world (eng::World::service); the gameplay
// root owns it and it goes with the scene. Match code, the board view, the
// recipes and the battle stage reach the board, the players, the recipes,
// the stage, the likes meter and the pulse through it, never through
// process-wide instances, so two matches in a row, or two worlds side by
// side, never see each other's objects.
//
// The slots are weak: a part destroyed on its own reads as none. What the
// match was started with (players, level record and seed, a rejoin's
// snapshot) is its entry. Main thread only.
#pragma once

#include <cstdint>
#include <memory>

#include "app/match/MatchEntry.h"
#include "engine/object.h"

namespace eng {
class World;
}

namespace app {

class BattleManager;
class GameStateGameplay;
class LevelManager;
class LikeMeter;
class MatchOnline;
class MatchRecipes;
class MatchRoot;
class MatchStage;
class PlayerManager;
class RecipeManager;
class ScreenPulse;
class VirtualGrid;
class VisualGrid;

class MatchContext {
public:
    // A weak slot for one part, by its class or by an interface it
    // implements, and as the interface the match owns for it (Face). set()
    // is instantiated where the part's type is complete (the scene's
    // builder), so this header names the parts only.
    template <class T, class Face = T>
    class Slot {
    public:
        T* get() const { return live() ? part_ : nullptr; }
        Face* face() const { return live() ? face_ : nullptr; }
        template <class Part>
        void set(Part* part) {
            part_ = part;
            face_ = part;
            alive_ = part ? part->aliveToken() : nullptr;
        }

    private:
        bool live() const { return part_ && alive_ && *alive_; }
        T* part_ = nullptr;
        Face* face_ = nullptr;
        std::shared_ptr<const bool> alive_;
    };

    explicit MatchContext(eng::World& world, MatchEntry entry = {});
    // Leaves the world's registration if it is still this context's.
    ~MatchContext();
    // Registers this as the world's match, in place of any other.
    void Attach();
    bool attached() const;
    MatchContext(const MatchContext&) = delete;
    MatchContext& operator=(const MatchContext&) = delete;

    // The world's running match; none outside a match.
    static MatchContext* Of(const eng::World& world);
    // One part of the world's running match; none outside a match.
    static GameStateGameplay* RootIn(const eng::World& w) { return part(w, &MatchContext::root); }
    static VirtualGrid* BoardIn(const eng::World& w) { return part(w, &MatchContext::board); }
    static VisualGrid* ViewIn(const eng::World& w) { return part(w, &MatchContext::view); }
    static RecipeManager* RecipesIn(const eng::World& w) { return part(w, &MatchContext::recipes); }
    static BattleManager* BattleIn(const eng::World& w) { return part(w, &MatchContext::battle); }
    static LikeMeter* LikesIn(const eng::World& w) { return part(w, &MatchContext::likes); }
    static ScreenPulse* PulseIn(const eng::World& w) { return part(w, &MatchContext::pulse); }
    static PlayerManager* PlayersIn(const eng::World& w) {
        const MatchContext* m = Of(w);
        return m ? m->players : nullptr;
    }

    eng::World& world() const { return *world_; }
    // The world's level chooser and online layer, which outlive the match.
    LevelManager* levels() const;
    MatchOnline* online() const;
    const MatchEntry& entry() const { return entry_; }
    bool singlePlayer() const { return entry_.singlePlayer; }
    const FullStateData* fullState() const { return entry_.fullState.get(); }
    // The board's seed: the level record's when one was handed in, else the
    // one the level carries.
    std::int32_t boardSeed(std::int32_t levelSeed) const {
        return entry_.level ? entry_.level->GenerationSeed : levelSeed;
    }

    // The gameplay root; as the match asks of it, face().
    Slot<GameStateGameplay, MatchRoot> root;
    Slot<VirtualGrid> board;
    Slot<VisualGrid> view;
    // The recipe manager; as the match asks of it, face().
    Slot<RecipeManager, MatchRecipes> recipes;
    Slot<BattleManager> battle;
    Slot<LikeMeter> likes;
    Slot<ScreenPulse> pulse;
    // The battle stage as the match sees it.
    Slot<MatchStage> stage;
    // The turn cycle, a plain object owned by the root; set through
    // PlayerManager::setMatch, which keeps both sides in step.
    PlayerManager* players = nullptr;

private:
    template <class T, class Face>
    static T* part(const eng::World& w, Slot<T, Face> MatchContext::*slot) {
        const MatchContext* m = Of(w);
        return m ? (m->*slot).get() : nullptr;
    }

    eng::World* world_;
    MatchEntry entry_;
};

}  // namespace app
