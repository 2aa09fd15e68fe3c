/*
 * Measures two paths once at start, then reads the keyboard every frame to slide a mesh's clip
 * window and to set off point tweens. The lengths found in Start are only stored and logged, so
 * sliding does not depend on them. Test::Slide does the clamping, and the mesh's window is the one
 * that counts: the follower is handed a copy of it every frame.
 */
#include "game/prototypes/sine_wave.h"

#include <sstream>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/input.h"
#include "engine/core/log.h"
#include "engine/tween/tween.h"
#include "game/prototypes/test.h"

namespace game {
namespace {

// Numbers in the log read the short way: "4.8", not "4.800000".
std::string Short(double value) {
    std::ostringstream out;
    out << value;
    return out.str();
}

}  // namespace

void SineWave::Start() {
    starigPathLength = starightPath ? starightPath->CalculateLength() : 0.0;
    engine::Log::Info("tempStarighLengh: " + Short(0.4 * starigPathLength));
    totalLength = zigzagPath ? zigzagPath->CalculateLength() : 0.0;
    engine::Log::Info("TempPercent: " + Short((0.4 * starigPathLength) / totalLength));
}

void SineWave::Update() {
    const auto& input = engine().System<engine::Input>();
    // Cleared every frame, so sliding stops when the key is released. D is tested after A and wins
    // when both are held.
    value = 0.0;
    if (input.GetKey(engine::Key::A)) {
        value = kStep;
    }
    if (input.GetKey(engine::Key::D)) {
        value = -kStep;
    }
    if (input.GetKeyDown(engine::Key::S)) {
        AnimatePoint(0, -1.0f);
        AnimatePoint(1, 1.0f);
        AnimatePoint(2, -1.0f);
    }
    engine::PathMesh* m = mesh.get();
    // Sliding needs the mesh; without one the follower stays put too, while the S swing above
    // still runs.
    if (!m) {
        return;
    }
    const engine::ClipRange range = Test::Slide({m->clipStart(), m->clipEnd()}, value);
    m->SetClipRange(range.start, range.end);
    if (engine::PathFollower* f = follwer.get()) {
        f->SetClipRange(range.start, range.end);
    }
}

void SineWave::AnimatePoint(int piontIndex, float multi) {
    engine::PathSpline* path = starightPath.get();
    // An index the path does not have is ignored, so S also works on a path with fewer than three
    // points.
    if (!path || piontIndex < 0 || piontIndex >= path->pointCount()) {
        return;
    }
    const engine::Vec3 from = path->GetPoint(piontIndex, engine::Space::Local).position;
    // The setter captures this reference instead of `this` and looks the path up at each step, so
    // a running tween does not rely on the component staying alive.
    const engine::Ref<engine::PathSpline> ref = starightPath;
    engine::Tween::To([from] { return from; },
                      [ref, piontIndex](engine::Vec3 at) {
                          if (engine::PathSpline* p = ref.get()) {
                              p->SetPointPosition(piontIndex, at, engine::Space::Local);
                          }
                      },
                      from + engine::Vec3{multi, 0.0f, 0.0f}, 0.5)
        .SetEase(engine::Ease::Linear)
        .SetLoops(2, engine::LoopType::Yoyo)
        .SetLink(path->object());
}

}  // namespace game
