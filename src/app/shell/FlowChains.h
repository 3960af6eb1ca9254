// The per-flow chains the flow table starts with: the screen flows (a list
// of screen steps each) and the scene chains of the hub and of a match.
#pragma once

namespace app {

class FlowTable;

void installScreenFlows(FlowTable& table);
void installHubChains(FlowTable& table);
void installMatchChains(FlowTable& table);

}  // namespace app
