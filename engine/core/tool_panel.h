#pragma once

#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/engine_system.h"
#include "engine/core/math.h"
#include "engine/core/tool_panel_script.h"

namespace engine {

// The widgets a tool window offers (the level editor's panel), immediate mode: the tool says
// every frame what is there, and each call answers whether the user changed it in this frame.
// The window backend draws them with Dear ImGui; headless runs use ScriptedToolPanel. Labels
// name the widgets; text after "##" keeps two widgets of one visible label apart.
class ToolPanel {
  public:
    virtual ~ToolPanel() = default;

    // One tool window; its widgets come between these two. False when nothing of it shows
    // (collapsed); End is called either way.
    virtual bool BeginWindow(std::string_view title) = 0;
    virtual void EndWindow() = 0;

    virtual void Heading(std::string_view text) = 0;
    virtual void Text(std::string_view text) = 0;
    virtual void TextColored(Vec4 color, std::string_view text) = 0;
    virtual bool Button(std::string_view label) = 0;
    virtual void SameLine() = 0;
    virtual bool Selectable(std::string_view label, bool selected) = 0;
    virtual bool Checkbox(std::string_view label, bool& value) = 0;
    virtual bool InputInt(std::string_view label, int& value) = 0;
    virtual bool SliderFloat(std::string_view label, float& value, float lo, float hi) = 0;
    virtual bool DragFloat2(std::string_view label, Vec2& value, float lo, float hi) = 0;
    virtual bool ColorEdit(std::string_view label, Vec4& value) = 0;
    virtual bool Combo(std::string_view label, int& current,
                       std::span<const std::string> items) = 0;
    // Widgets between these two take no input while `disabled`; they nest.
    void BeginDisabled(bool disabled);
    void EndDisabled();
    // A label on the world view beside the panel, at a screen point (pixels from the top-left).
    virtual void Label(Vec2 screenPoint, std::string_view text, Vec4 color) = 0;

    // Whether a widget is held (a slider being dragged): one gesture, until it lets go.
    virtual bool editing() const = 0;

  protected:
    bool enabled() const { return disabledDepth_ == 0; }
    // How a surface greys out what is disabled.
    virtual void OnBeginDisabled(bool /*disabled*/) {}
    virtual void OnEndDisabled() {}

  private:
    std::vector<bool> disabled_;
    int disabledDepth_ = 0;
};

// The tool windows open beside the game. A tool adds one while it lives and removes it when it
// goes; the frame driver draws them once per frame, after the engine's step.
class ToolPanels : public EngineSystem {
  public:
    using Draw = std::function<void(ToolPanel&)>;
    struct Entry {
        int id = 0;
        std::string title;
        Draw draw;
    };

    using EngineSystem::EngineSystem;

    int Add(std::string title, Draw draw);
    void Remove(int id);
    bool empty() const { return entries_.empty(); }
    const std::vector<Entry>& entries() const { return entries_; }

    // Draws every panel on `surface`, each in a window of its title. A panel may add or remove
    // panels while it draws; that takes effect from the next frame. The frame's own run starts
    // the script's record afresh first (script().NewFrame()); a redraw for a picture does not.
    void Run(ToolPanel& surface);

    // Pixels the panels take at the window's right edge; the backend says so every frame, so a
    // world view can lay itself out beside them.
    float reservedRight() const { return reservedRight_; }
    void SetReservedRight(float pixels) { reservedRight_ = pixels; }

    // What scenarios press and set, for whichever surface draws the panels.
    ToolPanelScript& script() { return script_; }

  private:
    ToolPanelScript script_;
    std::vector<Entry> entries_;
    int nextId_ = 1;
    float reservedRight_ = 0.0f;
};

}  // namespace engine
