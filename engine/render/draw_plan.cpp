#include "engine/render/draw_plan.h"

#include <algorithm>

namespace engine {

void DrawPlan::Clear() {
    items_.clear();
    draws_.clear();
    order_.clear();
}

void DrawPlan::Build() {
    draws_.clear();
    order_.clear();
    BuildOpaque();
    BuildLate();
}

void DrawPlan::BuildOpaque() {
    sorted_.clear();
    for (std::size_t i = 0; i < items_.size(); ++i) {
        const Item& item = items_[i];
        if (item.pass == Pass::Opaque) {
            sorted_.push_back({item.kind, item.layer, static_cast<std::uint32_t>(i), item.payload,
                               static_cast<std::uint32_t>(i)});
        }
    }
    // Each kind's instances from the top layer down; kinds by falling top layer.
    std::sort(sorted_.begin(), sorted_.end(), [](const Sorted& a, const Sorted& b) {
        if (a.kind != b.kind) {
            return a.kind < b.kind;
        }
        return a.layer != b.layer ? a.layer > b.layer : a.sequence < b.sequence;
    });
    const std::size_t firstDraw = draws_.size();
    for (std::size_t i = 0; i < sorted_.size();) {
        std::size_t end = i + 1;
        while (end < sorted_.size() && sorted_[end].kind == sorted_[i].kind) {
            ++end;
        }
        draws_.push_back({sorted_[i].kind, Pass::Opaque, static_cast<std::uint32_t>(i),
                          static_cast<std::uint32_t>(end - i)});
        i = end;
    }
    std::sort(draws_.begin() + static_cast<long>(firstDraw), draws_.end(),
              [this](const Draw& a, const Draw& b) {
                  const Sorted& ta = sorted_[a.first];
                  const Sorted& tb = sorted_[b.first];
                  return ta.layer != tb.layer ? ta.layer > tb.layer : ta.sequence < tb.sequence;
              });
    // The payloads go out draw by draw.
    for (std::size_t d = firstDraw; d < draws_.size(); ++d) {
        Draw& draw = draws_[d];
        const std::uint32_t from = draw.first;
        draw.first = static_cast<std::uint32_t>(order_.size());
        for (std::uint32_t k = 0; k < draw.count; ++k) {
            order_.push_back(sorted_[from + k].payload);
        }
    }
}

void DrawPlan::BuildLate() {
    // Layer by layer: shadows, then blended things, each in drawing order.
    late_.clear();
    for (std::size_t i = 0; i < items_.size(); ++i) {
        const Item& item = items_[i];
        if (item.pass != Pass::Opaque) {
            // The sequence sorts shadows ahead of blended things within a layer.
            const std::uint32_t group = item.pass == Pass::Shadow ? 0u : 1u << 31;
            late_.push_back({item.kind, item.layer, group | static_cast<std::uint32_t>(i),
                             item.payload, static_cast<std::uint32_t>(i)});
        }
    }
    std::sort(late_.begin(), late_.end(), InDrawingOrder);
    const auto isShadow = [](const Sorted& s) { return (s.sequence >> 31) == 0; };
    for (std::size_t i = 0; i < late_.size();) {
        std::size_t end = i + 1;
        if (isShadow(late_[i])) {
            while (end < late_.size() && isShadow(late_[end])) {
                ++end;
            }
            EmitShadowRun(i, end);
        } else {
            while (end < late_.size() && !isShadow(late_[end]) &&
                   late_[end].kind == late_[i].kind) {
                ++end;
            }
            Emit(late_, i, end, Pass::Blended);
        }
        i = end;
    }
}

void DrawPlan::EmitShadowRun(std::size_t from, std::size_t to) {
    sorted_.assign(late_.begin() + static_cast<long>(from), late_.begin() + static_cast<long>(to));
    // The run's kinds, numbered in order of first appearance.
    localOf_.clear();
    kindsInRun_.clear();
    for (const Sorted& s : sorted_) {
        const auto kind = static_cast<std::size_t>(s.kind);
        if (localOf_.size() <= kind) {
            localOf_.resize(kind + 1, -1);
        }
        if (localOf_[kind] < 0) {
            localOf_[kind] = static_cast<int>(kindsInRun_.size());
            kindsInRun_.push_back(s.kind);
        }
    }
    // Where one layer draws kind a right before kind b, a's draw goes first, so a shadow
    // overlapping another of its layer lands on it as before; kinds no layer orders keep their
    // first appearance.
    const std::size_t n = kindsInRun_.size();
    before_.assign(n * n, 0);
    for (std::size_t i = 1; i < sorted_.size(); ++i) {
        const Item& first = items_[sorted_[i - 1].item];
        const Item& next = items_[sorted_[i].item];
        const bool overlap = first.minX <= next.maxX && next.minX <= first.maxX &&
                             first.minY <= next.maxY && next.minY <= first.maxY;
        if (overlap && first.layer == next.layer && first.kind != next.kind) {
            const auto a = static_cast<std::size_t>(localOf_[static_cast<std::size_t>(first.kind)]);
            const auto b = static_cast<std::size_t>(localOf_[static_cast<std::size_t>(next.kind)]);
            before_[a * n + b] = 1;
        }
    }
    // Each step places the kind with the fewest unplaced kinds to wait for (none, unless the
    // layers contradict each other), the earliest seen among equals.
    rank_.assign(n, -1);
    for (std::size_t placed = 0; placed < n; ++placed) {
        std::size_t pick = n;
        std::size_t fewest = n + 1;
        for (std::size_t k = 0; k < n; ++k) {
            if (rank_[k] >= 0) {
                continue;
            }
            std::size_t waits = 0;
            for (std::size_t j = 0; j < n; ++j) {
                waits += rank_[j] < 0 && before_[j * n + k] ? 1 : 0;
            }
            if (waits < fewest) {
                fewest = waits;
                pick = k;
            }
        }
        rank_[pick] = static_cast<int>(placed);
    }
    // Within a kind the run keeps its drawing order, which is the order it came in.
    std::sort(sorted_.begin(), sorted_.end(), [this](const Sorted& a, const Sorted& b) {
        const int ra = rank_[static_cast<std::size_t>(localOf_[static_cast<std::size_t>(a.kind)])];
        const int rb = rank_[static_cast<std::size_t>(localOf_[static_cast<std::size_t>(b.kind)])];
        return ra != rb ? ra < rb : InDrawingOrder(a, b);
    });
    for (std::size_t i = 0; i < sorted_.size();) {
        std::size_t end = i + 1;
        while (end < sorted_.size() && sorted_[end].kind == sorted_[i].kind) {
            ++end;
        }
        Emit(sorted_, i, end, Pass::Shadow);
        i = end;
    }
}

void DrawPlan::Emit(const std::vector<Sorted>& list, std::size_t from, std::size_t to, Pass pass) {
    draws_.push_back({list[from].kind, pass, static_cast<std::uint32_t>(order_.size()),
                      static_cast<std::uint32_t>(to - from)});
    for (std::size_t k = from; k < to; ++k) {
        order_.push_back(list[k].payload);
    }
}

}  // namespace engine
