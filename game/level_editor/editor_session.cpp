#include "game/level_editor/editor_session.h"

#include <system_error>
#include <utility>

#include "game/editor/level_file.h"
#include "game/editor/part_picking.h"

namespace game {
namespace {

editor::LevelEdit Open(const std::filesystem::path& file, std::string& status) {
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) {
        status = "New level; Save writes " + file.string();
        return editor::LevelEdit{};
    }
    content::LevelLoad load = editor::OpenLevel(file);
    if (!load.level) {
        // Nothing is lost: the file stays as it is until the designer saves over it.
        status = "Could not open: " + load.error;
        return editor::LevelEdit{};
    }
    status = "Opened " + file.string();
    return editor::LevelEdit(std::move(*load.level));
}

}  // namespace

EditorSession::EditorSession(std::filesystem::path file)
    : file_(std::move(file)), edit_(Open(file_, status)) {
    savedRevision_ = edit_.revision();
}

const editor::LevelVerdict& EditorSession::verdict() {
    if (judgedRevision_ != edit_.revision()) {
        verdict_ = editor::JudgeLevel(edit_.level());
        judgedRevision_ = edit_.revision();
    }
    return verdict_;
}

bool EditorSession::Save() {
    std::string error;
    if (!editor::SaveLevel(edit_.level(), file_, error)) {
        status = error;
        return false;
    }
    savedRevision_ = edit_.revision();
    status = "Saved " + file_.string();
    return true;
}

void EditorSession::Select(editor::Part part) {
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
    if (result.added.kind != editor::Part::Kind::Level) {
        Select(result.added);
    }
}

void EditorSession::KeepSelectionValid() {
    if (edit_.Exists(selection)) {
        return;
    }
    const editor::Part owner = editor::Owner(selection);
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
    const editor::Part owner = editor::Owner(selection);
    const editor::EditResult result = edit_.Delete(selection);
    Took(result);
    if (result) {
        Select(selection == owner ? editor::Part::Level() : owner);
    }
}

}  // namespace game
