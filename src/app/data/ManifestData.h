// The base of every static record: its id (its key in the manifest) and the
// localisation key of its name. The records are read-only at run time.
#pragma once

#include <string>
#include <string_view>

#include "app/data/DataText.h"
#include "engine/json/fields.h"

namespace app {

struct ManifestData {
    int id = 0;
    std::string name;  // localisation key of the display name

    int ID() const { return id; }
    // The display name, looked up on every read so it follows the language.
    std::string Name() const { return LocalisedText(name); }
    // The raw key: quest cards, bot names and leaderboard rows show it as is.
    const std::string& UntranslatedName() const { return name; }

    // Run by the manifest on each record it reads. A record repairs what it
    // can (logging each repair) and answers false to be left out.
    bool Validate(std::string_view /*manifest*/) { return true; }

    ENG_FIELDS(id, name)
};

}  // namespace app
