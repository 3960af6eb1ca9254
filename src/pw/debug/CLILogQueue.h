// Log lines from any thread, waiting for the console's next update.
#pragma once

#include <deque>
#include <mutex>

#include "engine/log.h"
#include "pw/debug/CLI.h"

namespace pw::Parlowen {

struct CLI::LogQueue {
    std::mutex lock;
    std::deque<eng::LogLine> lines;
};

}  // namespace pw::Parlowen
