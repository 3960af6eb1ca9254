// The snapshot of a running online match that a rejoining phone rebuilds
// from: the level record, the sender's position in the level random session
// when it made the snapshot, the board, the seasoning tiles made so far, the
// turn owner, both players' match states (the sender's own player in
// `sender`) and whether the match is a rematch.
#pragma once

#include <cstdint>
#include <string>

#include "app/data/LevelRecord.h"
#include "app/data/online/NetworkPlayerData.h"
#include "app/match/online/GridData.h"

namespace app {

struct FullStateData {
    using Level = LevelRecord;
    bool IsRematch = false;
    Level LevelData;
    std::int32_t RandomSeed = 0;
    Network::GridData GridData;
    std::int32_t NumSeasoningsSpawned = 0;
    std::string turnOwnerID;
    Network::PlayerData sender;
    Network::PlayerData receiver;

    template <class V>
    void visitFields(V&& v) {
        v("LevelData", LevelData);
        v("RandomSeed", RandomSeed);
        v("GridData", GridData);
        v("NumSeasoningsSpawned", NumSeasoningsSpawned);
        v("turnOwnerID", turnOwnerID);
        v("sender", sender);
        v("receiver", receiver);
        v("isRematch", IsRematch);
    }
};

}  // namespace app
