/*
 * Prints a line to stderr if its level reaches the console threshold, then hands it to the
 * registered sinks whatever its level. Sinks and threshold live in one LogState: its mutex guards
 * the sink map and the next id, while the threshold is atomic and read without the lock.
 * LogCapture is a client of this, registering a sink that fills its own list under its own mutex.
 */
#include "engine/log.h"

#include <atomic>
#include <cstdio>
#include <map>

namespace eng {
namespace {

struct LogState {
    std::mutex mutex;
    std::map<int, Log::Sink> sinks;
    int nextId = 1;
    std::atomic<LogLevel> consoleLevel{LogLevel::Info};
};

// Built on the first call, so logging also works from other static initialisers.
LogState& state() {
    static LogState s;
    return s;
}

const char* prefix(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "[info] ";
        case LogLevel::Warning:
            return "[warning] ";
        case LogLevel::Error:
            return "[error] ";
        default:
            return "";
    }
}

}  // namespace

void Log::write(LogLevel level, std::string_view text) {
    LogState& s = state();
    LogLine line{level, std::string(text)};
    // With the threshold at None (3), an Error line (2) is not printed.
    if (level >= s.consoleLevel.load()) {
        std::fprintf(stderr, "%s%s\n", prefix(level), line.text.c_str());
    }
    // Sinks are copied under the lock but called after it is released, so a sink can add or remove
    // sinks without deadlocking on the non-recursive mutex.
    std::vector<Sink> sinks;
    {
        std::lock_guard lock(s.mutex);
        sinks.reserve(s.sinks.size());
        // The map is ordered by id, so sinks run in the order they were added.
        for (auto& [id, sink] : s.sinks)
            sinks.push_back(sink);
    }
    for (auto& sink : sinks)
        sink(line);
}

int Log::addSink(Sink sink) {
    LogState& s = state();
    std::lock_guard lock(s.mutex);
    // Ids are not reused after removal, so a stale id does not name a newer sink.
    int id = s.nextId++;
    s.sinks.emplace(id, std::move(sink));
    return id;
}

void Log::removeSink(int id) {
    LogState& s = state();
    std::lock_guard lock(s.mutex);
    s.sinks.erase(id);
}

void Log::setConsoleLevel(LogLevel level) {
    state().consoleLevel = level;
}
LogLevel Log::consoleLevel() {
    return state().consoleLevel.load();
}

// Names must match exactly, in lower case; otherwise out keeps its value.
bool Log::parseLevel(std::string_view name, LogLevel& out) {
    if (name == "info")
        out = LogLevel::Info;
    else if (name == "warning")
        out = LogLevel::Warning;
    else if (name == "error")
        out = LogLevel::Error;
    else if (name == "none")
        out = LogLevel::None;
    else
        return false;
    return true;
}

LogCapture::LogCapture() {
    // The sink holds this object's address, so the capture must not move while registered.
    sinkId_ = Log::addSink([this](const LogLine& line) {
        std::lock_guard lock(mutex_);
        lines_.push_back(line);
    });
}

LogCapture::~LogCapture() {
    Log::removeSink(sinkId_);
}

std::vector<LogLine> LogCapture::lines() const {
    std::lock_guard lock(mutex_);
    return lines_;
}

bool LogCapture::contains(std::string_view text) const {
    return count(text) > 0;
}

// An empty fragment matches as soon as one line has been captured.
bool LogCapture::containsPart(std::string_view fragment) const {
    std::lock_guard lock(mutex_);
    for (auto& l : lines_)
        if (l.text.find(fragment) != std::string::npos) return true;
    return false;
}

int LogCapture::count(std::string_view text) const {
    std::lock_guard lock(mutex_);
    int n = 0;
    for (auto& l : lines_)
        if (l.text == text) ++n;
    return n;
}

void LogCapture::clear() {
    std::lock_guard lock(mutex_);
    lines_.clear();
}

}  // namespace eng
