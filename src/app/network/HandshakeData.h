// The two profile records of an online match's opening handshake. The
// client sends its profile as it is (1000); the host sends its own profile
// followed by what it alone decides for both phones: the level, who moves
// first and the tuning (1001, also at a rematch).
#pragma once

#include <string>

#include "app/data/LevelRecord.h"
#include "app/data/RemoteGameplayData.h"
#include "app/data/online/AccountData.h"

namespace app {

using ClientData = AccountData;

struct HostData : AccountData {
    LevelRecord level;
    std::string firstPlayerUserID;
    std::string otherPlayerUserID;
    app::RemoteGameplayData remoteGameplayData;

    template <class V>
    void visitFields(V&& v) {
        AccountData::visitFields(v);
        v("level", level);
        v("firstPlayerUserID", firstPlayerUserID);
        v("otherPlayerUserID", otherPlayerUserID);
        v("remoteGameplayData", remoteGameplayData);
    }
};

}  // namespace app
