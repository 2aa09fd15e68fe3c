/*
 * Checks the scenario runner from its value comparison up to whole scripts. The fixture feeds a
 * script as text to a runner on a headless driver, and the tests then read the exit code, the JSON
 * lines in out, the messages in err and the state left in the engine. A script that cannot run
 * must return kCannotRun and name the file and line at fault.
 */
#include <sys/stat.h>

#include <sstream>

#include <gtest/gtest.h>

#include "engine/automation/scenario_runner.h"
#include "engine/backend/headless/headless_driver.h"
#include "engine/core/log.h"
#include "engine/platform/app_services.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/temp_dir.h"

namespace {

using engine::ScenarioRunner;
using Json = ScenarioRunner::Json;

TEST(ScenarioCompareTest, ValuesCompareByTheirMeaning) {
    struct Case {
        Json actual;
        const char* op;
        const char* expected;
        bool holds;
    };
    // The expected side is the raw text of a scenario line, so it is trimmed, unquoted or read as
    // a number to suit the actual value. 0.1 + 0.2 is 0.30000000000000004 as a double, so equality
    // of numbers needs a small tolerance.
    const Case cases[] = {
        {"Level 1", "==", "Level 1", true},
        {"Level 1", "==", "  Level 1  ", true},  // surrounding blanks are not part of the value
        {"Moves ", "==", "\"Moves \"", true},    // quotes keep them
        {"Moves 12", "contains", "Moves", true},
        {"Level 11", "!=", "Level 1", true},
        {150, "==", "150", true},
        {150, "==", "150.0", true},
        {0.1 + 0.2, "==", "0.3", true},
        {"150", "==", "150", true},  // a text that reads as the number
        {149, ">=", "150", false},
        {3, "<", "4", true},
        {true, "==", "true", true},
        {false, "==", "true", false},
        {nullptr, "==", "null", true},
        {nullptr, "==", "0", false},
        {Json::array({1, 4}), "contains", "4", true},
        {Json::array({1, 4}), "contains", "5", false},
        {"abc", "<", "3", false},  // not a number: fails, never passes
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.actual.dump() + " " + c.op + " " + c.expected);
        EXPECT_EQ(ScenarioRunner::Compare(c.actual, c.op, c.expected, nullptr), c.holds);
    }
}

class ScenarioRunnerTest : public testing_support::EngineTest {
  protected:
    // Each call builds a new driver and runner on the same engine and streams, so engine state,
    // out and err carry over from one call to the next within a test.
    int Run(const char* text) {
        engine::HeadlessDriver driver(engine());
        ScenarioRunner runner(engine(), driver, out, err);
        runner.RegisterDumpSection("answer", [] { return Json{{"list", {10, 20}}}; });
        return runner.RunText(text, "test.scn");
    }
    std::ostringstream out;
    std::ostringstream err;
};

TEST_F(ScenarioRunnerTest, StatePathsIndexArraysAndMissingPathsReadNull) {
    // Array indexes count from 0, so list.1 is 20. Index 5 is past the end and "nothing" does not
    // exist; both read null rather than stopping the scenario, even with a further step below the
    // missing key.
    EXPECT_EQ(Run("expect state:answer.list.1 == 20\n"
                  "expect state:answer.list.5 == null\n"
                  "expect state:answer.nothing.deeper == null\n"),
              ScenarioRunner::kPassed)
        << err.str();
}

TEST_F(ScenarioRunnerTest, WaitRunsFramesOfGameLoop) {
    EXPECT_EQ(Run("wait 1.5\nexpect state:time.real == 1.5\n"), ScenarioRunner::kPassed)
        << err.str();
    // 90 frames for 1.5 seconds means that each frame moves the clock on by 1/60 s.
    EXPECT_EQ(engine().time().frameCount, 90);
}

TEST_F(ScenarioRunnerTest, BadArgumentsStopTheScenarioWithItsLine) {
    struct Case {
        const char* text;
        const char* message;
    };
    // Blank and comment lines count towards the line number. At 60 frames a second 40000000
    // seconds would be 2400000000 frames, more than the 2147483647 a signed 32-bit int holds;
    // 2147483648 is the first integer too large for a pref.
    const Case cases[] = {
        {"wait soon\n", "test.scn:1: usage: wait SECONDS"},
        {"\n# comment\nscene Nowhere\n", "test.scn:3: no scene named \"Nowhere\""},
        {"expect nothing\n", "test.scn:1: usage: expect"},
        {"expect bogus:x == 1\n", "test.scn:1: unknown expectation \"bogus:\""},
        {"key Banana\n", "test.scn:1: usage: key NAME"},
        {"tap 2 0.5\n", "test.scn:1: usage: tap X Y"},
        {"pref Coins many\n", "test.scn:1: usage: pref KEY INTEGER"},
        // Numbers must be finite and in range; a wrapped frame count would run no frames.
        {"wait nan\n", "test.scn:1: usage: wait SECONDS"},
        {"wait inf\n", "test.scn:1: usage: wait SECONDS"},
        {"wait 1e300\n", "test.scn:1: usage: wait SECONDS"},
        {"wait 40000000\n", "test.scn:1: usage: wait SECONDS (a number from 0 to 3600)"},
        {"wait 3600.5\n", "test.scn:1: usage: wait SECONDS"},
        {"wait -1\n", "test.scn:1: usage: wait SECONDS"},
        {"wait 1\nwait 2x\n", "test.scn:2: usage: wait SECONDS"},
        {"tap nan nan\n", "test.scn:1: usage: tap X Y"},
        {"tap 0.5 -inf\n", "test.scn:1: usage: tap X Y"},
        {"pref Coins 2147483648\n", "test.scn:1: usage: pref KEY INTEGER"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // The runs share err, so an earlier message could otherwise satisfy a later case.
        err.str("");
        EXPECT_EQ(Run(c.text), ScenarioRunner::kCannotRun);
        EXPECT_NE(err.str().find(c.message), std::string::npos) << err.str();
    }
}

TEST_F(ScenarioRunnerTest, BytesThatAreNotUtf8NeverStopADumpOrAnExpectation) {
    // A broken argument lands in the log (the unknown key) and in the expectation's own text.
    engine::Log::Warning("content: bad name \xff\xfe here");
    // 0xC3 opens a two-byte UTF-8 sequence, but 0x28 is a plain "(" and cannot continue it.
    ASSERT_EQ(Run("expect log:\xc3\x28 == 0\n"
                  "expect state:log.0 contains bad name\n"
                  "dump\n"),
              ScenarioRunner::kPassed)
        << err.str();
    std::istringstream lines(out.str());
    int parsed = 0;
    for (std::string line; std::getline(lines, line); ++parsed) {
        EXPECT_NO_THROW(Json::parse(line)) << line;
    }
    EXPECT_EQ(parsed, 3);
    // Each bad byte becomes its own U+FFFD, which is EF BF BD in UTF-8, so two bytes give two of
    // them.
    EXPECT_NE(out.str().find("bad name \xEF\xBF\xBD\xEF\xBF\xBD here"), std::string::npos);
}

TEST_F(ScenarioRunnerTest, OnlyRegularScenarioFilesAreReadAndNoneBlocks) {
    testing_support::TempDir dir;
    const auto fifo = dir.path() / "fifo.scn";
    // Opening a FIFO for reading normally blocks until a writer appears, and /dev/zero has no end,
    // so a runner that simply opened and read them would hang the test.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const struct {
        std::filesystem::path file;
        const char* message;
    } cases[] = {
        {fifo, "fifo.scn:0: the scenario is not a regular file"},
        {"/dev/zero", "/dev/zero:0: the scenario is not a regular file"},
        {dir.path(), ":0: the scenario is a folder, not a file"},
        {dir.path() / "gone.scn", "gone.scn:0: the scenario cannot be opened"},
    };
    engine::HeadlessDriver driver(engine());
    for (const auto& c : cases) {
        err.str("");
        ScenarioRunner runner(engine(), driver, out, err);
        EXPECT_EQ(runner.RunFile(c.file), ScenarioRunner::kCannotRun);
        EXPECT_NE(err.str().find(c.message), std::string::npos) << err.str();
    }
}

TEST_F(ScenarioRunnerTest, DumpPrintsOneJsonLineWithEverySection) {
    ASSERT_EQ(Run("dump\n"), ScenarioRunner::kPassed);
    // Parsing the whole output also shows that nothing follows the one object, since parse throws
    // on trailing text.
    const Json line = Json::parse(out.str());
    EXPECT_EQ(line["line"], 1);
    for (const char* key : {"scene", "time", "prefs", "log", "answer"}) {
        EXPECT_TRUE(line["dump"].contains(key)) << key;
    }
}

}  // namespace

namespace {

TEST_F(ScenarioRunnerTest, NetworkCommandSetsReachability) {
    ASSERT_EQ(Run("network off\n"), ScenarioRunner::kPassed);
    // Read after the runner of that Run is gone, so the setting has to live outside the runner.
    EXPECT_EQ(engine::AppServices::internetReachability(),
              engine::NetworkReachability::NotReachable);
    ASSERT_EQ(Run("network on\n"), ScenarioRunner::kPassed);
    EXPECT_NE(engine::AppServices::internetReachability(),
              engine::NetworkReachability::NotReachable);
    EXPECT_EQ(Run("network maybe\n"), ScenarioRunner::kCannotRun);
}

}  // namespace
