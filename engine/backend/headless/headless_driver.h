#pragma once

#include "engine/backend/frame_driver.h"

namespace engine {

// Frames of a fixed length with no window, no drawing and no waiting: tests, tools, CI.
class HeadlessDriver : public FrameDriver {
  public:
    explicit HeadlessDriver(Engine& engine, double frame = kDefaultFrame)
        : FrameDriver(engine), frame_(frame) {}
    bool RunFrame() override;
    double frameDelta() const override { return frame_; }

  private:
    double frame_;
};

}  // namespace engine
