// Reading a `matchmaker_add` request into a ticket: counts between 2 and the
// largest match, a readable query, and small string and numeric property
// maps. Anything else is refused with the reason, and no ticket is made.
#pragma once

#include "server/realtime/Matchmaker.h"

#include <nlohmann/json.hpp>

#include <string>

namespace qgs {

// Fills all of `ticket` but its id and owner; false with `why` on bad input.
bool ReadTicket(const nlohmann::json& request, int maxMatchSize, Ticket& ticket, std::string& why);

}  // namespace qgs
