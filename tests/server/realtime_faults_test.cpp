// The relay's test switches: held-back frames keep their order per
// receiver, drops and duplicates happen at their rates, and the ping's
// switch answers alive:false only while its file exists.
#include <gtest/gtest.h>

#include <boost/asio/io_context.hpp>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "server/Rpcs.h"
#include "server/realtime/RelayFaults.h"
#include "support/temp_dir.h"

namespace {

using qgs::RelayFaults;
using qgs::RelayFaultSettings;

std::vector<std::string> relayAll(RelayFaultSettings settings, int frames,
                                  const std::string& session = "s") {
    // Declared outside the inner block so that it outlives the faults object, which holds on to
    // it.
    boost::asio::io_context io;
    std::vector<std::string> got;
    {
        RelayFaults faults(io, settings);
        for (int i = 0; i < frames; ++i)
            faults.Relay(session, std::make_shared<const std::string>(std::to_string(i)),
                         [&got](const std::string&, std::shared_ptr<const std::string> text) {
                             got.push_back(*text);
                         });
        // Returns once no work is left, so frames still held back are delivered before the result
        // is read.
        io.run();
    }
    return got;
}

TEST(RelayFaults, HeldBackFramesKeepTheirOrder) {
    RelayFaultSettings s;
    s.delayMinMs = 0;
    // With delays from 0 to 20 ms, a frame held for 3 ms would overtake one held for 18 ms unless
    // order is kept.
    s.delayMaxMs = 20;
    const std::vector<std::string> got = relayAll(s, 50);
    // Must stop on a short result, because the loop below indexes all fifty.
    ASSERT_EQ(got.size(), 50u);
    for (int i = 0; i < 50; ++i)
        EXPECT_EQ(got[static_cast<std::size_t>(i)], std::to_string(i));
}

TEST(RelayFaults, DropsAndDuplicatesAtTheirRates) {
    struct Case {
        double drop, duplicate;
        std::size_t low, high;
    };
    // A rate of 10 percent over 1000 frames should lose or add about 100, so 900 or 1100 arrive.
    // The margin of 50 is about five standard deviations, which keeps random runs from failing.
    // Rates of 0 and 100 leave nothing to chance and need exact counts.
    for (const Case& c : std::vector<Case>{
             {0, 0, 1000, 1000}, {10, 0, 850, 950}, {0, 10, 1050, 1150}, {100, 0, 0, 0}}) {
        RelayFaultSettings s;
        s.dropPercent = c.drop;
        s.duplicatePercent = c.duplicate;
        const std::size_t n = relayAll(s, 1000).size();
        EXPECT_GE(n, c.low) << c.drop << " " << c.duplicate;
        EXPECT_LE(n, c.high) << c.drop << " " << c.duplicate;
    }
}

TEST(RelayFaults, NoneAreOnByDefault) {
    EXPECT_FALSE(RelayFaultSettings{}.Any());
}

TEST(Rpc, ThePingTurnsDeadOnlyWhileItsFileExists) {
    const qgs::ServerContent content = qgs::DefaultContent();
    const test::TempDir dir;
    const auto file = dir / "ping-dead";
    qgs::Rpcs rpcs(content, true, file.string());
    // The path is set but the file does not exist yet, so the ping still answers alive.
    EXPECT_EQ(rpcs.Call("ping_server", "u", ""), std::string(R"({"alive":true})"));
    { std::ofstream touch(file); }
    EXPECT_EQ(rpcs.Call("ping_server", "u", ""), std::string(R"({"alive":false})"));
    // The same object must answer alive again, so it has to look for the file on each call rather
    // than remember it.
    std::filesystem::remove(file);
    EXPECT_EQ(rpcs.Call("ping_server", "u", ""), std::string(R"({"alive":true})"));
    // The second argument alone can turn the ping dead, with no file named.
    EXPECT_EQ(qgs::Rpcs(content, false).Call("ping_server", "u", ""),
              std::string(R"({"alive":false})"));
}

}  // namespace
