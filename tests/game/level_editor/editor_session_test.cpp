// A designer's session never loses work: a file it cannot read is not saved over, and changes
// left unsaved when the editor closes are kept beside the file.

#include "game/level_editor/editor_session.h"

#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "game/content/level_loader.h"
#include "game/content/level_writer.h"
#include "game/editor/level_file.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using game::EditorSession;
using game::editor::Part;

std::string Read(const fs::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(EditorSession, AFileItCannotReadIsNeverSavedOver) {
    const testing_support::TempDir dir;
    const fs::path file = dir.path() / "level.json";
    std::string error;
    ASSERT_TRUE(game::content::WriteTextFile(file, "{\"snakes\": [ broken", error));
    {
        EditorSession session(file);
        EXPECT_NE(session.status.find("Could not open"), std::string::npos) << session.status;
        EXPECT_EQ(session.file(), dir.path() / "level-new.json");
        ASSERT_TRUE(session.edit().Add(Part::Snake(0), {0, 0}));
        ASSERT_TRUE(session.Save()) << session.status;
    }
    EXPECT_EQ(Read(file), "{\"snakes\": [ broken");
    EXPECT_TRUE(game::content::LoadLevelFile(dir.path() / "level-new.json").level);
    // The next new name does not take the one before either.
    EditorSession again(file);
    EXPECT_EQ(again.file(), dir.path() / "level-new2.json");
}

TEST(EditorSession, ChangesLeftUnsavedAreKeptBesideTheFile) {
    const testing_support::TempDir dir;
    const fs::path file = dir.path() / "mine.json";
    {
        EditorSession session(file);
        ASSERT_TRUE(session.edit().Add(Part::Snake(0), {1, 1}));
        ASSERT_TRUE(session.edit().Set(Part::Snake(0), game::editor::Field::Length, 20));
    }
    EXPECT_FALSE(fs::exists(file));
    const auto kept = game::editor::OpenLevel(dir.path() / "mine.unsaved.json");
    ASSERT_TRUE(kept.level) << kept.error;
    EXPECT_EQ(kept.level->snakes.at(0).length, 20);
    // Saved work leaves nothing behind.
    fs::remove(dir.path() / "mine.unsaved.json");
    {
        EditorSession session(file);
        ASSERT_TRUE(session.edit().Add(Part::Snake(0), {1, 1}));
        ASSERT_TRUE(session.Save()) << session.status;
    }
    EXPECT_FALSE(fs::exists(dir.path() / "mine.unsaved.json"));
}

}  // namespace
