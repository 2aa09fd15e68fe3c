#include "engine/backend/sdl_gl/bone_texture.h"

#include "engine/backend/sdl_gl/gl_api.h"

#include <algorithm>

namespace engine {
namespace {

constexpr int kWidth = BoneTexture::kBonesPerRow * BoneTexture::kTexelsPerBone;
constexpr std::size_t kFloatsPerBone = 4 * BoneTexture::kTexelsPerBone;

}  // namespace

BoneTexture::~BoneTexture() {
    glDeleteTextures(1, &texture_);
}

int BoneTexture::Add(const std::vector<Mat4>& bones) {
    const int first = static_cast<int>(rows_.size() / kFloatsPerBone);
    for (const Mat4& m : bones) {
        for (int row = 0; row < 3; ++row) {
            rows_.insert(rows_.end(), {m[0][row], m[1][row], m[2][row], m[3][row]});
        }
    }
    return first;
}

void BoneTexture::Upload(unsigned unit) {
    const int bones = static_cast<int>(rows_.size() / kFloatsPerBone);
    const int height = std::max(1, (bones + kBonesPerRow - 1) / kBonesPerRow);
    // Whole rows go up; the last one is padded.
    rows_.resize(static_cast<std::size_t>(height) * kWidth * 4, 0.0f);
    glActiveTexture(GL_TEXTURE0 + unit);
    if (texture_ == 0) {
        glGenTextures(1, &texture_);
        glBindTexture(GL_TEXTURE_2D, texture_);
        // Float textures are read texel by texel; GLES 3.0 cannot filter them.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    } else {
        glBindTexture(GL_TEXTURE_2D, texture_);
    }
    if (height > height_) {
        // Grows by doubling, so a board that fills up reallocates a few times at most.
        height_ = std::max(height, height_ * 2);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA32F, kWidth, height_, 0, GL_RGBA, GL_FLOAT, nullptr);
    }
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, kWidth, height, GL_RGBA, GL_FLOAT, rows_.data());
    glActiveTexture(GL_TEXTURE0);
}

}  // namespace engine
