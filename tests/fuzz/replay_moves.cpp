// The move lists quilogrubble-replay and the headless runner read.
#include "fuzz_input.h"
#include "sim/MoveList.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const sim::ParsedMoves parsed = sim::ParseMoveList(fuzz::Text(data, size));
    for (const sim::SimMove& move : parsed.moves)
        (void)sim::FormatMove(move);
    return 0;
}
