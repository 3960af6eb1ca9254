/*
 * Checks that ids held in one manifest exist in the manifest they point to, logging each problem
 * and returning how many were found. Trucks, kingdoms and cities are repaired in place by swapping
 * or dropping the missing ids; quests, missing defaults and an empty bot list are only reported.
 * The repairs are written through the const ManifestSet, so a caller's manifests can change during
 * the reference check.
 */
#include "app/data/ContentCheck.h"

#include <string>
#include <vector>

#include "app/data/Database.h"
#include "engine/log.h"

namespace app {

namespace {

// Removes from `ids` what `target` lacks, keeping the order of the rest. Repeats count separately:
// {1, 9, 9} without a 9 becomes {1} and returns 2.
template <class Record>
int dropMissing(std::vector<int>& ids, const Manifest<Record>& target, const std::string& where) {
    int problems = 0;
    std::erase_if(ids, [&](int id) {
        if (target.Find(id)) return false;
        eng::Log::error(where + " names " + std::to_string(id) + ", which " +
                        target.manifestName() + " lacks; dropped");
        ++problems;
        return true;
    });
    return problems;
}

int checkTrucks(const ManifestSet& m) {
    int problems = 0;
    // Repaired copies are gathered here and stored after the loop, so the dictionary is not
    // written to while it is being walked. The kingdom and city checks do the same.
    std::vector<std::pair<int, TruckData>> fixes;
    for (const auto& [id, truck] : m.trucks.Dictionary()) {
        if (m.recipes.Find(truck.defaultRecipeID)) continue;
        ++problems;
        const bool any = m.recipes.size() > 0;
        const int fallback = any ? m.recipes.Dictionary().begin()->first : 0;
        eng::Log::error("TruckManifest: truck " + std::to_string(id) + " has the missing recipe " +
                        std::to_string(truck.defaultRecipeID) + "; using " +
                        std::to_string(fallback));
        TruckData fixed = truck;
        fixed.defaultRecipeID = fallback;
        fixes.emplace_back(id, std::move(fixed));
    }
    for (auto& [id, truck] : fixes)
        m.trucks.Set(id, std::move(truck));
    return problems;
}

int checkKingdoms(const ManifestSet& m) {
    int problems = 0;
    std::vector<std::pair<int, WorldData>> fixes;
    for (const auto& [id, kingdom] : m.kingdoms.Dictionary()) {
        // Works on a copy, as dropMissing() erases from the lists it is given; the copy is stored
        // only if something was dropped.
        WorldData fixed = kingdom;
        const std::string where = "WorldManifest: kingdom " + std::to_string(id);
        int found = dropMissing(fixed.rewardsTruckIDs, m.trucks, where + " truck reward");
        found += dropMissing(fixed.rewardsRecipeIDs, m.recipes, where + " recipe reward");
        found += dropMissing(fixed.rewardsOutfitIDs, m.outfits, where + " outfit reward");
        if (found > 0) fixes.emplace_back(id, std::move(fixed));
        problems += found;
    }
    for (auto& [id, kingdom] : fixes)
        m.kingdoms.Set(id, std::move(kingdom));
    return problems;
}

int checkCities(const ManifestSet& m) {
    int problems = 0;
    std::vector<std::pair<int, SinglePlayerCityData>> fixes;
    for (const auto& [id, city] : m.cities.Dictionary()) {
        SinglePlayerCityData fixed = city;
        const int found = dropMissing(fixed.cityRecipes, m.recipes,
                                      "SinglePlayerCityManifest: city " + std::to_string(id));
        // Tested after the drop, so a city that loses its last recipe is caught as well: two
        // missing ids and nothing left count as 3 problems. A list that was empty from the start
        // is reported, but there is nothing to write back.
        if (fixed.cityRecipes.empty()) {
            eng::Log::error("SinglePlayerCityManifest: city " + std::to_string(id) +
                            " gives no recipe");
            ++problems;
        }
        if (found > 0) fixes.emplace_back(id, std::move(fixed));
        problems += found;
    }
    for (auto& [id, city] : fixes)
        m.cities.Set(id, std::move(city));
    return problems;
}

int checkQuests(const ManifestSet& m) {
    int problems = 0;
    // The quest draws walk ids 0..count-1.
    for (int id = 0; id < static_cast<int>(m.quests.size()); ++id) {
        // Ids must run without a gap from 0: three quests numbered 0, 1 and 3 report quest 2,
        // since the count is 3.
        if (!m.quests.Find(id)) {
            eng::Log::error("QuestManifest: no quest " + std::to_string(id) + " below the count " +
                            std::to_string(m.quests.size()));
            ++problems;
        }
    }
    for (const auto& [id, quest] : m.quests.Dictionary()) {
        // The kingdom id is looked up only for quests won in a kingdom; other quests may hold any
        // value there.
        if (quest.ObjectiveType() == QuestObjectiveType::WinInKingdom &&
            !m.kingdoms.Find(quest.QuestCollectionKingdomID())) {
            eng::Log::error("QuestManifest: quest " + std::to_string(id) +
                            " is won in the missing kingdom " +
                            std::to_string(quest.QuestCollectionKingdomID()));
            ++problems;
        }
    }
    return problems;
}

template <class Record>
int missingDefaults(const Manifest<Record>& manifest, const std::vector<int>& ids,
                    const std::string& what) {
    // An empty manifest counts as no problem here; otherwise each of its defaults would be
    // reported one by one.
    if (manifest.size() == 0) return 0;
    int missing = 0;
    for (int id : ids) {
        if (manifest.Find(id)) continue;
        eng::Log::error(manifest.manifestName() + ": the default " + what + " " +
                        std::to_string(id) + " is missing");
        ++missing;
    }
    return missing;
}

}  // namespace

// Changes nothing: a missing default is logged and counted, with no replacement chosen.
int CheckManifestDefaults(const ManifestSet& m) {
    return missingDefaults(m.trucks, Database::DEFAULT_TRUCK_IDS, "truck") +
           missingDefaults(m.recipes, Database::DEFAULT_RECIPE_IDS, "recipe") +
           missingDefaults(m.foodmojis, {0}, "emote");
}

int CheckManifestReferences(const ManifestSet& m) {
    // The language does not fix the order of these four calls, and the result does not depend on
    // it: they look up other manifests by id only, and the repairs replace records under ids that
    // already exist.
    int problems = checkTrucks(m) + checkKingdoms(m) + checkCities(m) + checkQuests(m);
    if (m.bots.size() == 0) {
        eng::Log::error("BotManifest: no computer opponents");
        ++problems;
    }
    return problems;
}

}  // namespace app
