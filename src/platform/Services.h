// The outside services the game starts, as one set of pointers handed to the
// application root (through the world's service registry or its
// constructor). The services outlive everything that uses them.
#pragma once

namespace platform {

class Facebook;
class GooglePlayGames;
class Analytics;
class Messaging;
class Advertising;
class Attribution;
class GameServerClient;

struct Services {
    Facebook* facebook = nullptr;
    GooglePlayGames* googlePlayGames = nullptr;
    Analytics* analytics = nullptr;
    Messaging* messaging = nullptr;
    Advertising* advertising = nullptr;
    Attribution* attribution = nullptr;
    GameServerClient* gameServer = nullptr;

    bool complete() const {
        return facebook && googlePlayGames && analytics && messaging && advertising &&
               attribution && gameServer;
    }
};

}  // namespace platform
