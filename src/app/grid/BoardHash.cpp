// A stable digest of the board for comparing two phones (or two runs) of a
// match: FNV-1a, 64-bit, over an ordered walk of the cells and the level
// session's seed. Values are fed as fixed-width little-endian integers so
// the digest does not depend on the platform.
#include <cstdint>

#include "app/grid/VirtualGrid.h"
#include "pw/random/Random.h"

namespace app {

namespace {

class Fnv1a {
public:
    void add(std::int32_t value) {
        const auto v = static_cast<std::uint32_t>(value);
        for (int shift = 0; shift < 32; shift += 8) {
            hash_ ^= (v >> shift) & 0xFFu;
            hash_ *= 0x100000001B3ull;
        }
    }
    std::uint64_t value() const { return hash_; }

private:
    std::uint64_t hash_ = 0xCBF29CE484222325ull;
};

}  // namespace

std::uint64_t VirtualGrid::StateHash() const {
    Fnv1a h;
    h.add(level_.width);
    h.add(level_.height);
    for (const auto& column : cells_)
        for (const auto& cell : column) {
            if (const VirtualTile* t = cell.virtualTile.get()) {
                h.add(1);
                h.add(static_cast<std::int32_t>(t->Type));
                h.add(static_cast<std::int32_t>(t->SpecialType));
                h.add(static_cast<std::int32_t>(t->SeasoningType));
            } else {
                h.add(0);
            }
            h.add(cell.virtualBlock ? static_cast<std::int32_t>(cell.virtualBlock->blockType) : -1);
        }
    const auto session = LevelActions::RANDOM_SESSION_ID;
    h.add(pw::Random::isSeeded(session) ? pw::Random::getSeed(session) : 0);
    return h.value();
}

}  // namespace app
