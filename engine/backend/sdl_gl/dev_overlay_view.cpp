/*
 * Draws the developer window afresh each ImGui frame from the engine's current state. Draw goes
 * through the built-in sections, then those registered with DevOverlay, then the log, and does the
 * work of a section only while its header is open. Label and value pairs go through Rows, which
 * lays them out as a two-column table.
 */
#include "engine/backend/sdl_gl/dev_overlay_view.h"

#include <imgui.h>

#include <cstdio>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/platform/preferences.h"

namespace engine {
namespace {

constexpr std::size_t kLogLines = 60;

// Formats into a fixed buffer, so text beyond 63 characters is cut off; 16.6667 with "%.2f" gives
// "16.67".
std::string Number(double value, const char* format = "%.3f") {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, format, value);
    return buffer;
}

}  // namespace

void DevOverlayView::Rows(const std::vector<DevOverlay::Row>& rows) {
    if (rows.empty()) {
        ImGui::TextDisabled("(empty)");
        return;
    }
    // EndTable may be called only when BeginTable returned true, so it sits inside the branch.
    if (ImGui::BeginTable("rows", 2, ImGuiTableFlags_RowBg | ImGuiTableFlags_SizingStretchProp)) {
        for (const auto& [label, value] : rows) {
            ImGui::TableNextRow();
            ImGui::TableSetColumnIndex(0);
            ImGui::TextUnformatted(label.c_str());
            ImGui::TableSetColumnIndex(1);
            ImGui::TextUnformatted(value.c_str());
        }
        ImGui::EndTable();
    }
}

void DevOverlayView::Draw(const Engine& engine) {
    if (!open_) {
        return;
    }
    const ImGuiIO& io = ImGui::GetIO();
    // Position and size are set once, so later moves and resizes by the user are kept.
    ImGui::SetNextWindowPos(ImVec2(8.0f, 8.0f), ImGuiCond_Once);
    ImGui::SetNextWindowSize(ImVec2(io.DisplaySize.x * 0.9f, io.DisplaySize.y * 0.6f),
                             ImGuiCond_Once);
    if (!ImGui::Begin("Developer (F1)", nullptr, ImGuiWindowFlags_NoCollapse)) {
        // Unlike a table, a window needs its End even when Begin returns false.
        ImGui::End();
        return;
    }
    if (ImGui::CollapsingHeader("Time", ImGuiTreeNodeFlags_DefaultOpen)) {
        const Time& t = engine.time();
        // The built-in sections take turns refilling rows_, so its contents hold only until the
        // next open section.
        rows_ = {{"game", Number(t.time)},
                 {"real", Number(t.realtime)},
                 {"time scale", Number(t.timeScale, "%.2f")},
                 {"frame", Number(static_cast<double>(t.frameCount), "%.0f")},
                 {"frame ms", Number(t.unscaledDeltaTime * 1000.0, "%.2f")},
                 {"scene", engine.scenes().activeSceneName()}};
        Rows(rows_);
    }
    if (ImGui::CollapsingHeader("Screen")) {
        const Screen& s = engine.screen();
        rows_ = {{"pixels", std::to_string(s.width) + " x " + std::to_string(s.height)},
                 {"pixel scale", Number(s.pixelScale, "%.2f")},
                 {"objects", std::to_string(engine.objectCount())}};
        Rows(rows_);
    }
    if (ImGui::CollapsingHeader("Preferences")) {
        rows_.clear();
        for (const auto& [key, value] : Preferences::All()) {
            rows_.emplace_back(key, std::to_string(value));
        }
        Rows(rows_);
    }
    for (const auto& [title, section] : DevOverlay::sections()) {
        // The title scopes the widget IDs: a registered section called "Log" would otherwise share
        // its open state with the built-in header.
        ImGui::PushID(title.c_str());
        if (ImGui::CollapsingHeader(title.c_str())) {
            // A section registered with an empty function shows "(empty)" instead of being called.
            Rows(section ? section() : std::vector<DevOverlay::Row>{});
        }
        ImGui::PopID();
    }
    if (ImGui::CollapsingHeader("Log")) {
        ImGui::BeginChild("log", ImVec2(0.0f, 240.0f), true);
        for (const std::string& line : Log::Last(kLogLines)) {
            // The line goes in as an argument, so a percent sign in it is not read as a format.
            ImGui::TextWrapped("%s", line.c_str());
        }
        // Follow new lines unless someone scrolled up to read.
        if (ImGui::GetScrollY() >= ImGui::GetScrollMaxY()) {
            ImGui::SetScrollHereY(1.0f);
        }
        ImGui::EndChild();
    }
    ImGui::End();
}

}  // namespace engine
