/*
 * Checks how level files and the catalogue that lists them are read from disk, and above all how
 * they are refused. The helpers build JSON text and write it into a temporary folder;
 * LoadLevelFile then gives either a level or one error of the form "path: field: reason", which
 * the tables of broken cases compare piece by piece. LoadCatalogue works on the same folder,
 * gathers such errors for several files, and keeps its lists empty when there are any. In its
 * Index mode it leaves the level files unread until a level is asked for, so errors inside them
 * surface later.
 */
#include "game/content/level_loader.h"

#include <sys/stat.h>

#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/file_read.h"
#include "tests/support/temp_dir.h"

namespace {

using game::content::LoadCatalogue;
using game::content::LoadLevelFile;

// The stream is a temporary that closes at the end of the statement, so the text is on disk before
// the loader opens the file. Writing to an existing name replaces its content.
void Write(const std::filesystem::path& file, const std::string& text) {
    std::ofstream(file) << text;
}

// A valid one-snake level with `snakeFields` spliced into the snake and `levelFields` into the
// level, so each broken case below differs from a good file in one place only.
std::string Level(const std::string& snakeFields, const std::string& levelFields = "") {
    // Spliced fields must start with a comma, since they follow an existing member. The path has
    // three points, so its last index is 2, and it is 10 units long; the exit index and body
    // length cases rely on both numbers.
    return R"({"snakes": [{"path": {"points": [[0, 0], [0, 5], [0, 10]]})" + snakeFields + "}]" +
           levelFields + "}";
}

class LevelLoaderTest : public ::testing::Test {
  protected:
    // Calls with the default name overwrite the same l.json, which lets a table of cases run
    // through one file. The returned path is needed to check the start of an error.
    std::filesystem::path WriteLevel(const std::string& text, const std::string& name = "l.json") {
        const auto file = dir_.path() / name;
        Write(file, text);
        return file;
    }
    testing_support::TempDir dir_;
};

// The path is the one thing a snake must give, so everything checked here comes from defaults,
// including the spline type.
TEST_F(LevelLoaderTest, OmittedFieldsTakeTheRecordDefaults) {
    const auto load = LoadLevelFile(WriteLevel(Level("")));
    ASSERT_TRUE(load.level) << load.error;
    const auto& snake = load.level->snakes.at(0);
    EXPECT_EQ(snake.path.type, engine::SplineType::CatmullRom);
    ASSERT_EQ(snake.path.points.size(), 3u);
    EXPECT_EQ(snake.path.points[2], engine::Vec2(0.0f, 10.0f));
    EXPECT_EQ(snake.color, engine::Vec4(1.0f));
    EXPECT_EQ(snake.length, 0);
    EXPECT_EQ(snake.priority, 0);
    EXPECT_EQ(snake.minIndexForExit, 0);
    EXPECT_FALSE(snake.canTangle);
    EXPECT_TRUE(load.level->traps.empty());
    EXPECT_TRUE(load.level->walls.empty());
    EXPECT_EQ(load.level->totalMoves, 0);
}

TEST_F(LevelLoaderTest, GivenFieldsAreRead) {
    const auto load = LoadLevelFile(WriteLevel(Level(
        R"(, "color": [0.5, 0.25, 1], "length": 7, "priority": -2, "minIndexForExit": 1,
            "canTangle": true)",
        R"(, "traps": [{"delay": 1.5, "route": [[-4, 2], [4, 2]]}],
            "walls": [{"center": [0, 9], "size": [6, 1]}], "totalMoves": 12)")));
    ASSERT_TRUE(load.level) << load.error;
    const auto& snake = load.level->snakes.at(0);
    // Three colour numbers are enough: the fourth component is filled in as 1.
    EXPECT_EQ(snake.color, engine::Vec4(0.5f, 0.25f, 1.0f, 1.0f));
    EXPECT_EQ(snake.length, 7);
    EXPECT_EQ(snake.priority, -2);
    // 1 is the highest exit index this path allows, as it must lie below the last point index 2.
    EXPECT_EQ(snake.minIndexForExit, 1);
    EXPECT_TRUE(snake.canTangle);
    ASSERT_EQ(load.level->traps.size(), 1u);
    EXPECT_FLOAT_EQ(load.level->traps[0].delay, 1.5f);
    EXPECT_EQ(load.level->traps[0].route[1], engine::Vec2(4.0f, 2.0f));
    ASSERT_EQ(load.level->walls.size(), 1u);
    EXPECT_EQ(load.level->walls[0].size, engine::Vec2(6.0f, 1.0f));
    EXPECT_EQ(load.level->totalMoves, 12);
}

// Shared by both tables of refusals. `what` is shown when a case fails and takes no part in the
// checks.
struct BrokenCase {
    const char* what;
    std::string text;
    const char* field;   // as the error names it
    const char* reason;  // part of the reason
};

TEST_F(LevelLoaderTest, BrokenFilesAreRefusedWithPathFieldAndReason) {
    // Apart from the cases about the document, the snake list or the path, the texts come from
    // Level(), so the spliced field is the sole cause of the refusal. A misspelt name counts as an
    // error too, rather than being ignored and leaving the default in force.
    const BrokenCase cases[] = {
        {"not JSON", R"({"snakes": [)", "(document)", "not valid JSON"},
        {"not an object", "[1, 2]", "(document)", "expected an object"},
        {"no snakes", R"({"totalMoves": 3})", "snakes", "is missing"},
        {"no snake in the list", R"({"snakes": []})", "snakes", "at least 1"},
        {"misspelt field", Level(R"(, "lenght": 4)"), "snakes[0].lenght", "unknown field"},
        {"no path", R"({"snakes": [{"length": 3}]})", "snakes[0].path", "is missing"},
        {"one point", R"({"snakes": [{"path": {"points": [[0, 0]]}}]})", "snakes[0].path.points",
         "at least 2"},
        {"bad point", R"({"snakes": [{"path": {"points": [[0, 0], [1]]}}]})",
         "snakes[0].path.points[1]", "[x, z]"},
        {"unknown path type",
         R"({"snakes": [{"path": {"type": "spiral", "points": [[0, 0], [1, 1]]}}]})",
         "snakes[0].path.type", "catmullrom"},
        {"length as text", Level(R"(, "length": "5")"), "snakes[0].length", "expected an integer"},
        {"negative length", Level(R"(, "length": -1)"), "snakes[0].length", "at least 0"},
        {"fractional priority", Level(R"(, "priority": 1.5)"), "snakes[0].priority",
         "expected an integer"},
        {"colour out of range", Level(R"(, "color": [1, 2, 0])"), "snakes[0].color[1]",
         "from 0 to 1"},
        {"exit index at the last point", Level(R"(, "minIndexForExit": 2)"),
         "snakes[0].minIndexForExit", "below the path's last point index 2"},
        {"tangle flag as number", Level(R"(, "canTangle": 1)"), "snakes[0].canTangle",
         "true or false"},
        {"trap without delay", Level("", R"(, "traps": [{"route": [[0, 0], [1, 0]]}])"),
         "traps[0].delay", "is missing"},
        {"trap that never waits",
         Level("", R"(, "traps": [{"delay": 0, "route": [[0, 0], [1, 0]]}])"), "traps[0].delay",
         "more than 0"},
        {"trap with one route point", Level("", R"(, "traps": [{"delay": 1, "route": [[0, 0]]}])"),
         "traps[0].route", "at least 2"},
        {"flat wall", Level("", R"(, "walls": [{"center": [0, 0], "size": [3, 0]}])"),
         "walls[0].size", "more than 0"},
        {"negative budget", Level("", R"(, "totalMoves": -1)"), "totalMoves", "at least 0"},
    };
    for (const auto& c : cases) {
        const auto file = WriteLevel(c.text);
        const auto load = LoadLevelFile(file);
        EXPECT_FALSE(load.level) << c.what;
        // rfind with position 0 tests for a prefix: the error must begin with the path and the
        // exact field. The colon after the field keeps "snakes" from matching an error about
        // "snakes[0].length".
        EXPECT_EQ(load.error.rfind(file.string() + ": " + c.field + ": ", 0), 0u)
            << c.what << ": " << load.error;
        EXPECT_NE(load.error.find(c.reason), std::string::npos) << c.what << ": " << load.error;
    }
}

// `count` copies of `item`, comma-separated.
std::string Repeat(const std::string& item, int count) {
    std::string out;
    for (int i = 0; i < count; ++i) {
        // The separator goes before each item but the first, so three copies of x give "x, x, x".
        // A trailing comma would make the text invalid JSON and hide the limit under test.
        out += (i ? ", " : "") + item;
    }
    return out;
}

// The snake object that Level() wraps, with the same 10 unit path, for tests that need a list of
// many. Its fields start with a comma as well.
std::string Snake(const std::string& fields = "") {
    return R"({"path": {"points": [[0, 0], [0, 5], [0, 10]]})" + fields + "}";
}

// Where a limit is a count or a length, a case sits one past it: 257 snakes, 33 traps, 65 walls,
// length 25. Values far outside follow, to show that they are caught before a conversion to int or
// float can change them.
TEST_F(LevelLoaderTest, ValuesBeyondTheDocumentedLimitsAreRefusedWithTheLimit) {
    const std::string trap = R"({"delay": 1, "route": [[0, 0], [1, 0]]})";
    const std::string wall = R"({"center": [0, 0], "size": [1, 1]})";
    // The reason tells which check fired. 2147483647 still fits an int and meets the limit of 24,
    // while 2147483648 does not and is "too large"; 1e400 exceeds even a double, so the parser
    // refuses the document. The two body lengths differ by 0.8 units per unit of length: 3.2 at
    // length 0, and 3.2 + 9 * 0.8 = 10.4 at length 9, just over the 10 unit path. Length 25 would
    // not fit that path either, yet the error names the length.
    const BrokenCase cases[] = {
        {"number beyond double range", Level(R"(, "priority": 1e400)"), "(document)",
         "not valid JSON"},
        {"length past the baked data", Level(R"(, "length": 25)"), "snakes[0].length",
         "at most 24, is 25"},
        {"huge length", Level(R"(, "length": 100000)"), "snakes[0].length", "at most 24"},
        {"largest int length", Level(R"(, "length": 2147483647)"), "snakes[0].length",
         "at most 24"},
        {"length past int", Level(R"(, "length": 2147483648)"), "snakes[0].length", "too large"},
        {"priority whose drawing order overflows", Level(R"(, "priority": 214748365)"),
         "snakes[0].priority", "at most 1000000"},
        {"lowest int priority", Level(R"(, "priority": -2147483648)"), "snakes[0].priority",
         "at least -1000000"},
        {"too many snakes", R"({"snakes": [)" + Repeat(Snake(), 257) + "]}", "snakes",
         "257 entries, more than the limit of 256"},
        {"too many traps", Level("", R"(, "traps": [)" + Repeat(trap, 33) + "]"), "traps",
         "limit of 32"},
        {"too many walls", Level("", R"(, "walls": [)" + Repeat(wall, 65) + "]"), "walls",
         "limit of 64"},
        {"too many path points",
         R"({"snakes": [{"path": {"points": [)" + Repeat("[0, 0]", 256) + R"(, [0, 9]]}}]})",
         "snakes[0].path.points", "257 entries, more than the limit of 256"},
        {"coordinate off the board", R"({"snakes": [{"path": {"points": [[0, 0], [0, 1e300]]}}]})",
         "snakes[0].path.points[1]", "outside the board range of -100 to 100"},
        {"coordinate just off the board",
         R"({"snakes": [{"path": {"points": [[-100.5, 0], [0, 9]]}}]})", "snakes[0].path.points[0]",
         "outside the board range"},
        {"trap route off the board",
         Level("", R"(, "traps": [{"delay": 1, "route": [[0, 0], [1e39, 0]]}])"),
         "traps[0].route[1]", "outside the board range"},
        {"trap delay beyond float",
         Level("", R"(, "traps": [{"delay": 1e39, "route": [[0, 0], [1, 0]]}])"), "traps[0].delay",
         "beyond the range of a 32-bit float"},
        {"trap delay of hours",
         Level("", R"(, "traps": [{"delay": 4000, "route": [[0, 0], [1, 0]]}])"), "traps[0].delay",
         "at most 3600 seconds"},
        {"negative trap delay",
         Level("", R"(, "traps": [{"delay": -1, "route": [[0, 0], [1, 0]]}])"), "traps[0].delay",
         "more than 0"},
        {"wall centre off the board",
         Level("", R"(, "walls": [{"center": [0, 500], "size": [1, 1]}])"), "walls[0].center",
         "outside the board range"},
        {"endless wall", Level("", R"(, "walls": [{"center": [0, 0], "size": [1e30, 1]}])"),
         "walls[0].size", "outside the board range of -200 to 200"},
        {"endless budget", Level("", R"(, "totalMoves": 1000000)"), "totalMoves", "at most 100000"},
        {"path shorter than the body", Level(R"(, "length": 9)"), "snakes[0].path",
         "is 10 units long, shorter than the body of a snake of length 9 (10.4 units)"},
        {"short path of a short snake", R"({"snakes": [{"path": {"points": [[0, 0], [0, 3]]}}]})",
         "snakes[0].path", "shorter than the body of a snake of length 0 (3.2 units)"},
    };
    for (const auto& c : cases) {
        const auto file = WriteLevel(c.text);
        const auto load = LoadLevelFile(file);
        EXPECT_FALSE(load.level) << c.what;
        EXPECT_EQ(load.error.rfind(file.string() + ": " + c.field + ": ", 0), 0u)
            << c.what << ": " << load.error;
        EXPECT_NE(load.error.find(c.reason), std::string::npos) << c.what << ": " << load.error;
    }
}

// The counterpart of the refusals above: a limit that were off by one would refuse this file. It
// uses the largest and smallest values together, so a failure names the first field that was
// refused.
TEST_F(LevelLoaderTest, ValuesAtTheLimitsLoad) {
    // This path is 200 units long, ample for the body at length 24, which needs 3.2 + 24 * 0.8 =
    // 22.4 units. With the 255 copies below it makes 256 snakes.
    const std::string longest = R"({"path": {"points": [[-100, -100], [-100, 100]]}, "length": 24,
                                     "priority": -1000000})";
    const auto load = LoadLevelFile(WriteLevel(
        R"({"snakes": [)" + longest + ", " + Repeat(Snake(R"(, "priority": 1000000)"), 255) +
        R"(], "traps": [{"delay": 3600, "route": [[100, 100], [-100, 100]]}],
             "walls": [{"center": [100, -100], "size": [200, 200]}], "totalMoves": 100000})"));
    ASSERT_TRUE(load.level) << load.error;
    EXPECT_EQ(load.level->snakes.size(), 256u);
    EXPECT_EQ(load.level->snakes[0].length, 24);
}

// The kind and size of a file must be settled before its content is read, since two of these
// entries would hang or run on without end.
TEST_F(LevelLoaderTest, OnlyRegularFilesUnderTheSizeCapAreRead) {
    const auto fifo = dir_.path() / "fifo.json";
    // Opening a FIFO for reading normally waits for a writer, and none comes here, so a loader
    // that just opened it would stall the test.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const auto zero = dir_.path() / "zero.json";
    // The device is reached through a symlink, so the check has to judge the link's target.
    // /dev/zero has no end, and reading until end of file would not finish.
    std::filesystem::create_symlink("/dev/zero", zero);
    const auto big = dir_.path() / "big.json";
    {
        std::ofstream out(big);
        // The padding alone is as long as the cap, so the JSON around it pushes the file over. The
        // inner scope closes the stream and writes out its buffer before the loader looks at the
        // size.
        out << R"({"snakes": [], "pad": ")" << std::string(engine::kContentFileCap, ' ') << "\"}";
    }
    const auto folder = dir_.path() / "folder.json";
    std::filesystem::create_directory(folder);
    const struct {
        std::filesystem::path file;
        const char* reason;
    } cases[] = {
        {fifo, "is not a regular file"},
        {zero, "is not a regular file"},
        {big, "is larger than the limit of 4 MB"},
        {folder, "is a folder, not a file"},
    };
    for (const auto& c : cases) {
        const auto load = LoadLevelFile(c.file);
        EXPECT_FALSE(load.level);
        // Compared whole, not by part: the field is "(document)" because the refusal comes before
        // any JSON is parsed. That is why the empty snake list in big.json is not what gets
        // reported.
        EXPECT_EQ(load.error, c.file.string() + ": (document): " + c.reason);
    }
}

TEST_F(LevelLoaderTest, MissingFileIsRefusedWithItsPath) {
    const auto load = LoadLevelFile(dir_.path() / "nowhere.json");
    EXPECT_FALSE(load.level);
    EXPECT_NE(load.error.find("nowhere.json: (document): cannot be opened"), std::string::npos);
}

// For checks that do not fix the number of errors. An empty list gives false, so a catalogue that
// loads without complaint fails the test.
bool AnyContains(const std::vector<std::string>& lines, const std::string& text) {
    for (const auto& line : lines) {
        if (line.find(text) != std::string::npos) {
            return true;
        }
    }
    return false;
}

// Builds on the level fixture so that WriteLevel and the catalogue share one folder, which is
// where LoadCatalogue looks up the names it lists.
class CatalogueTest : public LevelLoaderTest {
  protected:
    void WriteCatalogue(const std::string& text) { Write(dir_.path() / "catalogue.json", text); }
};

TEST_F(CatalogueTest, ListsAreReadInPlayOrder) {
    WriteLevel(Level(R"(, "length": 1)"), "a.json");
    WriteLevel(Level(R"(, "length": 2)"), "b.json");
    WriteLevel(Level("", R"(, "totalMoves": 9)"), "boss.json");
    // The lengths 1 and 2 mark which file a level came from. b.json comes first and twice, so
    // neither sorting the names nor dropping repeats would give the expected 2, 1, 2.
    WriteCatalogue(R"({"levels": ["b.json", "a.json", "b.json"], "bossLevels": ["boss.json"]})");
    const auto load = LoadCatalogue(dir_.path());
    ASSERT_TRUE(load.ok()) << load.errors.front();
    ASSERT_EQ(load.catalogue.levels.size(), 3u);
    EXPECT_EQ(load.catalogue.levels[0].snakes[0].length, 2);
    EXPECT_EQ(load.catalogue.levels[1].snakes[0].length, 1);
    EXPECT_EQ(load.catalogue.levels[2].snakes[0].length, 2);
    ASSERT_EQ(load.catalogue.bossLevels.size(), 1u);
    EXPECT_EQ(load.catalogue.bossLevels[0].totalMoves, 9);
    EXPECT_TRUE(load.catalogue.playable());
}

TEST_F(CatalogueTest, AnEmptyListIsRefusedBecauseLevelStartCannotPlayIt) {
    WriteLevel(Level(""), "a.json");
    // Each round empties one list and keeps the other good, so exactly one error is expected, and
    // one playable list is not enough to make the catalogue playable.
    for (const char* list : {"levels", "bossLevels"}) {
        const std::string other = std::string(list) == "levels" ? "bossLevels" : "levels";
        WriteCatalogue(std::string(R"({")") + list + R"(": [], ")" + other + R"(": ["a.json"]})");
        const auto load = LoadCatalogue(dir_.path());
        ASSERT_EQ(load.errors.size(), 1u) << list;
        EXPECT_NE(
            load.errors[0].find(std::string("catalogue.json: ") + list + ": the list is empty"),
            std::string::npos)
            << load.errors[0];
        EXPECT_FALSE(load.catalogue.playable());
    }
}

TEST_F(CatalogueTest, OneBrokenFileRefusesTheWholeCatalogueAndIsNamed) {
    WriteLevel(Level(""), "good.json");
    WriteLevel(Level(R"(, "length": -3)"), "bad.json");
    WriteCatalogue(
        R"({"levels": ["good.json", "bad.json", "gone.json"], "bossLevels": ["good.json"]})");
    const auto load = LoadCatalogue(dir_.path());
    // Both bad entries are reported in list order, so reading goes on after the first failure and
    // an author sees every broken file at once.
    ASSERT_EQ(load.errors.size(), 2u);
    EXPECT_NE(load.errors[0].find("bad.json: snakes[0].length: must be at least 0"),
              std::string::npos)
        << load.errors[0];
    EXPECT_NE(load.errors[1].find("gone.json: (document): cannot be opened"), std::string::npos)
        << load.errors[1];
    // Dropping only the broken file would shift every later level number.
    EXPECT_TRUE(load.catalogue.levels.empty());
    // The boss list goes too, although its one file is good.
    EXPECT_TRUE(load.catalogue.bossLevels.empty());
}

TEST_F(CatalogueTest, TheIndexAloneReadsALevelsFileOnlyWhenItIsAskedFor) {
    WriteLevel(Level(R"(, "length": 1)"), "a.json");
    WriteLevel(Level(R"(, "length": -3)"), "bad.json");
    WriteLevel(Level("", R"(, "totalMoves": 9)"), "boss.json");
    WriteCatalogue(R"({"levels": ["a.json", "bad.json"], "bossLevels": ["boss.json"]})");
    const auto load = LoadCatalogue(dir_.path(), game::content::CatalogueRead::Index);
    // The load succeeds although bad.json holds a negative length: at this point no level file has
    // been read, as the count of 0 below confirms.
    ASSERT_TRUE(load.ok()) << load.errors.front();
    ASSERT_EQ(load.catalogue.levels.size(), 2u);
    EXPECT_EQ(load.catalogue.levels.readCount(), 0u);
    EXPECT_EQ(load.catalogue.levels.file(1), dir_.path() / "bad.json");
    // Read once and kept.
    const auto first = load.catalogue.levels.Read(0);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->snakes[0].length, 1);
    // Compares pointers, so the second call must return the very same level and not an equal copy;
    // the read count stays at 1.
    EXPECT_EQ(load.catalogue.levels.Read(0), first);
    EXPECT_EQ(load.catalogue.levels.readCount(), 1u);
    // The broken one is refused when it comes up, named as ever, and reads as an empty level.
    EXPECT_EQ(load.catalogue.levels.Read(1), nullptr);
    EXPECT_NE(load.catalogue.levels.error(1).find("bad.json: snakes[0].length: must be at least 0"),
              std::string::npos)
        << load.catalogue.levels.error(1);
    // Indexing differs from Read: where Read gives null, this gives a level without snakes that
    // still carries its file's path.
    EXPECT_TRUE(load.catalogue.levels[1].snakes.empty());
    EXPECT_EQ(load.catalogue.levels[1].file, dir_.path() / "bad.json");
    // Nothing read the boss level before this, so indexing alone must fetch it from disk.
    EXPECT_EQ(load.catalogue.bossLevels[0].totalMoves, 9);
}

// Even without reading the levels, Index mode checks that each entry names an existing file, and a
// folder of that name does not count. The error is put on the catalogue's entry, levels[1], not on
// the level file.
TEST_F(CatalogueTest, TheIndexAloneStillRefusesAListNamingNoFile) {
    WriteLevel(Level(""), "a.json");
    std::filesystem::create_directory(dir_.path() / "folder.json");
    WriteCatalogue(
        R"({"levels": ["a.json", "gone.json", "folder.json"], "bossLevels": ["a.json"]})");
    const auto load = LoadCatalogue(dir_.path(), game::content::CatalogueRead::Index);
    ASSERT_EQ(load.errors.size(), 2u);
    EXPECT_NE(load.errors[0].find("catalogue.json: levels[1]: names"), std::string::npos)
        << load.errors[0];
    EXPECT_NE(load.errors[1].find("folder.json, which is not a file there"), std::string::npos)
        << load.errors[1];
    EXPECT_TRUE(load.catalogue.levels.empty());
}

TEST_F(CatalogueTest, EntriesMustNameFilesInsideTheFolder) {
    WriteLevel(Level(""), "a.json");
    // These are raw JSON tokens with their own quotes, so 3 arrives as a number. The two paths are
    // refused for their form: the error asks for a level file's name and does not say that a file
    // cannot be opened.
    for (const char* entry : {"\"../a.json\"", "\"/etc/hostname\"", "3", "\"\""}) {
        WriteCatalogue(std::string(R"({"levels": [)") + entry + R"(], "bossLevels": ["a.json"]})");
        const auto load = LoadCatalogue(dir_.path());
        ASSERT_EQ(load.errors.size(), 1u) << entry;
        EXPECT_NE(
            load.errors[0].find("catalogue.json: levels[0]: expected the name of a level file"),
            std::string::npos)
            << load.errors[0];
    }
}

TEST_F(CatalogueTest, MissingOrMalformedCatalogueIsRefused) {
    // Has to run before the first WriteCatalogue, while the folder holds no catalogue.json.
    EXPECT_TRUE(AnyContains(LoadCatalogue(dir_.path()).errors,
                            "catalogue.json: (document): cannot be opened"));
    WriteLevel(Level(""), "a.json");
    // Leaving a list out is reported as missing, a different error from the one for a list that is
    // present but empty.
    WriteCatalogue(R"({"levels": ["a.json"]})");
    EXPECT_TRUE(
        AnyContains(LoadCatalogue(dir_.path()).errors, "catalogue.json: bossLevels: is missing"));
    WriteCatalogue(R"({"levels": ["a.json"], "bossLevels": ["a.json"], "extra": 1})");
    EXPECT_TRUE(
        AnyContains(LoadCatalogue(dir_.path()).errors, "catalogue.json: extra: unknown field"));
}

}  // namespace
