// A two-player board view over a small board, with a recorder in place of
// the turn cycle and a count of the hand-over reports.
#pragma once

#include <string>
#include <vector>

#include "BoardViewFixture.h"
#include "TurnRecorder.h"
#include "app/grid/view/ParticleLook.h"
#include "app/grid/view/VisualGridPvp.h"
#include "engine/d2/particle_system.h"
#include "engine/ui/image.h"
#include "pw/input/InputManager.h"

namespace test {

inline app::VisualGrid* makePvp(eng::GameObject& go) {
    return go.addComponent<app::VisualGridPvp>();
}

struct PvpBoard {
    explicit PvpBoard(const std::vector<std::string>& rows = {"MGVC", "GMVC", "MDDV"})
        : b(test::shippedBoardSettings(), {1000, 1000}, makePvp) {
        pvp = static_cast<app::VisualGridPvp*>(b.view);
        pvp->SetTurnServices(&turns);
        pvp->onGridViewTransitionFinished = [this] { ++reports; };
        b.build(rows, {}, backgroundsFor(rows));
        b.step();
    }
    // Every cell described, so each has a local and a remote background.
    static std::vector<std::vector<std::int32_t>> backgroundsFor(
        const std::vector<std::string>& rows) {
        return std::vector<std::vector<std::int32_t>>(rows[0].size(),
                                                      std::vector<std::int32_t>(rows.size(), 0));
    }
    void press(int x, int y) {
        b.world.input().pointerMove(b.view->CellWorldPosition({x, y}));
        pw::InputManager::inputEvent().raise(pw::INPUT_TYPE::MOUSE_L, true);
    }
    int played(int particle) const {
        auto* system = pvp->tapParticle(particle)->getComponent<eng::ParticleSystem>();
        return app::LookOf(system)->playCount;
    }
    float remoteAlpha() const { return pvp->remoteCellBGs().at(0)->color().a; }

    test::BoardView b;
    app::VisualGridPvp* pvp = nullptr;
    test::TurnRecorder turns;
    int reports = 0;
};

}  // namespace test
