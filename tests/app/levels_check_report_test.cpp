// The report of `knotted levels check` holds up whatever the content holds: every line valid
// UTF-8, in one process or several.

#include <unistd.h>

#include <string>

#include <gtest/gtest.h>

#include "engine/core/utf8.h"
#include "tests/app/knotted_process.h"
#include "tests/support/temp_dir.h"

namespace {

using testing_support::KnottedProcess;

class LevelsCheckReportTest : public testing::Test {
  protected:
    // The child inherits the current folder, and the relative --levels path below is resolved from
    // there.
    void SetUp() override { ASSERT_EQ(::chdir(testing_support::SourceDir().c_str()), 0); }
};

// Each search resumes one character after the last match began, so overlapping matches count too:
// "aa" is found twice in "aaa".
int Count(const std::string& text, const std::string& part) {
    int count = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
        ++count;
    }
    return count;
}

TEST_F(LevelsCheckReportTest, ContentThatIsNotUtf8IsReportedNotFatal) {
    for (const char* jobs : {"1", "3"}) {
        SCOPED_TRACE(std::string("jobs ") + jobs);
        KnottedProcess check({"levels", "check", "--jobs", jobs, "--levels",
                              "tests/scenarios/data/broken_utf8_levels"},
                             true);
        // Standard error shares the pipe here, so the UTF-8 check below covers the log as well as
        // the report.
        EXPECT_EQ(check.Finish(), 2) << check.output();
        EXPECT_TRUE(engine::IsValidUtf8(check.output()));
        // Exactly one, so with three jobs a line repeated by a second worker would fail as well as
        // a lost one.
        EXPECT_EQ(Count(check.output(),
                        "broken_utf8_levels/level001.json: (document): is not "
                        "valid JSON"),
                  1)
            << check.output();
    }
}

}  // namespace
