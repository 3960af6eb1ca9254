/*
 * Connects the heartbeat hooks, the match hub, its transport and the matchmaker's event in one
 * pass, the hub getting a raw pointer to the transport this object owns.
 */
#include "app/network/OnlineSession.h"

#include <memory>
#include <optional>

#include "app/network/GameServer.h"
#include "app/network/Heartbeat.h"
#include "app/network/Matchmaker.h"
#include "app/network/NetworkHub.h"
#include "app/network/SocketWrapper.h"
#include "app/network/SocketWrapperTransport.h"
#include "engine/game_object.h"
#include "engine/world.h"

namespace app {

OnlineSession::OnlineSession() = default;
// Defined here, where SocketWrapperTransport is a complete type, which the unique_ptr needs to
// delete it.
OnlineSession::~OnlineSession() = default;

void OnlineSession::Install(eng::World& world) {
    GameServer::onStartHeartbeat = [] { Heartbeat::Start(); };
    GameServer::onStopHeartbeat = [] { Heartbeat::Stop(); };
    NetworkHub* hub = world.service<NetworkHub>();
    if (!hub) {
        eng::GameObject* object = world.createObject("NetworkHub");
        world.dontDestroyOnLoad(object);
        hub = object->addComponent<NetworkHub>();
    }
    transport_ = std::make_unique<SocketWrapperTransport>(GameServer::SocketWrapper(),
                                                          GameServer::Matchmaker());
    hub->setTransport(transport_.get());
    Matchmaker::OnMatchJoined.add([](const std::optional<platform::Match>& match) {
        // Looked up when a match is joined, so the handler keeps no pointer to a hub that may be
        // gone.
        if (NetworkHub* current = NetworkHub::Instance()) current->HandleMatchJoined(match);
    });
}

}  // namespace app
