/*
 * Checks a client's matchmaking request and copies it into a ticket: player counts, query, then
 * text and number properties. The first field that fails stops the reading, with false returned
 * and the reason in why. The ticket is filled along the way, so after a failure it may hold part
 * of the request and should not be used.
 */
#include "server/realtime/TicketRequest.h"

#include "server/realtime/Wire.h"

#include <cmath>

namespace qgs {

using nlohmann::json;

namespace {
constexpr std::size_t kMaxProperties = 32;
constexpr std::size_t kMaxPropertyText = 256;
constexpr std::size_t kMaxQueryText = 1024;
}  // namespace

bool ReadTicket(const json& request, int maxMatchSize, Ticket& ticket, std::string& why) {
    auto fail = [&](std::string reason) {
        why = std::move(reason);
        return false;
    };
    // A missing field and a non-integer both give false, with 0 in out.
    auto count = [&](std::string_view name, std::int64_t& out) {
        const json* field = Member(request, name);
        const auto value = field ? ReadInt64(*field) : std::nullopt;
        out = value.value_or(0);
        return value.has_value();
    };
    std::int64_t low = 0, high = 0;
    if (!count("min_count", low) || !count("max_count", high))
        return fail("A matchmaker ticket needs integer min_count and max_count.");
    // With a maxMatchSize of 4, 2 to 4 passes, while 1 to 4, 3 to 2 and 2 to 5 are refused. The
    // bounds also make the casts to int below lossless.
    if (low < 2 || high < low || high > maxMatchSize)
        return fail("The counts must satisfy 2 <= min_count <= max_count <= " +
                    std::to_string(maxMatchSize) + ".");
    ticket.minCount = static_cast<int>(low);
    ticket.maxCount = static_cast<int>(high);
    if (const json* multiple = Member(request, "count_multiple")) {
        // Accepts the bare number or an object wrapping it in "value". A multiple of 1 restricts
        // nothing and passes, as does an object without a value.
        auto value = multiple->is_object() ? Member(*multiple, "value") : multiple;
        if (value && !(value->is_number_integer() && value->get<std::int64_t>() == 1))
            return fail("This server does not serve count_multiple.");
    }
    std::string queryText = "*";
    if (const json* q = Member(request, "query")) {
        if (!q->is_string()) return fail("The query is not a string.");
        const auto& text = q->get_ref<const std::string&>();
        if (text.size() > kMaxQueryText) return fail("The query is too long.");
        // An empty query is treated like a missing one and stays "*".
        if (!text.empty()) queryText = text;
    }
    std::string error;
    auto query = MatchmakerQuery::Parse(queryText, error);
    if (!query) return fail("The query cannot be read: " + error + ".");
    ticket.query = std::move(*query);
    if (const json* props = Member(request, "string_properties")) {
        if (!props->is_object() || props->size() > kMaxProperties)
            return fail("The string_properties are not a small object.");
        for (auto it = props->begin(); it != props->end(); ++it) {
            // The type test must come first, since get_ref throws on a value that is not a string.
            // Sizes are in bytes, and exactly 256 still passes.
            if (!it->is_string() || it.key().size() > kMaxPropertyText ||
                it->get_ref<const std::string&>().size() > kMaxPropertyText)
                return fail("A string property is not a short text.");
            ticket.properties.strings[it.key()] = it->get<std::string>();
        }
    }
    if (const json* props = Member(request, "numeric_properties")) {
        if (!props->is_object() || props->size() > kMaxProperties)
            return fail("The numeric_properties are not a small object.");
        for (auto it = props->begin(); it != props->end(); ++it) {
            if (!it->is_number() || it.key().size() > kMaxPropertyText ||
                !std::isfinite(it->get<double>()))
                return fail("A numeric property is not a number.");
            // Integers become doubles too, so beyond 2^53 neighbouring values can turn equal.
            ticket.properties.numbers[it.key()] = it->get<double>();
        }
    }
    return true;
}

}  // namespace qgs
