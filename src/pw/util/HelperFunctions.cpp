/*
 * Converts between text and values without throwing on bad input: failed parses come back as null
 * or as the caller's fallback. Number text goes through from_chars and to_chars, which ignore the
 * locale. Day tests work on local calendar time, and both rest on isSameDay.
 */
#include "pw/util/HelperFunctions.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <ctime>

namespace pw {

std::unique_ptr<pugi::xml_document> HelperFunctions::createXml(std::string_view text, bool log) {
    if (text.empty()) {
        if (log) eng::Log::warning("[HelperFunctions](createXml) No content in string");
        return nullptr;
    }
    // load_buffer parses a copy, so the document may outlive the text.
    auto doc = std::make_unique<pugi::xml_document>();
    pugi::xml_parse_result result = doc->load_buffer(text.data(), text.size());
    std::string error;
    if (!result)
        error = result.description();
    else if (!doc->document_element())
        error = "No root element";  // text alone is not a document
    if (error.empty()) return doc;
    if (log) eng::Log::warning("[HelperFunctions](createXml) Unable to parse xml, error: " + error);
    return nullptr;
}

float HelperFunctions::parseFloat(std::string_view text, float fallback) {
    auto isSpace = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    while (!text.empty() && isSpace(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back()))
        text.remove_suffix(1);
    // One optional sign; from_chars takes a '-' itself but not a '+'. What
    // follows must start the number, so "inf", "nan", hex and doubled signs
    // fall back.
    const bool plus = !text.empty() && text.front() == '+';
    if (plus) text.remove_prefix(1);
    // body only serves the check of the first character; text keeps its '-' for from_chars. "-.5"
    // passes with body ".5" and gives -0.5, while "+-5" leaves body "-5" and falls back.
    std::string_view body = text.substr(!plus && !text.empty() && text.front() == '-' ? 1 : 0);
    if (body.empty() ||
        !(std::isdigit(static_cast<unsigned char>(body.front())) || body.front() == '.'))
        return fallback;
    float value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value, std::chars_format::general);
    // Trailing characters ("1.5x") and values outside float's range ("1e50") both end here.
    if (ec != std::errc{} || ptr != end) return fallback;
    return value;
}

std::string HelperFunctions::floatToString(float value) {
    char buffer[32];
    // An infinity is written as "inf", which parseFloat does not read back: it returns its
    // fallback.
    auto [ptr, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    if (ec != std::errc{}) return "0";
    return std::string(buffer, ptr);
}

std::string HelperFunctions::convertFloatToTimeString(float seconds) {
    // Each part is floored, not rounded, so 59.99 gives "00:59.09" and never rolls over to 60
    // seconds. Below zero the minutes floor downwards: -5 becomes minute -1 plus 55 seconds,
    // "-1:55.00".
    const float minutes = std::floor(seconds / 60.0f);
    const float rest = seconds - minutes * 60.0f;
    const float whole = std::floor(rest);
    const float tenths = std::floor((rest - whole) * 10.0f);
    char buffer[48];
    std::snprintf(buffer, sizeof buffer, "%02d:%02d.%02d", static_cast<int>(minutes),
                  static_cast<int>(whole), static_cast<int>(tenths));
    return buffer;
}

bool HelperFunctions::isSameDay(DateTime a, DateTime b) {
    // floor rounds towards the past, so times before 1970 also fall in their own day; a truncating
    // cast would merge the days on either side of the epoch.
    return std::chrono::floor<std::chrono::days>(a) == std::chrono::floor<std::chrono::days>(b);
}

HelperFunctions::DateTime HelperFunctions::localNow() {
    using namespace std::chrono;
    const std::time_t now = system_clock::to_time_t(system_clock::now());
    std::tm fields{};
    localtime_r(&now, &fields);
    // tm_year counts from 1900 and tm_mon from 0, hence the two offsets.
    const local_days day{year{fields.tm_year + 1900} / (fields.tm_mon + 1) / fields.tm_mday};
    return day + hours{fields.tm_hour} + minutes{fields.tm_min} + seconds{fields.tm_sec};
}

bool HelperFunctions::isToday(DateTime value, DateTime now) {
    return isSameDay(value, now);
}

bool HelperFunctions::isYesterday(DateTime value, DateTime now) {
    // Local time has no clock changes here, so 24 hours less is exactly the previous calendar day,
    // across month ends too.
    return isSameDay(value, now - std::chrono::days{1});
}

}  // namespace pw
