/*
 * Turns the engine's cameras and renderers into two sorted draw lists. Collect finds each kind,
 * drops what is not active and enabled, tags the rest with a key and a sequence number, and lets
 * SortInto write out the bare pointers. Those pointers date from the last Collect, so they dangle
 * once a listed component is destroyed.
 */
#include "engine/render/draw_queue.h"

#include <algorithm>

#include "engine/core/camera.h"
#include "engine/core/engine.h"
#include "engine/mesh/renderer.h"

namespace engine {

template <class T>
void DrawQueue::SortInto(std::vector<Keyed<T>>& keyed, std::vector<T*>& out) {
    std::sort(keyed.begin(), keyed.end(), [](const Keyed<T>& a, const Keyed<T>& b) {
        return a.key != b.key ? a.key < b.key : a.sequence < b.sequence;
    });
    out.clear();
    for (const Keyed<T>& k : keyed) {
        out.push_back(k.item);
    }
}

void DrawQueue::Collect(const Engine& engine) {
    engine.FindComponents(foundCameras_);
    keyedCameras_.clear();
    for (Camera* camera : foundCameras_) {
        if (camera->isActiveAndEnabled()) {
            // The current size numbers accepted entries 0, 1, 2, so cameras of equal depth stay in
            // the order they were found.
            keyedCameras_.push_back(
                {camera->depth, static_cast<std::uint32_t>(keyedCameras_.size()), camera});
        }
    }
    SortInto(keyedCameras_, cameras_);

    engine.FindComponents(foundRenderers_);
    keyedRenderers_.clear();
    for (Renderer* renderer : foundRenderers_) {
        if (renderer->isActiveAndEnabled()) {
            keyedRenderers_.push_back({renderer->sortingOrder,
                                       static_cast<std::uint32_t>(keyedRenderers_.size()),
                                       renderer});
        }
    }
    SortInto(keyedRenderers_, renderers_);
}

}  // namespace engine
