/*
 * Prefixes the reader's messages with the current field path; fail and mismatch end the read by
 * throwing ReadError, while warn logs and returns.
 */
#include "engine/json/reader.h"

#include "engine/log.h"

namespace eng::json_detail {

void Reader::fail(const std::string& problem) const {
    throw ReadError(path_.describe() + ": " + problem);
}

void Reader::mismatch(const char* expected, const Json& got) const {
    fail(std::string("expected ") + expected + ", got " + describeValue(got));
}

void Reader::warn(const std::string& problem) const {
    Log::warning("JSON: " + path_.describe() + ": " + problem);
}

}  // namespace eng::json_detail
