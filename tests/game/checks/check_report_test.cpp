#include "game/checks/check_report.h"

#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/utf8.h"

namespace {

using game::SharedReport;

// Workers' lines arrive out of catalogue order; the report prints them in order, each as soon as
// everything before it is in, and a worker that never finished names the level it was on.
TEST(CheckReportTest, LevelsComeOutInOrderAndAStoppedWorkerNamesItsLevel) {
    std::ostringstream out;
    SharedReport report(2, out);
    report.Take(1, game::StartingLine(1, "Level 2", "level002.json"));
    report.Take(0, game::StartingLine(0, "Level 1", "level001.json"));
    report.Take(1, game::LevelLine(1, "Level 2: cleared", true));
    EXPECT_EQ(out.str(), "");  // Level 1 is not in yet
    report.Take(1, game::StartingLine(3, "Boss Level 1", "boss01.json"));
    report.Take(0, game::LevelLine(0, "Level 1: NOT cleared", false));
    EXPECT_EQ(out.str(), "Level 1: NOT cleared\nLevel 2: cleared\n");
    report.Take(0, game::FramesLine(120));

    EXPECT_EQ(report.levels(), 2u);
    EXPECT_EQ(report.passed(), 1);
    EXPECT_FALSE(report.complete());  // worker 1 never sent its frames
    EXPECT_EQ(
        report.Stopped(1, {false, "killed by signal 9 (Killed)"}),
        "the worker checking Boss Level 1 (boss01.json) stopped: killed by signal 9 (Killed)");
    EXPECT_FALSE(report.stopped(1));

    // A worker that gives up says why in its own words.
    report.Take(1, game::StoppedLine("it threw: std::bad_alloc"));
    EXPECT_TRUE(report.stopped(1));
    EXPECT_EQ(report.Stopped(1, {true, "finished"}),
              "the worker checking Boss Level 1 (boss01.json) stopped: it threw: std::bad_alloc");
}

// Text from content may hold any bytes; the lines and the report stay valid UTF-8, and lines that
// are not a worker's are passed over.
TEST(CheckReportTest, AnyBytesAndForeignLinesKeepTheReportWhole) {
    std::ostringstream out;
    SharedReport report(1, out);
    const std::string broken = "Level 1: caf\xff\xfe";
    const std::string line = game::LevelLine(0, broken, false);
    EXPECT_TRUE(engine::IsValidUtf8(line));
    const char* foreign[] = {
        "not json",
        R"({"level": "one"})",
        R"({"level": 5000000000})",
        R"({"level": -1})",
        R"({"errors": 7})",
        R"({"frames": "many"})",
        R"({"starting": 0, "title": 5})",
        "[1, 2]",
    };
    for (const char* text : foreign) {
        report.Take(0, text);
    }
    report.Take(3, line);  // no such worker
    EXPECT_EQ(report.levels(), 0u);
    report.Take(0, line);
    EXPECT_EQ(out.str(), engine::ToValidUtf8(broken) + "\n");
    EXPECT_FALSE(report.refused());
    report.Take(0, game::ErrorsLine({"catalogue.json: \xc0 is not valid"}));
    ASSERT_TRUE(report.refused());
    EXPECT_TRUE(engine::IsValidUtf8(report.errors().at(0)));
}

}  // namespace
