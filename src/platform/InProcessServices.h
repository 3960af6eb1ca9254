// One in-process implementation of every outside service, for runs without
// the phone's services (desktop, tests, benchmarks) and as the default when
// nothing else is given.
#pragma once

#include "platform/Services.h"
#include "platform/ads/InProcessAdvertising.h"
#include "platform/analytics/InProcessAnalytics.h"
#include "platform/analytics/InProcessMessaging.h"
#include "platform/attribution/InProcessAttribution.h"
#include "platform/facebook/InProcessFacebook.h"
#include "platform/facebook/InProcessSocialGraph.h"
#include "platform/gameserver/InProcessGameServer.h"
#include "platform/googleplay/InProcessGooglePlayGames.h"

namespace platform {

struct InProcessServices {
    InProcessFacebook facebook;
    InProcessGooglePlayGames googlePlayGames;
    InProcessAnalytics analytics;
    InProcessMessaging messaging;
    InProcessAdvertising advertising;
    InProcessAttribution attribution;
    InProcessGameServer gameServer;
    InProcessSocialGraph graph{facebook};
    Services services{&facebook,    &googlePlayGames, &analytics, &messaging,
                      &advertising, &attribution,     &gameServer};

    InProcessServices() = default;
    InProcessServices(const InProcessServices&) = delete;
    InProcessServices& operator=(const InProcessServices&) = delete;

    // Every service also writes its calls into one shared, ordered journal.
    void setJournal(CallJournal* journal) {
        facebook.setJournal(journal);
        graph.setJournal(journal);
        googlePlayGames.setJournal(journal);
        analytics.setJournal(journal);
        messaging.setJournal(journal);
        advertising.setJournal(journal);
        attribution.setJournal(journal);
        gameServer.setJournal(journal);
    }

    // The services that answer later answer through this world's frames.
    void setWorld(eng::World* world) {
        facebook.setWorld(world);
        graph.setWorld(world);
        googlePlayGames.setWorld(world);
        gameServer.setWorld(world);
        advertising.setWorld(world);
    }
};

}  // namespace platform
