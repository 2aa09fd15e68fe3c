#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

#include "game/content/level_content.h"
#include "game/editor/level_edit.h"
#include "game/editor/level_verdict.h"

namespace game {

// One designer's session with one level file: the level and its history, what is selected, the
// tool in hand, the last thing said, and the verdict on the level as it stands. It outlives the
// editor scene, so a play of the level and the way back find everything as it was.
class EditorSession {
  public:
    enum class Tool { Snakes, Traps, Walls };

    // Opens `file` when it exists (as the editor opens files: a snake that does not fit its
    // path is kept), else starts a new level that Save writes there. A file that exists but
    // cannot be read is left alone: Save then writes a new file beside it.
    explicit EditorSession(std::filesystem::path file);
    // Changes never saved are written beside the file as NAME.unsaved.json.
    ~EditorSession();
    EditorSession(const EditorSession&) = delete;
    EditorSession& operator=(const EditorSession&) = delete;

    editor::LevelEdit& edit() { return edit_; }
    const editor::LevelEdit& edit() const { return edit_; }
    const content::LevelRecord& level() const { return edit_.level(); }
    // Recomputed when the level has changed since the last look.
    const editor::LevelVerdict& verdict();

    const std::filesystem::path& file() const { return file_; }
    bool unsaved() const { return edit_.revision() != savedRevision_; }
    bool Save();

    // Takes the outcome of an edit: selects what it added, says why it was refused.
    void Took(const editor::EditResult& result);
    // Undo and redo, keeping the selection on something that still exists.
    void Undo();
    void Redo();
    // Deletes the selection (a point, or a whole snake, trap or wall).
    void DeleteSelection();

    editor::Part selection = editor::Part::Level();
    Tool tool = Tool::Snakes;
    std::string status;
    void Select(editor::Part part);
    // Bumped by every change of the selection, so a view knows when to draw it again.
    std::uint64_t selectionChanges() const { return selectionChanges_; }

    // The record a play started from, so the way back can say whether the board is unchanged.
    content::LevelRecord playedFrom;
    bool playing = false;

  private:
    void KeepSelectionValid();

    std::filesystem::path file_;
    editor::LevelEdit edit_;
    std::uint64_t savedRevision_ = 0;
    editor::LevelVerdict verdict_;
    std::uint64_t judgedRevision_ = ~std::uint64_t{0};
    std::uint64_t selectionChanges_ = 0;
};

}  // namespace game
