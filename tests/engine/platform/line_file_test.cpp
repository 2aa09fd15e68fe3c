/*
 * Checks when a line file starts afresh and which targets it refuses to write to. The tests use
 * real files in a temporary folder of their own and judge by file sizes, line counts and logged
 * messages.
 */
#include "engine/platform/line_file.h"

#include <sys/stat.h>

#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

// A file that cannot be opened counts as 0 lines.
int Lines(const fs::path& file) {
    std::ifstream in(file);
    int count = 0;
    for (std::string line; std::getline(in, line);) {
        ++count;
    }
    return count;
}

TEST(LineFileTest, AtItsCapTheFileMovesAsideAndANewOneBegins) {
    testing_support::TempDir dir;
    const fs::path file = dir.path() / "analytics.jsonl";
    engine::LineFile lines(file, 1000);
    const std::string line(99, 'x');  // 100 bytes with its newline
    // Ten lines fill the cap, so 25 lines split into ten, ten and five. The second move replaces
    // the first ten, which leaves 15.
    for (int i = 0; i < 25; ++i) {
        ASSERT_TRUE(lines.Append(line));
    }
    fs::path older = file;
    older += ".1";
    EXPECT_LE(fs::file_size(file), 1000u);
    EXPECT_EQ(fs::file_size(older), 1000u);
    // Nothing is lost but what is older than the file before.
    EXPECT_EQ(Lines(file) + Lines(older), 15);
    EXPECT_EQ(Lines(file), 5);
}

TEST(LineFileTest, ANameThatIsNotARegularFileIsRefusedOnceWithoutBlocking) {
    struct Case {
        const char* name;
        void (*make)(const fs::path&);
        const char* said;
    };
    const Case cases[] = {
        {"a FIFO", [](const fs::path& f) { ::mkfifo(f.c_str(), 0600); }, "is a FIFO"},
        {"a link to a device", [](const fs::path& f) { fs::create_symlink("/dev/null", f); },
         "is a device"},
        {"a folder", [](const fs::path& f) { fs::create_directory(f); }, "is a folder"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testing_support::TempDir dir;
        const fs::path file = dir.path() / "ad_revenue.jsonl";
        c.make(file);
        engine::LineFile lines(file);
        // Empties the log so the count below covers this case alone: two refused lines, one
        // message.
        engine::Log::Clear();
        EXPECT_FALSE(lines.Append("{}"));
        EXPECT_FALSE(lines.Append("{}"));
        EXPECT_EQ(engine::Log::CountContaining(c.said), 1);
        // symlink_status looks at the name itself without following a link.
        EXPECT_FALSE(fs::is_regular_file(fs::symlink_status(file)));
    }
}

}  // namespace
