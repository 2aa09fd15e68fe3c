#pragma once

namespace engine {

// A multisampled offscreen colour and depth target the world and interface draw into, resolved
// into the window's framebuffer at the end of the frame. Smooth edges on every driver, without
// asking the window system for a multisampled window (slow to open on software drivers).
class MsaaTarget {
  public:
    MsaaTarget() = default;
    ~MsaaTarget();
    MsaaTarget(const MsaaTarget&) = delete;
    MsaaTarget& operator=(const MsaaTarget&) = delete;

    // (Re)creates storage for this size; false when the driver offers no multisampling, in which
    // case drawing goes straight to the window. A resolve needs the window's own colour format,
    // so say whether the window has an alpha channel.
    bool Ensure(int width, int height, int samples, bool windowHasAlpha);
    bool ready() const { return framebuffer_ != 0; }
    void Bind() const;
    // Copies the resolved image into the window's framebuffer and binds that.
    void ResolveToWindow() const;

  private:
    static constexpr int kSamplesPromised = 4;
    void Release();
    unsigned framebuffer_ = 0;
    unsigned color_ = 0;
    unsigned depth_ = 0;
    int width_ = 0;
    int height_ = 0;
    int samples_ = 0;
    bool alpha_ = false;
};

}  // namespace engine
