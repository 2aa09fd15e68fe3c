/*
 * Keeps the list of registered canvases and walks their object trees to paint them, route taps and
 * scrolling, and tell whether an opaque image hides everything behind. Each walk starts at a root
 * canvas's node and derives every child's node from its parent's with PlaceChild. Painting goes
 * from back to front and hit testing in the reverse order, so the element seen on top is the one
 * tapped. Scroll lists must be laid out before their children are placed, which is why painting,
 * hit testing and NodeOf each call Layout on the way down.
 */
#include "engine/ui/ui_system.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/input.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image.h"
#include "engine/ui/scroll_list.h"
#include "engine/ui/selectable.h"
#include "engine/ui/tap_blocker.h"
#include "engine/ui/ui_layout.h"

namespace engine {
namespace {

// Controls that cannot be pressed are drawn dimmed so the player sees why nothing happens.
constexpr Vec4 kDisabledTint{0.75f, 0.75f, 0.75f, 0.6f};

// A graphic with raycastTarget off does not settle the matter: the loop goes on, so a Selectable
// or TapBlocker on the same object still makes it a target.
bool IsTapTarget(const SceneObject& object) {
    for (const auto& c : object.components()) {
        if (!c->isActiveAndEnabled() || c->isDestroying()) {
            continue;
        }
        if (const auto* g = dynamic_cast<const Graphic*>(c.get())) {
            if (g->raycastTarget) {
                return true;
            }
        } else if (dynamic_cast<const TapBlocker*>(c.get()) ||
                   dynamic_cast<const Selectable*>(c.get())) {
            return true;
        }
    }
    return false;
}

// Finds the control a tap belongs to, from the hit object upwards, so a tap on a button's icon
// reaches the button. A disabled control is passed over, but one that is merely not interactable
// ends the search, so the tap does not press a control further out.
Selectable* ControlOf(SceneObject& target) {
    for (SceneObject* o = &target; o; o = o->parent()) {
        if (auto* s = o->GetComponent<Selectable>(); s && s->isActiveAndEnabled()) {
            return s;
        }
    }
    return nullptr;
}

// A canvas nested in another is drawn and hit as part of the outer tree; visiting it as a root too
// would paint it twice.
bool IsRootCanvas(const Canvas& canvas) {
    return RootCanvasOf(canvas.object()) == &canvas;
}

}  // namespace

UiSystem::UiSystem(Engine& engine) : EngineSystem(engine) {
    canvases_.reserve(16);
    // The callback captures this, so the destructor has to remove it while Input still exists.
    interceptor_ =
        engine.System<Input>().AddTapInterceptor([this](Vec2 point) { return HandleTap(point); });
}

UiSystem::~UiSystem() {
    if (auto* input = engine().FindSystem<Input>()) {
        input->RemoveTapInterceptor(interceptor_);
    }
}

void UiSystem::Register(Canvas& canvas) {
    // Registering twice must not add a second entry, or the canvas would be painted twice. The
    // list holds raw pointers, so a canvas has to be unregistered before it is destroyed.
    if (std::find(canvases_.begin(), canvases_.end(), &canvas) == canvases_.end()) {
        canvases_.push_back(&canvas);
    }
}

void UiSystem::Unregister(Canvas& canvas) {
    std::erase(canvases_, &canvas);
}

void UiSystem::SortCanvases() {
    std::sort(canvases_.begin(), canvases_.end(), [](const Canvas* a, const Canvas* b) {
        if (a->sortingOrder != b->sortingOrder) {
            return a->sortingOrder < b->sortingOrder;
        }
        // The id settles ties, because std::sort does not keep equal elements in order. Orders 0,
        // 0, 5 with ids 7, 3, 1 come out as ids 3, 7, 1.
        return a->object().id() < b->object().id();
    });
}

const std::vector<Canvas*>& UiSystem::canvases() {
    SortCanvases();
    return canvases_;
}

void UiSystem::Paint(UiPainter& painter) {
    SortCanvases();
    for (Canvas* canvas : canvases_) {
        if (canvas->isActiveAndEnabled() && IsRootCanvas(*canvas)) {
            PaintTree(painter, canvas->object(), canvas->RootNode(engine().screen()));
        }
    }
}

bool UiSystem::CoversScreen() const {
    // Whether any canvas covers does not depend on their order; Paint sorts them.
    const Screen& screen = engine().screen();
    const UiRect whole{{0.0f, 0.0f},
                       {static_cast<float>(screen.width), static_cast<float>(screen.height)}};
    for (Canvas* canvas : canvases_) {
        if (canvas->isActiveAndEnabled() && IsRootCanvas(*canvas) &&
            CoversTree(canvas->object(), canvas->RootNode(screen), whole)) {
            return true;
        }
    }
    return false;
}

// Looks for a single image that hides the whole screen by itself; two halves side by side do not
// count. An element smaller than the screen ends the search of its branch, even if a child reaches
// beyond it, so false means "not proven" while true needs an opaque plain rectangle.
bool UiSystem::CoversTree(const SceneObject& object, const UiNode& node,
                          const UiRect& screen) const {
    if (!object.activeInHierarchy() || object.isDestroying()) {
        return false;
    }
    const UiRect rect = node.screenRect();
    // Children of a scroll list are clipped to it, and nothing smaller than the screen covers it.
    if (object.GetComponent<ScrollList>() || rect.min.x > screen.min.x ||
        rect.min.y > screen.min.y || rect.max.x < screen.max.x || rect.max.y < screen.max.y) {
        return false;
    }
    const Selectable* control = object.GetComponent<Selectable>();
    // PaintTree would draw this object's images with the translucent disabled tint, so they cannot
    // count as opaque.
    const bool dimmed = control && !control->interactable;
    for (const auto& c : object.components()) {
        const auto* image = dynamic_cast<const Image*>(c.get());
        if (image && image->isActiveAndEnabled() && !dimmed &&
            image->sprite.shape == ImageShape::Rectangle &&
            (image->fillMethod == FillMethod::None || image->fillAmount >= 1.0f) &&
            image->color.w * image->sprite.tint.w >= 1.0f) {
            return true;
        }
    }
    for (const Transform* child : object.transform().children()) {
        if (CoversTree(child->object(), PlaceChild(node, child->object()), screen)) {
            return true;
        }
    }
    return false;
}

void UiSystem::PaintTree(UiPainter& painter, const SceneObject& object, const UiNode& node) {
    if (!object.activeInHierarchy() || object.isDestroying()) {
        return;
    }
    const Selectable* control = object.GetComponent<Selectable>();
    // The tint covers this object's own graphics and is not handed down; children are tinted by
    // their own control, if they have one.
    const Vec4 tint = control && !control->interactable ? kDisabledTint : Vec4{1.0f};
    for (const auto& c : object.components()) {
        if (const auto* g = dynamic_cast<const Graphic*>(c.get()); g && g->isActiveAndEnabled()) {
            g->Paint(painter, node, tint);
        }
    }
    auto* list = object.GetComponent<ScrollList>();
    if (list) {
        // Layout works in the list's local coordinates, while the clip below is in screen pixels.
        list->Layout(node.rect);
        const UiRect clip = node.screenRect();
        painter.PushClip(clip.min, clip.max);
    }
    for (const Transform* child : object.transform().children()) {
        PaintTree(painter, child->object(), PlaceChild(node, child->object()));
    }
    if (list) {
        painter.PopClip();
    }
}

// Children are tried last to first and before the object itself, the reverse of PaintTree. Outside
// a list, a child that sticks out of its parent's rectangle can still be hit. With wantList the
// result is the innermost enabled scroll list under the point, and tap targets are ignored.
SceneObject* UiSystem::HitTree(SceneObject& object, const UiNode& node, Vec2 point, bool wantList) {
    if (!object.activeInHierarchy() || object.isDestroying()) {
        return nullptr;
    }
    const bool inside = node.screenRect().Contains(point);
    auto* list = object.GetComponent<ScrollList>();
    if (list) {
        list->Layout(node.rect);
    }
    // A list clips its children: what scrolled out of view cannot be tapped.
    if (!list || inside) {
        const auto& children = object.transform().children();
        for (auto it = children.rbegin(); it != children.rend(); ++it) {
            SceneObject& child = (*it)->object();
            if (SceneObject* hit = HitTree(child, PlaceChild(node, child), point, wantList)) {
                return hit;
            }
        }
    }
    if (!inside) {
        return nullptr;
    }
    if (wantList) {
        return list && list->isActiveAndEnabled() ? &object : nullptr;
    }
    return IsTapTarget(object) ? &object : nullptr;
}

SceneObject* UiSystem::TopmostHit(Vec2 screenPoint, bool wantList) {
    SortCanvases();
    for (auto it = canvases_.rbegin(); it != canvases_.rend(); ++it) {
        Canvas& canvas = **it;
        if (!canvas.isActiveAndEnabled() || !IsRootCanvas(canvas)) {
            continue;
        }
        const UiNode root = canvas.RootNode(engine().screen());
        if (SceneObject* hit = HitTree(canvas.object(), root, screenPoint, wantList)) {
            return hit;
        }
    }
    return nullptr;
}

SceneObject* UiSystem::HitTest(Vec2 screenPoint) {
    return TopmostHit(screenPoint, false);
}

bool UiSystem::HandleTap(Vec2 screenPoint) {
    SceneObject* target = HitTest(screenPoint);
    if (!target) {
        return false;
    }
    // A tap on a target counts as consumed even when no control is pressed: a button that is not
    // interactable raises tapsConsumed_ but not clicks_, and the tap is still claimed.
    ++tapsConsumed_;
    if (Selectable* control = ControlOf(*target); control && control->Click()) {
        ++clicks_;
    }
    return true;
}

bool UiSystem::Scroll(Vec2 screenPoint, float pixels) {
    SceneObject* hit = TopmostHit(screenPoint, true);
    if (!hit) {
        return false;
    }
    const std::optional<UiNode> node = NodeOf(*hit);
    auto* list = hit->GetComponent<ScrollList>();
    if (!node || !list) {
        return false;
    }
    // Screen pixels become canvas units: 60 pixels at scale 0.5 scroll by 120. The Layout call
    // then brings the position back within the content at once.
    list->ScrollBy(pixels / node->space.scale.y);
    list->Layout(node->rect);
    return true;
}

// Rebuilds the placement by recursing up to the root canvas and placing each level on the way
// back. Every ancestor below that canvas has the same root, so once the check here passes, the
// parent's node has a value too.
std::optional<UiNode> UiSystem::NodeOf(const SceneObject& object) const {
    Canvas* canvas = RootCanvasOf(object);
    if (!canvas) {
        return std::nullopt;
    }
    if (&canvas->object() == &object) {
        return canvas->RootNode(engine().screen());
    }
    std::optional<UiNode> parent = NodeOf(*object.parent());
    if (auto* list = object.parent()->GetComponent<ScrollList>()) {
        list->Layout(parent->rect);
    }
    return PlaceChild(*parent, object);
}

std::optional<UiRect> UiSystem::ScreenRect(const SceneObject& object) const {
    std::optional<UiNode> node = NodeOf(object);
    if (!node) {
        return std::nullopt;
    }
    return node->screenRect();
}

}  // namespace engine
