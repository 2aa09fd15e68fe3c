// Every shipped level goes into the editor and out through Save as the same record, and the
// saved files make a catalogue the game loads.

#include <gtest/gtest.h>

#include "game/content/level_loader.h"
#include "game/content/level_writer.h"
#include "game/editor/level_edit.h"
#include "game/editor/level_file.h"
#include "game/editor/level_verdict.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using game::content::LevelRecord;

// One short snake on a path that fits it.
LevelRecord OneSnake() {
    // The path is 8 units long. A body of length 2 takes 4.8 of them, while one of length 9 would
    // need 10.4, which the refusal test below relies on.
    LevelRecord level;
    game::content::SnakeRecord snake;
    snake.path.points = {{0, 0}, {0, 4}, {0, 8}};
    snake.length = 2;
    level.snakes = {snake};
    return level;
}

TEST(EditorRoundTrip, EveryShippedLevelSavesAsTheSameRecord) {
    const auto shipped =
        game::content::LoadCatalogue(testing_support::SourceDir() / "content/levels");
    ASSERT_TRUE(shipped.ok()) << shipped.errors.front();
    const testing_support::TempDir dir;
    std::vector<std::string> levels;
    std::vector<std::string> bosses;
    // Pass 0 takes the normal levels and pass 1 the bosses. The names are collected in two lists
    // because the catalogue file written at the end keeps them apart.
    for (int boss = 0; boss <= 1; ++boss) {
        const auto& list = boss ? shipped.catalogue.bossLevels : shipped.catalogue.levels;
        for (const LevelRecord& original : list) {
            const std::string name = original.file.filename().string();
            SCOPED_TRACE(name);
            // Nothing is edited, so a difference after saving can only come from the editor's own
            // copy, the writer or the loader.
            const game::editor::LevelEdit edit(original);
            std::string error;
            ASSERT_TRUE(game::editor::SaveLevel(edit.level(), dir.path() / name, error)) << error;
            const auto saved = game::content::LoadLevelFile(dir.path() / name);
            ASSERT_TRUE(saved.level) << saved.error;
            // The record remembers the file it was read from, and that is compared too, so the
            // expected record takes the new path.
            LevelRecord expected = original;
            expected.file = dir.path() / name;
            EXPECT_EQ(*saved.level, expected);
            (boss ? bosses : levels).push_back(name);
        }
    }
    // The level files alone are not enough for LoadCatalogue: it needs the list of names, in the
    // same directory as the files it names.
    std::string error;
    ASSERT_TRUE(game::content::WriteTextFile(dir.path() / game::content::kCatalogueFile,
                                             game::content::CatalogueFileText(levels, bosses),
                                             error));
    const auto catalogue = game::content::LoadCatalogue(dir.path());
    EXPECT_TRUE(catalogue.ok());
    // Counting is enough here, since each record was compared with its original in the loop.
    EXPECT_EQ(catalogue.catalogue.levels.size(), shipped.catalogue.levels.size());
    EXPECT_EQ(catalogue.catalogue.bossLevels.size(), shipped.catalogue.bossLevels.size());
}

TEST(EditorRoundTrip, ABoardAndItsOutlineSaveAndOpenAsEdited) {
    const testing_support::TempDir dir;
    game::editor::LevelEdit edit(OneSnake());
    // Values such as -0.6 and 11.6 have no exact binary form, so this also checks that the numbers
    // written as text read back equal.
    ASSERT_TRUE(edit.Set(game::editor::Part::Level(), game::editor::Field::Board,
                         game::content::BoardRecord{{0.5f, -0.6f}, {11.6f, 14.8f}}));
    ASSERT_TRUE(edit.ReplaceWalls({{{-4, 5}, {3, 2.5f}}, {{4, -6}, {3, 2.5f}}}));
    const fs::path file = dir.path() / "shaped.json";
    std::string error;
    ASSERT_TRUE(game::editor::SaveLevel(edit.level(), file, error)) << error;
    const auto opened = game::editor::OpenLevel(file);
    ASSERT_TRUE(opened.level) << opened.error;
    LevelRecord expected = edit.level();
    expected.file = file;
    EXPECT_EQ(*opened.level, expected);
    // The expected record comes from the edit itself, so it would match even if Set had stored a
    // wrong centre. Comparing with the literal rules that out.
    EXPECT_EQ(opened.level->board.center, (engine::Vec2{0.5f, -0.6f}));
}

TEST(EditorSave, RefusesWhatTheLoaderWouldAndKeepsTheOldFile) {
    const testing_support::TempDir dir;
    LevelRecord level = OneSnake();
    const fs::path file = dir.path() / "mine.json";
    std::string error;
    ASSERT_TRUE(game::editor::SaveLevel(level, file, error)) << error;
    // Read back before the refused save, so that the file can be compared with what it held then.
    const auto before = game::content::LoadLevelFile(file);
    ASSERT_TRUE(before.level);

    // Length 9 needs 10.4 units of body on the 8-unit path, so the loader would refuse this
    // record.
    level.snakes[0].length = 9;
    EXPECT_FALSE(game::editor::SaveLevel(level, file, error));
    EXPECT_NE(error.find("shorter than the body"), std::string::npos) << error;
    const auto after = game::content::LoadLevelFile(file);
    ASSERT_TRUE(after.level) << after.error;
    EXPECT_EQ(*after.level, *before.level);
    // A refused save must not leave its working file beside the level either.
    EXPECT_FALSE(fs::exists(dir.path() / "mine.json.saving"));
}

TEST(EditorOpen, KeepsASnakeTheGameWouldRefuseSoItCanBeMended) {
    const testing_support::TempDir dir;
    const fs::path file = dir.path() / "short.json";
    std::string error;
    ASSERT_TRUE(game::content::WriteTextFile(
        file,
        R"({"snakes": [{"path": {"points": [[0, 0], [0, 2]]}, "length": 5, "canTangle": true}]})",
        error));
    // The path is 2 units long, too short even for a body of length 2. The loader has to refuse it
    // first, or opening it in the editor would prove nothing.
    EXPECT_FALSE(game::content::LoadLevelFile(file).level);
    const auto opened = game::editor::OpenLevel(file);
    ASSERT_TRUE(opened.level) << opened.error;
    // The snake is kept as it was written, and the verdict is what tells the designer that it does
    // not fit.
    EXPECT_EQ(game::editor::JudgeLevel(*opened.level).misfits.size(), 1u);
}

}  // namespace
