/*
 * Compares a table of local and remote version strings against the answer expected from
 * isVersionBelow.
 */
#include "app/startup/VersionCheck.h"

#include <gtest/gtest.h>

namespace {

TEST(VersionCheck, ComparesComponentByComponentAsNumbers) {
    struct Case {
        const char* local;
        const char* remote;
        bool below;
    };
    // 1.1.5 counts as below 1.0.20 since 5 is under 20; components only one side has decide
    // nothing.
    const Case cases[] = {
        {"1.0.17", "1.0.20", true}, {"1.0.17", "1.0.2", false},  {"1.1.5", "1.0.20", true},
        {"1.0.17", "1.x.20", true}, {"1.0.17", "1.0.17", false}, {"1.0", "1.0.1", false},
        {"1.0.17", "", false},      {"2", "1.5", false},         {"1.0.17", "1.0.17.1", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(app::isVersionBelow(c.local, c.remote), c.below) << c.local << " vs " << c.remote;
}

}  // namespace
