/*
 * Checks app::isVersionBelow, which compares two dotted versions number by number from the left
 * and lets the first difference decide. Versions it cannot read give false and one log line, so a
 * bad remote value never leads to an update request.
 */
#include "app/common/VersionCheck.h"

#include <gtest/gtest.h>

#include "engine/log.h"

namespace {

struct VersionCase {
    const char* local;
    const char* remote;
    bool below;
};

TEST(VersionCheck, ComparesTheDottedNumbersInOrder) {
    // Parts are compared as numbers, not text: 1.0.17 is not below 1.0.2 because 17 is greater
    // than 2, although "17" sorts before "2".
    const VersionCase cases[] = {
        {"1.0.17", "1.0.20", true},
        {"1.0.17", "1.0.2", false},
        {"1.0.17", "1.0.17", false},
        // A greater earlier number decides: a newer build is never asked to update.
        {"1.1.5", "1.0.20", false},
        {"1.1.0", "1.0.5", false},
        {"2.0", "1.0.1", false},
        {"1.0.17", "1.1.0", true},
        {"1.0.17", "2", true},
        {"1.0.17", "1.0.9", false},
        // A missing number counts as 0.
        {"1.0", "1.0.1", true},
        {"1.0.0", "1.0", false},
        {"1.0.17", "1.0.17.1", true},
        {"1.0.17.0", "1.0.17", false},
        {"2", "1.5", false},
    };
    for (const VersionCase& c : cases) {
        eng::LogCapture log;
        EXPECT_EQ(app::isVersionBelow(c.local, c.remote), c.below) << c.local << " vs " << c.remote;
        EXPECT_TRUE(log.lines().empty()) << c.local << " vs " << c.remote;
    }
}

TEST(VersionCheck, AVersionThatIsNotDottedNumbersIsLoggedAndAsksForNoUpdate) {
    // The faults are a letter, an empty string, an empty part between dots, trailing text and a
    // sign. The last row shows that a bad local version is treated the same way.
    const VersionCase cases[] = {
        {"1.0.17", "1.x.20", false},   {"1.0.17", "", false},     {"1.0.17", "1..2", false},
        {"1.0.17", "9.0 beta", false}, {"1.0.17", "-2.0", false}, {"abc", "1.0.1", false},
    };
    for (const VersionCase& c : cases) {
        eng::LogCapture log;
        EXPECT_FALSE(app::isVersionBelow(c.local, c.remote)) << c.local << " vs " << c.remote;
        ASSERT_EQ(log.lines().size(), 1u) << c.local << " vs " << c.remote;
        EXPECT_NE(log.lines()[0].text.find("Cannot compare version"), std::string::npos);
    }
}

}  // namespace
