/*
 * Loads the level lists, picks the level to play and stamps it with an index and a seed. Choosing
 * by kingdom or by city goes through makeCurrent, which draws a new seed, while a level record
 * brings its own seed so that both sides build the same board. A choice that fails logs an error
 * and returns null, leaving the current level as it was. The instance pointer is shared by the
 * whole process, whereas the service is registered per world, so each is set and cleared on its
 * own.
 */
#include "app/match/LevelManager.h"

#include <string>
#include <string_view>

#include "app/common/ConstantsApp.h"
#include "app/data/Database.h"
#include "app/data/Tutorial.h"
#include "app/data/save/PlayerData.h"
#include "app/grid/level/LevelActions.h"
#include "app/grid/level/LevelFile.h"
#include "engine/assets/asset_store.h"
#include "engine/log.h"
#include "engine/world.h"
#include "pw/random/Random.h"

namespace app {

namespace {

// One empty list that lives as long as the process, so the getters can return a reference for an
// index out of range.
const LevelManager::LevelList& noLevels() {
    static const LevelManager::LevelList none;
    return none;
}

// A character that is no hex digit counts as 0.
int levelHexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return 0;
}

// "#RRGGBBAA"
eng::Color fromHex(std::string_view text) {
    // Reads two digits from the given position; positions start at 1 to skip the '#'. "#F7EE4AFF"
    // gives 247, 238, 74, 255. The text must have all nine characters, as nothing checks its
    // length.
    auto byte = [&](std::size_t at) {
        return levelHexDigit(text[at]) * 16 + levelHexDigit(text[at + 1]);
    };
    return eng::Color::fromBytes(byte(1), byte(3), byte(5), byte(7));
}

// Indexed by kingdom, so the order matters and there must be one entry for each.
constexpr std::string_view kKingdomColours[LevelManager::kKingdomCount] = {
    "#ACF6F9FF", "#8DECFEFF", "#45D15AFF", "#EABE2CFF",
    "#F78547FF", "#F7EE4AFF", "#C18EFFFF", "#FFA0E5FF",
};

bool inKingdoms(int kingdom) {
    return kingdom >= 0 && kingdom < LevelManager::kKingdomCount;
}

}  // namespace

LevelManager::~LevelManager() {
    // Cleared only when it points here, so a second manager going away does not unset the first.
    if (instance_ == this) instance_ = nullptr;
}

void LevelManager::awake() {
    // The world's chooser, for the match's context.
    if (!world().service<LevelManager>()) world().setService<LevelManager>(this);
    // The first instance stays in charge; a later one returns before loading any content, though
    // it may already serve its own world.
    if (instance_ && instance_ != this) {
        eng::Log::error("Creating a new instance of LevelManager when an instance already exists!");
        return;
    }
    instance_ = this;
    // Lists set before waking are kept and not overwritten by the built-in ones.
    if (holdsLevels()) return;
    if (eng::AssetStore* store = world().service<eng::AssetStore>()) LoadContent(*store);
}

void LevelManager::onDestroy() {
    if (world().service<LevelManager>() == this) world().setService<LevelManager>(nullptr);
    if (instance_ == this) instance_ = nullptr;
}

// One filled list of either kind is enough to count as holding levels.
bool LevelManager::holdsLevels() const {
    for (const LevelList& list : kingdomLevels_)
        if (!list.empty()) return true;
    for (const LevelList& list : lunchBreakLevels_)
        if (!list.empty()) return true;
    return false;
}

bool LevelManager::LoadContent(eng::AssetStore& store) {
    // A failure is remembered but does not stop the loading, so the remaining lists are still
    // read. The tile table goes first because the level files are read against it.
    bool ok = tiles_.Load(store);
    for (int k = 0; k < kKingdomCount; ++k) {
        const std::string path = Grid::LevelFile::KingdomListPath(k);
        auto levels = Grid::LevelFile::Load(store, path, tiles_);
        if (!levels || levels->empty()) {
            eng::Log::error("LevelManager: no two-player levels for kingdom " + std::to_string(k) +
                            " at " + path);
            ok = false;
        }
        // A list that could not be read replaces the old one with an empty list, which
        // LoadLevelData later refuses.
        kingdomLevels_[static_cast<std::size_t>(k)] = levels ? std::move(*levels) : LevelList{};
    }
    // Cities without a list of their own have no campaign levels yet.
    for (int c = 0; c < kCityCount; ++c) {
        // A missing city list leaves the result untouched, unlike a missing kingdom list.
        auto levels = Grid::LevelFile::Load(store, Grid::LevelFile::CityListPath(c), tiles_);
        lunchBreakLevels_[static_cast<std::size_t>(c)] = levels ? std::move(*levels) : LevelList{};
    }
    return ok;
}

const LevelManager::LevelList& LevelManager::KingdomLevels(int kingdom) const {
    return inKingdoms(kingdom) ? kingdomLevels_[static_cast<std::size_t>(kingdom)] : noLevels();
}

void LevelManager::setKingdomLevels(int kingdom, LevelList levels) {
    if (inKingdoms(kingdom)) kingdomLevels_[static_cast<std::size_t>(kingdom)] = std::move(levels);
}

const LevelManager::LevelList& LevelManager::LunchBreakLevels(int city) const {
    return city >= 0 && city < kCityCount ? lunchBreakLevels_[static_cast<std::size_t>(city)]
                                          : noLevels();
}

void LevelManager::setLunchBreakLevels(int city, LevelList levels) {
    if (city >= 0 && city < kCityCount)
        lunchBreakLevels_[static_cast<std::size_t>(city)] = std::move(levels);
}

// The pointer is shared with the list, so the ID and the seed are written to the listed level
// itself and stay there until it is next chosen.
Grid::LevelData* LevelManager::makeCurrent(const Grid::LevelDataPtr& level, std::int32_t id) {
    current_ = level;
    current_->setID(id);
    current_->setGenerationSeed(Grid::LevelActions::GenerateLevelSeed());
    return current_.get();
}

// Level 0 of kingdoms 0, 2 and 4 is their tutorial match, played until the
// kingdom's tutorial step is done and never drawn afterwards.
int LevelManager::chooseKingdomIndex(int kingdom, int count) {
    const std::optional<TUTORIAL_STEP> found = Tutorial::KingdomTutorialStep(kingdom);
    // Without a tutorial step there is no level to hold back, so level 0 is drawn like the others.
    if (!found) return pw::Random::randomInt(0, count - 1, pw::Random::kDefaultSession);
    const TUTORIAL_STEP step = *found;
    // The coin-flip step is set by the turn cycle when its popup opens.
    const bool marksStep = step != TUTORIAL_STEP::COIN_FLIP;
    // Until the step is completed the answer is 0 whatever the list holds, and no random number is
    // drawn.
    if (!Tutorial::HasCompleted(step)) {
        if (marksStep)
            if (Save::PlayerData* player = Database::PlayerData()) player->setTutorialStep(step);
        return 0;
    }
    // With a single level the range below would run from 1 to 0, so level 0 is played again.
    if (count < 2) {
        eng::Log::error("LevelManager: kingdom " + std::to_string(kingdom) +
                        " needs a level after its tutorial level; playing level 0");
        return 0;
    }
    // With 5 levels this draws 1 to 4, leaving out the tutorial level.
    return pw::Random::randomInt(1, count - 1, pw::Random::kDefaultSession);
}

Grid::LevelData* LevelManager::LoadLevelData(int worldID) {
    if (!inKingdoms(worldID)) {
        if (!current_) {
            eng::Log::error("LevelManager: kingdom " + std::to_string(worldID) +
                            " does not exist and no level is current");
            return nullptr;
        }
        // Only the ID and the seed change here; the level itself stays the current one.
        return makeCurrent(current_, 0);
    }
    const LevelList& list = kingdomLevels_[static_cast<std::size_t>(worldID)];
    if (list.empty()) {
        eng::Log::error("LevelManager: kingdom " + std::to_string(worldID) + " has no levels");
        return nullptr;
    }
    const int index = chooseKingdomIndex(worldID, static_cast<int>(list.size()));
    return makeCurrent(list[static_cast<std::size_t>(index)], index);
}

Grid::LevelData* LevelManager::LoadLevelData(const LevelRecord& record) {
    if (inKingdoms(record.WorldID)) {
        const LevelList& list = kingdomLevels_[static_cast<std::size_t>(record.WorldID)];
        // Checked before current_ is assigned, so a refused record changes nothing.
        if (record.LevelID < 0 || record.LevelID >= static_cast<int>(list.size())) {
            eng::Log::error("LevelManager: refused level " + std::to_string(record.LevelID) +
                            " of kingdom " + std::to_string(record.WorldID) + ", which has " +
                            std::to_string(list.size()) + " levels");
            return nullptr;
        }
        current_ = list[static_cast<std::size_t>(record.LevelID)];
    } else if (!current_) {
        eng::Log::error("LevelManager: kingdom " + std::to_string(record.WorldID) +
                        " does not exist and no level is current");
        return nullptr;
    }
    // The seed comes from the record and not from a local draw, or the two boards would differ.
    current_->setGenerationSeed(record.GenerationSeed);
    return current_.get();
}

Grid::LevelData* LevelManager::Load1PLevelData(int cityID) {
    if (cityID < 0 || cityID >= kCityCount) cityID = 0;
    const LevelList& list = lunchBreakLevels_[static_cast<std::size_t>(cityID)];
    // Zones count from 1 and the list from 0: zone 3 plays index 2, and zone 0 becomes -1 and is
    // refused below.
    const int index = ConstantsApp::singlePlayerZoneId - 1;
    if (index < 0 || index >= static_cast<int>(list.size())) {
        eng::Log::error("LevelManager: city " + std::to_string(cityID) + " has no level " +
                        std::to_string(index) + " (" + std::to_string(list.size()) + " levels)");
        return nullptr;
    }
    return makeCurrent(list[static_cast<std::size_t>(index)], index);
}

eng::Color LevelManager::GetKingdomBackgroundColor(int kingdom) {
    if (!inKingdoms(kingdom)) return eng::Color::white();
    return fromHex(kKingdomColours[kingdom]);
}

int LevelManager::CurrentLevelId() {
    const LevelManager* levels = Instance();
    const Grid::LevelData* level = levels ? levels->CurrentLevelData() : nullptr;
    // 0 is also a valid index, so it does not tell "no level" from the first level.
    return level ? level->ID() : 0;
}

}  // namespace app
