#pragma once

#include <cstdint>
#include <vector>

namespace engine {

class Camera;
class Engine;
class Renderer;

// What a frame draws and in which order: enabled cameras by rising depth, and live renderers by
// rising sorting order, ties kept in creation order. Any drawing backend walks this; it holds no
// GPU state, so headless tests check the order the window will show.
class DrawQueue {
  public:
    void Collect(const Engine& engine);

    const std::vector<Camera*>& cameras() const { return cameras_; }
    const std::vector<Renderer*>& renderers() const { return renderers_; }

  private:
    template <class T>
    struct Keyed {
        int key;
        std::uint32_t sequence;
        T* item;
    };

    // std::stable_sort would allocate a buffer each frame; sorting on (key, sequence) is the same
    // order without one.
    template <class T>
    static void SortInto(std::vector<Keyed<T>>& keyed, std::vector<T*>& out);

    std::vector<Camera*> foundCameras_;
    std::vector<Renderer*> foundRenderers_;
    std::vector<Keyed<Camera>> keyedCameras_;
    std::vector<Keyed<Renderer>> keyedRenderers_;
    std::vector<Camera*> cameras_;
    std::vector<Renderer*> renderers_;
};

}  // namespace engine
