/*
 * Reads a list of levels from JSON text into shared LevelData objects. The text first goes into
 * plain records of numbers and names; a Builder then checks each record's sizes, ranges, kinds and
 * tile names, and build hands the result to LevelData in one call. Values the Builder rejects are
 * repaired or dropped with a warning naming the level, so only absent or unreadable text makes the
 * whole list fail.
 */
#include "app/grid/level/LevelFile.h"

#include <algorithm>
#include <cstdint>

#include "app/grid/level/TileTable.h"
#include "engine/assets/asset_store.h"
#include "engine/json/record.h"
#include "engine/log.h"

namespace app::Grid {

namespace {

struct MatchFile {
    std::vector<std::string> tileDatas;
    std::vector<std::int32_t> tileCounts;
    ENG_FIELDS(tileDatas, tileCounts)
};

struct ColumnFile {
    std::vector<std::int32_t> cellEntryArray;
    std::vector<std::int32_t> backgroundArray;
    ENG_FIELDS(cellEntryArray, backgroundArray)
};

struct ObjectiveFile {
    std::int32_t objective = 0;
    std::int32_t value = 0;
    ENG_FIELDS(objective, value)
};

// Kinds stay plain integers until the Builder has tested them, so a number outside an enum can be
// reported and dropped instead of being cast.
struct LevelFileRecord {
    std::int32_t kingdomId = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::int32_t baseWinThreshold = 0;
    std::vector<std::int32_t> seasoningTypes;
    std::int32_t minSeasoningNum = 0;
    std::int32_t maxSeasoningNum = 0;
    std::vector<std::int32_t> blockDatas;
    std::int32_t minBlockNum = 0;
    std::int32_t maxBlockNum = 0;
    float existingCascadeWeightMultiplier = 1;
    std::vector<MatchFile> generationMatchDatas;
    std::vector<ColumnFile> overrideLevelDesign;
    std::vector<ObjectiveFile> singlePlayerObjectives;
    ENG_FIELDS(kingdomId, width, height, baseWinThreshold, seasoningTypes, minSeasoningNum,
               maxSeasoningNum, blockDatas, minBlockNum, maxBlockNum,
               existingCascadeWeightMultiplier, generationMatchDatas, overrideLevelDesign,
               singlePlayerObjectives)
};

struct ListFile {
    std::vector<LevelFileRecord> levels;
    ENG_FIELDS(levels)
};

// Builds one level, logging every repair with the level's place in its list.
class Builder {
public:
    Builder(std::string_view source, std::size_t index, const TileTable& tiles)
        : where_(std::string(source) + " level " + std::to_string(index)), tiles_(tiles) {}

    void warn(const std::string& what) const { eng::Log::warning(where_ + ": " + what); }

    // Only the size is changed, not a hand-made layout: one made for the old size no longer fits,
    // and GenerateLevel then ignores it with a warning.
    std::int32_t side(std::int32_t value, const char* name) const {
        std::int32_t kept =
            std::clamp<std::int32_t>(value, LevelFile::kMinSide, LevelFile::kMaxSide);
        if (kept != value)
            warn(std::string(name) + " " + std::to_string(value) + " set to " +
                 std::to_string(kept));
        return kept;
    }

    // A draw's bounds: neither below 0, the maximum not below the minimum.
    void range(std::int32_t& min, std::int32_t& max, const char* name) const {
        if (min < 0 || max < min) {
            warn(std::string(name) + " range " + std::to_string(min) + ".." + std::to_string(max) +
                 " repaired");
            // The minimum goes first because the maximum is raised to the repaired value: -2..-5
            // becomes 0..0 and 4..2 becomes 4..4.
            min = std::max<std::int32_t>(min, 0);
            max = std::max(max, min);
        }
    }

    std::vector<SeasoningTileType> seasonings(const std::vector<std::int32_t>& raw) const {
        std::vector<SeasoningTileType> out;
        for (std::int32_t v : raw) {
            if (v >= 1 && v <= 9)
                out.push_back(static_cast<SeasoningTileType>(v));
            else
                warn("seasoning kind " + std::to_string(v) + " dropped");
        }
        return out;
    }

    std::vector<BlockType> blocks(const std::vector<std::int32_t>& raw) const {
        std::vector<BlockType> out;
        for (std::int32_t v : raw) {
            // Dropped kinds are not replaced, so a list such as 0, 7 ends up empty and the board
            // then draws no random blocks.
            if (v >= 1 && v <= 5)
                out.push_back(static_cast<BlockType>(v));
            else
                warn("block kind " + std::to_string(v) + " dropped");
        }
        return out;
    }

    // Checks tiles and lengths separately, so a match survives with whatever is left of each:
    // lengths 2, 3, 6 keep 3. Repeats stay in and give their placements more weight in the later
    // draw.
    std::vector<GenerationMatchData> matches(const std::vector<MatchFile>& raw) const {
        std::vector<GenerationMatchData> out;
        for (const MatchFile& m : raw) {
            std::vector<TileDataPtr> defs;
            for (const std::string& name : m.tileDatas) {
                std::optional<TileType> kind = TileTypeFromName(name);
                // There are two ways to miss: a name that is no tile kind gives a null def, and a
                // kind absent from the table gives a def pointing at an empty pointer. Both are
                // tested before the copy.
                const TileDataPtr* def = kind ? &tiles_.Find(*kind) : nullptr;
                if (def && *def)
                    defs.push_back(*def);
                else
                    warn("planted tile \"" + name + "\" is not in the tile table; dropped");
            }
            std::vector<std::int32_t> counts;
            for (std::int32_t c : m.tileCounts) {
                if (c >= 3 && c <= 5)
                    counts.push_back(c);
                else
                    warn("planted length " + std::to_string(c) + " dropped");
            }
            if (defs.empty() || counts.empty()) {
                warn("planted match without a tile or a length dropped");
                continue;
            }
            out.emplace_back(std::move(defs), std::move(counts));
        }
        return out;
    }

    // Cells are kept as written, even those that bring a warning, so rows do not shift. Column
    // lengths are compared with the level's size only when a board is generated.
    std::vector<MultiDimensionalCellEntry> layout(const std::vector<ColumnFile>& raw) const {
        std::vector<MultiDimensionalCellEntry> out;
        for (const ColumnFile& column : raw) {
            MultiDimensionalCellEntry entry;
            for (std::int32_t flags : column.cellEntryArray) {
                auto cell = static_cast<CellEntry>(flags);
                TileType kind = TileTypeFromCellEntry(cell);
                if (kind != TileType::TileBlank && !tiles_.Find(kind))
                    warn("layout names tile kind " + std::string(TileTypeName(kind)) +
                         " that the tile table lacks; the fill takes that cell");
                entry.cellEntryArray.push_back(cell);
            }
            entry.backgroundArray = column.backgroundArray;
            out.push_back(std::move(entry));
        }
        return out;
    }

    std::vector<SinglePlayerObjAndValue> objectives(const std::vector<ObjectiveFile>& raw) const {
        std::vector<SinglePlayerObjAndValue> out;
        for (const ObjectiveFile& o : raw) {
            // Here 0 is accepted, unlike for seasonings and blocks. The value beside it is passed
            // on unchecked.
            if (o.objective >= 0 && o.objective <= 14)
                out.push_back({static_cast<SinglePlayerObjectiveType>(o.objective), o.value});
            else
                warn("objective " + std::to_string(o.objective) + " dropped");
        }
        return out;
    }

private:
    std::string where_;
    const TileTable& tiles_;
};

// Repairs the ranges in the record itself, so range has to run before the setter's arguments read
// them. The level's position, counted from 0, becomes its ID. The other Builder calls are
// arguments of one call, whose order of evaluation C++ leaves open, so their warnings may come in
// any sequence.
LevelDataPtr build(LevelFileRecord& r, std::size_t index, std::string_view source,
                   const TileTable& tiles) {
    Builder b(source, index, tiles);
    const std::int32_t width = b.side(r.width, "width");
    const std::int32_t height = b.side(r.height, "height");
    b.range(r.minSeasoningNum, r.maxSeasoningNum, "seasoning");
    b.range(r.minBlockNum, r.maxBlockNum, "block");
    auto level = std::make_shared<LevelData>();
    level->LevelCreatorSetAllData(
        static_cast<std::int32_t>(index), r.kingdomId, r.baseWinThreshold,
        r.existingCascadeWeightMultiplier, b.matches(r.generationMatchDatas), width, height,
        b.seasonings(r.seasoningTypes), b.blocks(r.blockDatas), r.minSeasoningNum,
        r.maxSeasoningNum, r.minBlockNum, r.maxBlockNum, b.layout(r.overrideLevelDesign),
        b.objectives(r.singlePlayerObjectives));
    return level;
}

}  // namespace

std::string LevelFile::KingdomListPath(int kingdom) {
    return std::string(kFolder) + "KingdomLevels" + std::to_string(kingdom);
}

// The number is appended as it is, with no padding or range check: city 3 gives LunchBreakLevels3
// under kFolder.
std::string LevelFile::CityListPath(int city) {
    return std::string(kFolder) + "LunchBreakLevels" + std::to_string(city);
}

// Once the text is read, nothing inside a level makes this fail, and build gives one level per
// record, so position i matches the file's entry i. A readable file with no levels gives an empty
// list, not nullopt.
std::optional<std::vector<LevelDataPtr>> LevelFile::Parse(std::string_view text,
                                                          std::string_view source,
                                                          const TileTable& tiles) {
    ListFile file;
    if (eng::JsonStatus status = eng::fromJsonOverwrite(text, file); !status) {
        eng::Log::error("Levels: cannot read " + std::string(source) + ": " + status.error);
        return std::nullopt;
    }
    std::vector<LevelDataPtr> levels;
    for (std::size_t i = 0; i < file.levels.size(); ++i)
        levels.push_back(build(file.levels[i], i, source, tiles));
    return levels;
}

// Absent text gives nullopt without a log line here, while unreadable text is logged by Parse
// under the path.
std::optional<std::vector<LevelDataPtr>> LevelFile::Load(eng::AssetStore& store,
                                                         std::string_view path,
                                                         const TileTable& tiles) {
    std::optional<std::string> text = store.loadResourceText(path);
    if (!text) return std::nullopt;
    return Parse(*text, path, tiles);
}

}  // namespace app::Grid
