// The base of every static record: its id (its key in the manifest) and the
// localisation key of its name. The records are read-only at run time.
#pragma once

#include <string>

#include "engine/json/fields.h"

namespace app {

struct ManifestData {
    int id = 0;
    std::string name;  // localisation key of the display name

    int ID() const { return id; }
    // The raw key: quest cards, bot names and leaderboard rows show it as is.
    const std::string& UntranslatedName() const { return name; }

    ENG_FIELDS(id, name)
};

}  // namespace app
