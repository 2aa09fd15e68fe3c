#include "engine/core/tool_panel.h"

#include <algorithm>

namespace engine {

void ToolPanel::BeginDisabled(bool disabled) {
    disabled_.push_back(disabled);
    disabledDepth_ += disabled ? 1 : 0;
    OnBeginDisabled(disabled);
}

void ToolPanel::EndDisabled() {
    if (disabled_.empty()) {
        return;
    }
    disabledDepth_ -= disabled_.back() ? 1 : 0;
    disabled_.pop_back();
    OnEndDisabled();
}

int ToolPanels::Add(std::string title, Draw draw) {
    const int id = nextId_++;
    entries_.push_back({id, std::move(title), std::move(draw)});
    return id;
}

void ToolPanels::Remove(int id) {
    std::erase_if(entries_, [id](const Entry& e) { return e.id == id; });
}

void ToolPanels::Run(ToolPanel& surface) {
    // A copy, so a panel that opens or closes panels does not pull the list from under this loop.
    const std::vector<Entry> entries = entries_;
    for (const Entry& entry : entries) {
        if (surface.BeginWindow(entry.title)) {
            entry.draw(surface);
        }
        surface.EndWindow();
    }
}

}  // namespace engine
