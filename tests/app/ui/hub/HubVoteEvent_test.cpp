/*
 * Checks which vote screen the hub opens first and whether it shows the vote button, both decided
 * from one plain set of facts.
 */
#include "app/ui/hub/HubVoteEvent.h"

#include <gtest/gtest.h>

namespace {

using app::HubVoteAction;
using app::HubVoteFacts;

TEST(HubVoteEvent, WhatTheHubOpensFirst) {
    struct Case {
        const char* name;
        HubVoteFacts facts;
        HubVoteAction action;
        bool button;
    };
    // Facts in order: loaded, switched off, the event's id, the last id answered and the answer
    // kept. The button follows from the first two alone, while the action also compares the ids: 3
    // is below 7, so a kept answer leads to the results.
    const Case cases[] = {
        {"not loaded", {false, false, 7, 0, 0}, HubVoteAction::None, false},
        {"switched off", {true, true, 7, 0, 0}, HubVoteAction::None, false},
        {"never answered", {true, false, 7, 0, 0}, HubVoteAction::Question, true},
        {"answered this one", {true, false, 7, 7, 2}, HubVoteAction::None, true},
        {"answered an older one", {true, false, 7, 3, 1}, HubVoteAction::Results, true},
        {"an older one, no answer kept", {true, false, 7, 3, 0}, HubVoteAction::Question, true},
        {"a saved id above the event's", {true, false, 7, 9, 1}, HubVoteAction::None, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(app::hubVoteAction(c.facts), c.action) << c.name;
        EXPECT_EQ(app::hubShowsVoteButton(c.facts), c.button) << c.name;
    }
}

}  // namespace
