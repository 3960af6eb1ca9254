// The app store's download service for the expansion file that carries the
// game's large assets next to the application. Only what start-up needs:
// whether we run where the store serves such files, their folder, the main
// file's path once it is there, and a request to download it.
#pragma once

#include <optional>
#include <string>

namespace platform {

class ExpansionStore {
public:
    virtual ~ExpansionStore() = default;

    // False on platforms whose store has no expansion files.
    virtual bool runsOnStorePlatform() const = 0;
    // Empty when the storage that holds expansion files is unavailable.
    virtual std::optional<std::string> expansionFolder() const = 0;
    // Empty while the main expansion file is missing from `folder`.
    virtual std::optional<std::string> mainExpansionPath(const std::string& folder) const = 0;
    // Starts the store's download; may throw when the store refuses.
    virtual void fetchExpansion() = 0;
};

}  // namespace platform
