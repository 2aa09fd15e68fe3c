#include "engine/backend/sdl_gl/imgui_layer.h"

#include <backends/imgui_impl_opengl3.h>
#include <imgui.h>

#include <cstdint>
#include <filesystem>

#include "engine/backend/sdl_gl/gl_api.h"
#include "engine/core/log.h"

namespace engine {
namespace {

constexpr const char* kFontDir = "/usr/share/fonts/truetype/dejavu/";
constexpr float kOverlayFontSize = 15.0f;
// Big faces carry only what titles and counters use, to keep the atlas (and start-up) small.
constexpr ImWchar kFullRange[] = {0x0020, 0x00FF, 0};
constexpr ImWchar kTitleRange[] = {0x0020, 0x007E, 0x00D7, 0x00D7, 0};
constexpr float kTitleSizeFrom = 60.0f;

void ApplyOverlayStyle() {
    ImGuiStyle& style = ImGui::GetStyle();
    ImGui::StyleColorsDark(&style);
    style.WindowRounding = 8.0f;
    style.FrameRounding = 4.0f;
    style.WindowBorderSize = 0.0f;
    style.Colors[ImGuiCol_WindowBg].w = 0.88f;
}

}  // namespace

ImGuiLayer::~ImGuiLayer() {
    if (!context_) {
        return;
    }
    if (fontTexture_ != 0) {
        glDeleteTextures(1, &fontTexture_);
    }
    if (rendererReady_) {
        ImGui_ImplOpenGL3_Shutdown();
    }
    ImGui::DestroyContext(context_);
}

bool ImGuiLayer::Init(const std::string& glslVersion) {
    IMGUI_CHECKVERSION();
    context_ = ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;
    io.LogFilename = nullptr;
    ApplyOverlayStyle();

    const std::string regular = std::string(kFontDir) + "DejaVuSans.ttf";
    const std::string bold = std::string(kFontDir) + "DejaVuSans-Bold.ttf";
    std::error_code ec;
    if (std::filesystem::exists(regular, ec) && std::filesystem::exists(bold, ec)) {
        ImFontConfig config;
        // Large faces are drawn scaled down at most a little, so sub-pixel oversampling only
        // pays for the small ones.
        config.OversampleV = 1;
        for (std::size_t i = 0; i < kSizes.size(); ++i) {
            config.OversampleH = kSizes[i] < 40.0f ? 2 : 1;
            const ImWchar* range = kSizes[i] >= kTitleSizeFrom ? kTitleRange : kFullRange;
            regular_[i] = io.Fonts->AddFontFromFileTTF(regular.c_str(), kSizes[i], &config, range);
            bold_[i] = io.Fonts->AddFontFromFileTTF(bold.c_str(), kSizes[i], &config, range);
        }
        config.OversampleH = 2;
        overlay_ =
            io.Fonts->AddFontFromFileTTF(regular.c_str(), kOverlayFontSize, &config, kFullRange);
    } else {
        Log::Warning("window: DejaVu fonts not found under " + std::string(kFontDir) +
                     "; using the built-in font");
        overlay_ = io.Fonts->AddFontDefault();
        regular_.fill(overlay_);
        bold_.fill(overlay_);
    }
    io.FontDefault = overlay_;
    io.Fonts->TexDesiredWidth = 2048;
    // The texture is as tall as the glyphs need, not the next power of two.
    io.Fonts->Flags |= ImFontAtlasFlags_NoPowerOfTwoHeight;
    rendererReady_ = ImGui_ImplOpenGL3_Init(glslVersion.c_str());
    if (!rendererReady_) {
        Log::Error("window: the interface renderer did not start");
    }
    return rendererReady_;
}

ImFont* ImGuiLayer::Font(float pixelSize, bool bold) const {
    const auto& faces = bold ? bold_ : regular_;
    for (std::size_t i = 0; i < kSizes.size(); ++i) {
        if (kSizes[i] >= pixelSize) {
            return faces[i];
        }
    }
    return faces.back();
}

ImDrawList* ImGuiLayer::background() const {
    return ImGui::GetBackgroundDrawList();
}

bool ImGuiLayer::wantsPointer() const {
    return context_ && ImGui::GetIO().WantCaptureMouse;
}

void ImGuiLayer::BeginFrame(int width, int height, float deltaSeconds,
                            const PointerState& pointer) {
    ImGuiIO& io = ImGui::GetIO();
    // The interface works in framebuffer pixels, like engine::Screen, so no extra scale here.
    io.DisplaySize = ImVec2(static_cast<float>(width), static_cast<float>(height));
    io.DisplayFramebufferScale = ImVec2(1.0f, 1.0f);
    io.DeltaTime = deltaSeconds > 0.0f ? deltaSeconds : 1.0f / 600.0f;
    io.MousePos = ImVec2(pointer.position.x, pointer.position.y);
    io.MouseDown[0] = pointer.down;
    io.MouseWheel = pointer.wheel;
    ImGui_ImplOpenGL3_NewFrame();
    // Once the atlas is in its texture, its CPU pixels and the font files it was packed from
    // (some 17 MB with the title sizes) are never read again.
    if (!fontDataReleased_ && io.Fonts->TexID != nullptr) {
        // Without swizzling a red-only atlas would draw red; WebGL keeps the renderer's RGBA.
        if constexpr (gl::kTextureSwizzle) {
            UseAlphaFontTexture();
        }
        io.Fonts->ClearTexData();
        io.Fonts->ClearInputData();
        fontDataReleased_ = true;
    }
    ImGui::NewFrame();
}

// The interface renderer uploads the atlas as RGBA, white with the glyphs in alpha: four times
// the memory of the glyphs alone (8 MB with the title sizes). A red-only texture read as white
// with red for alpha draws the same.
void ImGuiLayer::UseAlphaFontTexture() {
    ImGuiIO& io = ImGui::GetIO();
    unsigned char* pixels = nullptr;
    int width = 0;
    int height = 0;
    io.Fonts->GetTexDataAsAlpha8(&pixels, &width, &height);
    if (!pixels) {
        return;
    }
    GLint bound = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    GLint alignment = 4;
    glGetIntegerv(GL_UNPACK_ALIGNMENT, &alignment);
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_R, GL_ONE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_G, GL_ONE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_B, GL_ONE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_A, GL_RED);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, width, height, 0, GL_RED, GL_UNSIGNED_BYTE, pixels);
    glPixelStorei(GL_UNPACK_ALIGNMENT, alignment);
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(bound));
    ImGui_ImplOpenGL3_DestroyFontsTexture();
    fontTexture_ = texture;
    io.Fonts->SetTexID(reinterpret_cast<ImTextureID>(static_cast<std::uintptr_t>(texture)));
}

void ImGuiLayer::EndFrameAndDraw() {
    ImGui::Render();
    ImDrawData* data = ImGui::GetDrawData();
    tally_.Reset();
    for (int i = 0; i < data->CmdListsCount; ++i) {
        for (const ImDrawCmd& cmd : data->CmdLists[i]->CmdBuffer) {
            if (!cmd.UserCallback && cmd.ElemCount > 0) {
                tally_.Add(static_cast<int>(cmd.ElemCount / 3));
            }
        }
    }
    ImGui_ImplOpenGL3_RenderDrawData(data);
}

}  // namespace engine
