/*
 * Checks which renderers and cameras a draw queue gathers from the engine, and in what order.
 * Tests add components to new objects, have the queue collect, and compare the names in its lists
 * with the expected sequence. The queue is a fixture member that some tests collect into twice, so
 * a second Collect must replace the earlier list, not extend it.
 */
#include "engine/render/draw_queue.h"

#include <gtest/gtest.h>

#include "engine/core/camera.h"
#include "engine/mesh/renderer.h"
#include "tests/support/engine_fixture.h"

namespace {

class DrawQueueTest : public testing_support::EngineTest {
  protected:
    engine::MeshRenderer* AddRenderer(const char* name, int order) {
        auto* r = engine().CreateObject(name)->AddComponent<engine::MeshRenderer>();
        r->sortingOrder = order;
        return r;
    }
    engine::Camera* AddCamera(const char* name, int depth) {
        auto* c = engine().CreateObject(name)->AddComponent<engine::Camera>();
        c->depth = depth;
        return c;
    }
    std::vector<std::string> RendererNames() {
        queue_.Collect(engine());
        std::vector<std::string> names;
        for (engine::Renderer* r : queue_.renderers()) {
            names.push_back(r->name());
        }
        return names;
    }
    engine::DrawQueue queue_;
};

// "b" and "d" tie at 0 and keep their creation order; "e" at -3 shows that negative orders come
// before 0.
TEST_F(DrawQueueTest, RenderersBySortingOrderThenCreation) {
    AddRenderer("a", 2);
    AddRenderer("b", 0);
    AddRenderer("c", 1);
    AddRenderer("d", 0);
    AddRenderer("e", -3);
    EXPECT_EQ(RendererNames(), (std::vector<std::string>{"e", "b", "d", "c", "a"}));
}

TEST_F(DrawQueueTest, SkipsDisabledInactiveAndDestroyedRenderers) {
    AddRenderer("shown", 0);
    AddRenderer("disabled", 0)->SetEnabled(false);
    AddRenderer("hidden", 0)->object().SetActive(false);
    auto* parent = engine().CreateObject("parent");
    auto* child = AddRenderer("child", 0);
    child->transform().SetParent(&parent->transform());
    // The child itself stays enabled and active; it must drop out through its parent alone.
    parent->SetActive(false);
    auto* doomed = AddRenderer("doomed", 0);
    engine().Destroy(&doomed->object());
    // Collected once before and once after a frame has run: "doomed" must be gone as soon as
    // Destroy is called, not only when the frame has passed.
    EXPECT_EQ(RendererNames(), (std::vector<std::string>{"shown"}));
    Frames(1);
    EXPECT_EQ(RendererNames(), (std::vector<std::string>{"shown"}));
}

TEST_F(DrawQueueTest, CamerasByRisingDepthSkippingDisabled) {
    AddCamera("overlay", 5);
    AddCamera("main", -1);
    AddCamera("later", 5);
    AddCamera("off", 0)->SetEnabled(false);
    queue_.Collect(engine());
    std::vector<std::string> names;
    for (engine::Camera* c : queue_.cameras()) {
        names.push_back(c->name());
    }
    // "overlay" and "later" share depth 5, so the one created first comes first.
    EXPECT_EQ(names, (std::vector<std::string>{"main", "overlay", "later"}));
}

TEST_F(DrawQueueTest, OrderFollowsSortingOrderChangesBetweenFrames) {
    auto* low = AddRenderer("low", 0);
    AddRenderer("high", 1);
    EXPECT_EQ(RendererNames(), (std::vector<std::string>{"low", "high"}));
    // Assigned with no call to the queue, so the next Collect has to read the value afresh: 5 now
    // sorts after 1.
    low->sortingOrder = 5;
    EXPECT_EQ(RendererNames(), (std::vector<std::string>{"high", "low"}));
}

}  // namespace
