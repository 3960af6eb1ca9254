// What every fuzz target shares: a quiet console (the doors log each refusal,
// which would drown the fuzzer's own lines) and the input as text.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/log.h"

namespace fuzz {

inline std::string_view Text(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = (eng::Log::setConsoleLevel(eng::LogLevel::None), true);
    (void)quiet;
    return {reinterpret_cast<const char*>(data), size};
}

}  // namespace fuzz
