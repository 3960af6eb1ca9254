/*
 * Checks which flow values FlowTable handles and how it runs them. A handler set for a flow
 * receives the FlowData given to execute, while a retired flow refuses its handler and is only
 * logged when executed.
 */
#include "app/shell/FlowTable.h"

#include <gtest/gtest.h>

#include <vector>

#include "app/shell/ShellFixture.h"
#include "engine/log.h"

namespace {

using app::FLOW;
using app::FlowData;
using app::FlowTable;
using app::GameStateEnum;

TEST(FlowTableTest, OnlyTheThreeRetiredValuesAndOutOfRangeOnesAreUnhandled) {
    std::vector<int> unhandled;
    for (int v = -1; v <= app::kFlowCount; ++v)
        if (!FlowTable::isHandled(static_cast<FLOW>(v))) unhandled.push_back(v);
    // The loop goes one step past each end of the range, which gives -1 and 122; the retired
    // values are 18, 112 and 113.
    EXPECT_EQ(unhandled, (std::vector<int>{-1, 18, 112, 113, 122}));
}

class FlowTableHandlerTest : public test::ShellFixture {};

TEST_F(FlowTableHandlerTest, RunsTheFlowsHandlerWithItsRecord) {
    createMain();
    FlowTable& table = main->flowTable();
    std::vector<FlowData> got;
    table.setHandler(FLOW::RELOAD_HUB, [&](const FlowData& d) { got.push_back(d); });
    EXPECT_TRUE(table.hasHandler(FLOW::RELOAD_HUB));
    // Two records that differ only in state show that each is passed on unchanged and in order.
    table.execute(FlowData(FLOW::RELOAD_HUB, GameStateEnum::Hub));
    table.execute(FlowData(FLOW::RELOAD_HUB, GameStateEnum::Results));
    EXPECT_EQ(got, (std::vector<FlowData>{{FLOW::RELOAD_HUB, GameStateEnum::Hub},
                                          {FLOW::RELOAD_HUB, GameStateEnum::Results}}));
    EXPECT_EQ(&table.main(), main);
}

TEST_F(FlowTableHandlerTest, RetiredFlowsTakeNoHandler) {
    createMain();
    eng::LogCapture log;
    bool called = false;
    // Refused with a log line, so the later execute finds nothing to call and reports the flow as
    // unhandled.
    main->flowTable().setHandler(FLOW::UPGRADE_MAIN_HUB, [&](const FlowData&) { called = true; });
    EXPECT_TRUE(log.containsPart("UPGRADE_MAIN_HUB has no action"));
    main->flowTable().execute(FlowData(FLOW::UPGRADE_MAIN_HUB, GameStateEnum::Hub));
    EXPECT_FALSE(called);
    EXPECT_TRUE(log.contains("Unhandled flow event UPGRADE_MAIN_HUB"));
}

}  // namespace
