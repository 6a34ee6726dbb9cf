/*
 * Checks command routing along an ordered list of targets, view before document before frame. Each
 * test registers its handlers, then sends command ids down the route; the recorded calls or the
 * resulting UI state show which target answered.
 */
#include <gtest/gtest.h>

#include "platform/CmdTarget.h"

namespace {

struct Route : ::testing::Test {
    CCmdTarget view, doc, frame;
    std::vector<CCmdTarget*> route{&view, &doc, &frame};
    std::vector<std::string> calls;
};

TEST_F(Route, FirstTargetWithAHandlerRunsTheCommand) {
    doc.OnCommand(100, [&] { calls.push_back("doc"); });
    frame.OnCommand(100, [&] { calls.push_back("frame"); });
    frame.OnCommandRange(200, 210, [&](UINT id) { calls.push_back("range" + std::to_string(id)); });
    EXPECT_TRUE(RouteCommand(route, 100));
    EXPECT_TRUE(RouteCommand(route, 205));
    EXPECT_FALSE(RouteCommand(route, 300));
    EXPECT_EQ(calls, (std::vector<std::string>{"doc", "range205"}));
}

TEST_F(Route, UnhandledCommandsAreDisabledAndUpdateHandlersSetState) {
    doc.OnCommand(100, [] {});
    doc.OnUpdateCommandUI(100, [](CCmdUI* ui) { ui->Enable(false); ui->SetCheck(1); });
    frame.OnCommand(101, [] {});
    // The update handler asks for enabled, yet command 102 has no command handler anywhere on the
    // route, so its state stays disabled below.
    view.OnUpdateCommandUI(102, [](CCmdUI* ui) { ui->Enable(true); });

    const CCmdUI a = RouteCommandUI(route, 100);
    EXPECT_FALSE(a.m_bEnabled);
    EXPECT_EQ(a.m_nCheck, 1);
    EXPECT_TRUE(RouteCommandUI(route, 101).m_bEnabled) << "a handler without an update handler is enabled";
    EXPECT_FALSE(RouteCommandUI(route, 102).m_bEnabled) << "state without any handler stays disabled";
    EXPECT_FALSE(RouteCommandUI(route, 999).m_bEnabled);
}

}  // namespace
