#pragma once

namespace engine {

// The drawable area in pixels. Screen points have their origin at the top-left corner with y
// growing downward, as window systems report them. The backend keeps this up to date; headless
// runs use the default portrait size unless told otherwise.
struct Screen {
    int width = 540;
    int height = 960;
    float pixelScale = 1.0f;  // drawable pixels per window point on high-density displays

    float aspect() const { return height > 0 ? static_cast<float>(width) / height : 1.0f; }
};

}  // namespace engine
