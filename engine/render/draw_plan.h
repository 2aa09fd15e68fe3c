#pragma once

#include <cstdint>
#include <vector>

namespace engine {

// Turns a frame's drawing, renderer by renderer in drawing order, into few instanced draws
// without changing what the picture shows. It holds no GPU state, so its order is tested
// headless.
//
// Every sorting order of the frame is a layer with its own slice of the depth range, higher
// layers nearer, so one depth test keeps a higher order over a lower one wherever they cross,
// as clearing depth between orders did. That lets things of one kind (one mesh at one level of
// detail, drawn alike) go in one draw whatever their orders:
// - opaque things first, in any order: each kind's draw by falling top layer, its instances
//   from the top layer down, so the rasteriser's early depth test skips what lies under them;
// - then, layer by layer, the layer's shadows and after them its blended things, as before:
//   a shadow lands on what lies under its layer, and a blended thing over what is drawn under
//   it. Runs of shadows that no blended thing interrupts go out one draw per kind, each kind's
//   instances in rising layer. Where shadows of one layer overlap, the first drawn keeps the
//   spot, so where a layer draws two overlapping shadows one right after the other (a snake's
//   body, then its head, then its neck) their kinds' draws keep that order. Consecutive blended
//   things of one kind share a draw.
class DrawPlan {
  public:
    enum class Pass : std::uint8_t { Opaque, Shadow, Blended };
    struct Item {
        int kind = 0;  // things of one kind can share a draw
        int layer = 0;
        Pass pass = Pass::Opaque;
        std::uint32_t payload = 0;  // the caller's own index for the thing
        // Where a shadow falls, as a box in any plane; shadows whose boxes miss each other may
        // go out in any order.
        float minX = -kEverywhere;
        float minY = -kEverywhere;
        float maxX = kEverywhere;
        float maxY = kEverywhere;
    };
    static constexpr float kEverywhere = 3.0e38f;
    // One instanced draw: the payloads order()[first, first + count), in drawing order.
    struct Draw {
        int kind = 0;
        Pass pass = Pass::Opaque;
        std::uint32_t first = 0;
        std::uint32_t count = 0;
    };

    void Clear();
    // In the frame's drawing order (rising layer).
    void Add(const Item& item) { items_.push_back(item); }
    void Build();

    const std::vector<Draw>& draws() const { return draws_; }
    const std::vector<std::uint32_t>& order() const { return order_; }

  private:
    struct Sorted {
        int kind;
        int layer;
        std::uint32_t sequence;
        std::uint32_t payload;
        std::uint32_t item;
    };
    // Rising layer, then sequence. No two things of a list share a sequence, so this orders
    // them fully and a plain sort gives what a stable one would, without the buffer
    // std::stable_sort takes from the heap on every call, that is every frame.
    static bool InDrawingOrder(const Sorted& a, const Sorted& b) {
        return a.layer != b.layer ? a.layer < b.layer : a.sequence < b.sequence;
    }
    void BuildOpaque();
    void BuildLate();
    // Emits the shadows late_[from, to) one draw per kind.
    void EmitShadowRun(std::size_t from, std::size_t to);
    // One draw of list[from, to), things of one kind, its payloads appended to the order.
    void Emit(const std::vector<Sorted>& list, std::size_t from, std::size_t to, Pass pass);

    std::vector<Item> items_;
    std::vector<Sorted> sorted_;
    std::vector<Sorted> late_;
    // A shadow run's kinds: local number by kind (-1: not in the run), kind by local number,
    // which must go before which (n × n), and their drawing rank.
    std::vector<int> localOf_;
    std::vector<int> kindsInRun_;
    std::vector<std::uint8_t> before_;
    std::vector<int> rank_;
    std::vector<Draw> draws_;
    std::vector<std::uint32_t> order_;
};

}  // namespace engine
