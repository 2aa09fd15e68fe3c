/*
 * Holds one level under edit together with its file, selection, status and verdict. Revision
 * numbers tie these together: comparing the edit's revision with the one last saved or last judged
 * tells whether work is unsaved or the verdict is stale. Undo, redo and deletion pass through here
 * so that the selection moves off parts that are gone. Changes left unsaved at destruction go to a
 * file beside the original.
 */
#include "game/level_editor/editor_session.h"

#include <system_error>
#include <utility>

#include "engine/core/log.h"
#include "game/content/level_writer.h"
#include "game/editor/level_file.h"
#include "game/editor/part_picking.h"

namespace game {
namespace {

// `file` with `tag` before its extension: level.json, "-new" -> level-new.json.
std::filesystem::path Beside(const std::filesystem::path& file, const std::string& tag) {
    std::filesystem::path out = file;
    out.replace_filename(file.stem().string() + tag + file.extension().string());
    return out;
}

// A file name beside `file` that nothing holds yet.
std::filesystem::path FreeNameBeside(const std::filesystem::path& file) {
    std::error_code ec;
    for (int n = 1;; ++n) {
        // Tries level-new.json, then level-new2.json, level-new3.json and so on.
        const std::filesystem::path candidate =
            Beside(file, n == 1 ? "-new" : "-new" + std::to_string(n));
        if (!std::filesystem::exists(candidate, ec)) {
            return candidate;
        }
    }
}

// Both parameters are also results: status always receives a message, and file is redirected when
// the existing one cannot be read.
editor::LevelEdit Open(std::filesystem::path& file, std::string& status) {
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) {
        status = "New level; Save writes " + file.string();
        return editor::LevelEdit{};
    }
    content::LevelLoad load = editor::OpenLevel(file);
    if (!load.level) {
        // A file that could not be read is never saved over: it may be someone's work that
        // only this editor cannot read.
        const std::filesystem::path unread = file;
        // This changes the session's own path, so Save and the unsaved copy both follow the new
        // name.
        file = FreeNameBeside(unread);
        status =
            "Could not open: " + load.error + ". It stays as it is; Save writes " + file.string();
        return editor::LevelEdit{};
    }
    status = "Opened " + file.filename().string();
    return editor::LevelEdit(std::move(*load.level));
}

}  // namespace

// Members are initialised in declaration order, so status and file_ already exist when Open writes
// to them. Declaring edit_ ahead of either would break this.
EditorSession::EditorSession(std::filesystem::path file)
    : file_(std::move(file)), edit_(Open(file_, status)) {
    // The level as opened counts as saved, including a new empty one.
    savedRevision_ = edit_.revision();
}

EditorSession::~EditorSession() {
    // A level without snakes is not kept, even if it has traps or walls.
    if (!unsaved() || edit_.level().snakes.empty()) {
        return;
    }
    // Closing the window is no reason to lose an afternoon's work: it is kept beside the file,
    // whether or not it is a level the game would read yet.
    const std::filesystem::path kept = Beside(file_, ".unsaved");
    std::string error;
    if (content::WriteTextFile(kept, content::LevelFileText(edit_.level()), error)) {
        engine::Log::Warning("editor: unsaved changes kept in " + kept.string());
    } else {
        engine::Log::Error("editor: unsaved changes lost: " + error);
    }
}

// judgedRevision_ starts at the largest 64-bit value, so the first call judges a freshly opened
// level. The returned reference is to the member, which a later call may overwrite after an edit.
const editor::LevelVerdict& EditorSession::verdict() {
    if (judgedRevision_ != edit_.revision()) {
        verdict_ = editor::JudgeLevel(edit_.level());
        judgedRevision_ = edit_.revision();
    }
    return verdict_;
}

bool EditorSession::Save() {
    std::string error;
    // On failure savedRevision_ stays put, so the level still counts as unsaved and the destructor
    // will still keep it.
    if (!editor::SaveLevel(edit_.level(), file_, error)) {
        status = error;
        return false;
    }
    savedRevision_ = edit_.revision();
    status = "Saved " + file_.filename().string();
    return true;
}

void EditorSession::Select(editor::Part part) {
    // Selecting the same part again does not bump the counter, so views are not told to redraw for
    // nothing.
    if (!(part == selection)) {
        selection = part;
        ++selectionChanges_;
    }
}

void EditorSession::Took(const editor::EditResult& result) {
    if (!result) {
        status = result.refusal;
        return;
    }
    status.clear();
    // The Level kind means the edit added nothing to select, so the selection stays.
    if (result.added.kind != editor::Part::Kind::Level) {
        Select(result.added);
    }
}

void EditorSession::KeepSelectionValid() {
    if (edit_.Exists(selection)) {
        return;
    }
    const editor::Part owner = editor::Owner(selection);
    // Undoing the addition of a selected point falls back to its snake; undoing the snake itself
    // falls back to the level.
    Select(edit_.Exists(owner) ? owner : editor::Part::Level());
}

void EditorSession::Undo() {
    status = edit_.Undo() ? "" : "Nothing to undo";
    KeepSelectionValid();
}

void EditorSession::Redo() {
    status = edit_.Redo() ? "" : "Nothing to redo";
    KeepSelectionValid();
}

void EditorSession::DeleteSelection() {
    if (selection.kind == editor::Part::Kind::Level) {
        status = "Select something to delete";
        return;
    }
    // Taken before the deletion, while the selection still names the part being removed.
    const editor::Part owner = editor::Owner(selection);
    const editor::EditResult result = edit_.Delete(selection);
    Took(result);
    if (result) {
        // Deleting a point leaves its snake or trap selected, so repeated deletes work on the same
        // owner; deleting a whole part leaves nothing selected.
        Select(selection == owner ? editor::Part::Level() : owner);
    }
}

}  // namespace game
