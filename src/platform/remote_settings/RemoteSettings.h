// The remote-settings service: balancing values fetched from our backend,
// read by key with the caller's default for any key the service does not
// hold (or holds as another type). `updated` is raised on the main thread
// whenever a set of values arrives; forceUpdate raises it at once with the
// values held now, so a freshly loaded record can take them without waiting
// for the network.
//
// The service outlives everything subscribed to `updated`.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/event.h"

namespace platform {

class RemoteSettings {
public:
    virtual ~RemoteSettings() = default;

    virtual std::string getString(std::string_view key, std::string_view defaultValue) const = 0;
    virtual std::int32_t getInt(std::string_view key, std::int32_t defaultValue) const = 0;
    virtual float getFloat(std::string_view key, float defaultValue) const = 0;
    virtual bool getBool(std::string_view key, bool defaultValue) const = 0;
    virtual bool hasKey(std::string_view key) const = 0;

    // Raises `updated` now, with whatever is held (possibly nothing).
    virtual void forceUpdate() = 0;

    eng::Event<>& updated() { return updated_; }

protected:
    void raiseUpdated() { updated_.raise(); }

private:
    eng::Event<> updated_;
};

}  // namespace platform
