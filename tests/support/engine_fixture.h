#pragma once

#include <memory>

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace testing_support {

// A fresh engine per test, stepped at 60 frames per second like a headless run.
class EngineTest : public ::testing::Test {
  protected:
    static constexpr double kFrame = 1.0 / 60.0;

    void SetUp() override {
        engine::Log::Clear();
        engine_ = std::make_unique<engine::Engine>();
    }
    void TearDown() override { engine_.reset(); }

    engine::Engine& engine() { return *engine_; }
    void Frames(int count, double dt = kFrame) {
        for (int i = 0; i < count; ++i) {
            engine_->Step(dt);
        }
    }
    // Steps until `seconds` of real time have passed.
    void RunFor(double seconds, double dt = kFrame);

    std::unique_ptr<engine::Engine> engine_;
};

}  // namespace testing_support
