#pragma once

#include <array>

namespace engine {

// Hands the driver the world's drawing in batches and keeps only a few of them waiting. A
// software rasteriser stores every triangle handed to it, with its shaded outputs, until its
// threads have drawn it; left alone, the submitting thread ran tens of megabytes ahead of them on
// a crowded board. Each batch ends the rasteriser's pass over the screen, which it then starts
// again, so batches are large: a shipped board is one or two. A hardware driver has long
// finished a batch by the time the one after next is handed over, so the wait costs it nothing.
class DrawBatches {
  public:
    DrawBatches() = default;
    // Needs the context that the batches were drawn in to be current.
    ~DrawBatches();
    DrawBatches(const DrawBatches&) = delete;
    DrawBatches& operator=(const DrawBatches&) = delete;

    // Counts a draw just issued; a full batch is flushed, and the batch handed over
    // kBatchesWaiting batches ago is waited for.
    void Add(int triangles);

  private:
    static constexpr int kTrianglesPerBatch = 32768;
    static constexpr int kBatchesWaiting = 2;

    int triangles_ = 0;
    // The end of each batch still waiting (GLsync), the oldest at next_.
    std::array<void*, kBatchesWaiting> fences_{};
    int next_ = 0;
};

}  // namespace engine
