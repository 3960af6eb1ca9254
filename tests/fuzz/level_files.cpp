// Level lists (Data/Levels/*.json) read against the default tile table.
#include "app/grid/level/LevelFile.h"
#include "app/grid/level/TileTable.h"
#include "fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const app::Grid::TileTable tiles = app::Grid::TileTable::Default();
    (void)app::Grid::LevelFile::Parse(fuzz::Text(data, size), "fuzz", tiles);
    return 0;
}
