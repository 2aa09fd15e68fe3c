/*
 * Builds a showcase scene in code when the engine loads it by name. BuildWorld makes the camera,
 * board, bodies, line and particle bursts; BuildInterface then lays a canvas over them and wires
 * the button. The order matters, because the button's action finds the coin burst by its object
 * name. After that the small components drive the scene: FitWidth, Turn and RepeatBurst by
 * themselves, and CoinButton when the button's click listener calls Press.
 */
#include "app/demo/demo_scene.h"

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/builtin_clips.h"
#include "engine/core/camera.h"
#include "engine/core/engine.h"
#include "engine/mesh/renderer.h"
#include "engine/render/line_renderer.h"
#include "engine/render/particle_burst.h"
#include "engine/render/primitives.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace app {
namespace {

using engine::Vec2;
using engine::Vec3;
using engine::Vec4;

// World units across the view. The board is 17 wide, which leaves 1.1 on either side.
constexpr float kVisibleWidth = 19.2f;
// Also used as the height of the bodies' centres, so their undersides touch y = 0.
constexpr float kBodyRadius = 0.55f;

constexpr Vec4 kBackground{0.83f, 0.78f, 0.90f, 1.0f};
constexpr Vec4 kBoard{0.99f, 0.96f, 0.92f, 1.0f};
constexpr Vec4 kBoardEdge{0.86f, 0.79f, 0.88f, 1.0f};
constexpr Vec4 kCoral{0.97f, 0.47f, 0.45f, 1.0f};
constexpr Vec4 kTeal{0.28f, 0.74f, 0.69f, 1.0f};
constexpr Vec4 kSun{1.0f, 0.76f, 0.28f, 1.0f};
constexpr Vec4 kSky{0.45f, 0.62f, 0.96f, 1.0f};
constexpr Vec4 kInk{0.30f, 0.22f, 0.40f, 1.0f};
constexpr Vec4 kWhite{1.0f, 1.0f, 1.0f, 1.0f};

// Keeps the same world width in view whatever the window's shape, as the game's camera does.
class FitWidth : public engine::Component {
  public:
    // orthographicSize is half the visible height, so half the width is divided by the aspect. At
    // 540x960 the aspect is 0.5625 and the size 9.6 / 0.5625, about 17.07. Working it out every
    // frame lets a resized window take effect at once.
    void LateUpdate() override {
        if (auto* camera = GetComponent<engine::Camera>()) {
            camera->orthographicSize = kVisibleWidth * 0.5f / engine().screen().aspect();
        }
    }
};

// A slow turn about the vertical axis, so the lighting is seen to move over a body.
class Turn : public engine::Component {
  public:
    float degreesPerSecond = 25.0f;
    void Update() override {
        // Scaling by the frame time keeps the speed independent of the frame rate: 25 degrees a
        // second is a full turn in 14.4 seconds.
        const float a =
            glm::radians(degreesPerSecond) * static_cast<float>(engine().time().deltaTime);
        // The new turn is multiplied on the left, so it is about the parent's vertical axis and
        // not the body's own, whatever way the body is tilted.
        transform().SetLocalRotation(glm::angleAxis(a, engine::kUp) * transform().localRotation());
    }
};

// Throws its burst again every few seconds.
class RepeatBurst : public engine::Component {
  public:
    double interval = 3.0;
    void Start() override {
        // The interval serves as both the first delay and the gap between repeats. The burst is
        // looked up at each call, and an object without one does nothing.
        InvokeRepeating("burst", interval, interval, [this] {
            if (auto* burst = GetComponent<engine::ParticleBurst>()) {
                burst->Play();
            }
        });
    }
};

// What the demo's button does: the coin sound, a handful of coins and a count of presses.
class CoinButton : public engine::Component {
  public:
    // These are set from outside by BuildInterface. Press tests each one separately, so a missing
    // target drops its own effect and leaves the others working.
    engine::Ref<engine::AudioSource> source;
    engine::Ref<engine::ParticleBurst> coins;
    engine::Ref<engine::Text> counter;

    void Press() {
        // Raised before the targets are tested, so a press counts even when there is no source to
        // play the sound.
        ++presses_;
        if (engine::AudioSource* s = source.get()) {
            s->PlayOneShot(engine::BuiltinClips::Get("coin"));
        }
        if (engine::ParticleBurst* b = coins.get()) {
            b->Play();
        }
        if (engine::Text* t = counter.get()) {
            t->SetText("Sounds played: " + std::to_string(presses_));
        }
    }

  private:
    int presses_ = 0;
};

// Makes one lying body. The yaw is about the vertical axis alone, so it does not change how high
// the body lies; the order decides which body is drawn over another where they cross.
engine::MeshRenderer* AddBody(engine::Engine& e, const char* name, Vec3 at, float yawDegrees,
                              float length, Vec4 color, int order) {
    engine::SceneObject* o = e.CreateObject(name);
    o->transform().SetPosition(at);
    o->transform().SetRotation(glm::angleAxis(glm::radians(yawDegrees), engine::kUp));
    auto* r = o->AddComponent<engine::MeshRenderer>();
    r->mesh = engine::MakeCapsule(kBodyRadius, length);
    r->material().color = color;
    r->sortingOrder = order;
    return r;
}

// Makes a child of the parent, which must not be null, and places it by an anchor plus an offset.
// Callers pair anchor y 0 with positive offsets and y 1 with negative ones, so both lead inward
// from their edge.
engine::SceneObject* AddUi(engine::Engine& e, const char* name, engine::SceneObject* parent,
                           Vec2 anchor, Vec2 size, Vec2 position) {
    engine::SceneObject* o = e.CreateObject(name, &parent->transform());
    o->AddComponent<engine::RectTransform>()->SetAnchored(anchor, size, position);
    return o;
}

// Adds a text component on top of AddUi and returns it, so that the caller can keep a reference
// and change the words later.
engine::Text* AddText(engine::Engine& e, const char* name, engine::SceneObject* parent, Vec2 anchor,
                      Vec2 size, Vec2 position, std::string text, float fontSize, bool bold,
                      Vec4 color) {
    auto* t = AddUi(e, name, parent, anchor, size, position)->AddComponent<engine::Text>();
    t->SetText(std::move(text));
    t->fontSize = fontSize;
    t->bold = bold;
    t->color = color;
    return t;
}

void BuildWorld(engine::Engine& e) {
    engine::SceneObject* cameraObject = e.CreateObject("Main Camera");
    cameraObject->SetTag("MainCamera");
    cameraObject->transform().SetPosition(Vec3{0.0f, 30.0f, 0.0f});
    // The view goes straight down, so the usual up vector would be parallel to it and could not
    // fix the roll. The forward axis is used instead, which makes larger z higher on the screen.
    cameraObject->transform().SetRotation(engine::LookRotation(-engine::kUp, engine::kForward));
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    camera->backgroundColor = kBackground;
    cameraObject->AddComponent<FitWidth>();

    engine::SceneObject* board = e.CreateObject("Board");
    // Slightly below y = 0, so that the board does not share a plane with what rests on it.
    board->transform().SetPosition(Vec3{0.0f, -0.01f, -1.0f});
    auto* boardRenderer = board->AddComponent<engine::MeshRenderer>();
    boardRenderer->mesh = engine::MakePlane(17.0f, 22.0f);
    boardRenderer->material().shading = engine::Shading::Board;
    boardRenderer->material().color = kBoard;
    boardRenderer->material().secondaryColor = kBoardEdge;
    boardRenderer->material().pattern = engine::Pattern::Grid;
    boardRenderer->material().patternColor = Vec4{kBoardEdge.x, kBoardEdge.y, kBoardEdge.z, 0.16f};
    // The scene's layers run from the board at -10 through the guide line at 0 and the crossing
    // bodies at 1 to 3 up to the bursts at 20 and 21. New objects need an order that fits between
    // them.
    boardRenderer->sortingOrder = -10;

    // Three bodies lying across each other; a higher sorting order lies on top.
    AddBody(e, "SunBody", Vec3{-0.5f, kBodyRadius, 3.2f}, 90.0f, 9.0f, kSun, 1);
    AddBody(e, "CoralBody", Vec3{-1.2f, kBodyRadius, 1.0f}, 35.0f, 9.0f, kCoral, 2);
    AddBody(e, "TealBody", Vec3{1.4f, kBodyRadius, 1.2f}, -30.0f, 8.0f, kTeal, 3);

    engine::SceneObject* ball = e.CreateObject("Ball");
    ball->transform().SetPosition(Vec3{3.6f, 1.1f, -5.0f});
    auto* ballRenderer = ball->AddComponent<engine::MeshRenderer>();
    ballRenderer->mesh = engine::MakeCapsule(1.1f, 1.4f);
    ballRenderer->material().color = kSky;
    ball->AddComponent<Turn>();

    engine::SceneObject* guide = e.CreateObject("GuideLine");
    auto* line = guide->AddComponent<engine::LineRenderer>();
    std::vector<Vec3> points;
    // Both ends are included, giving 41 points. The line runs from (-6, -3.2) to (1, -6.2) in x
    // and z with one full sine wave on it; at t = 0.25 the wave adds its full 0.8, so z is -3.15.
    for (int i = 0; i <= 40; ++i) {
        const float t = static_cast<float>(i) / 40.0f;
        points.push_back(
            {-6.0f + 7.0f * t, 0.02f,
             -3.2f - 3.0f * t + 0.8f * std::sin(t * 2.0f * std::numbers::pi_v<float>)});
    }
    line->SetPositions(points);
    line->width = 0.22f;
    line->color = Vec4{0.55f, 0.45f, 0.72f, 0.9f};
    line->sortingOrder = 0;

    engine::SceneObject* confetti = e.CreateObject("Confetti");
    confetti->transform().SetPosition(Vec3{0.0f, 4.0f, 6.5f});
    auto* burst = confetti->AddComponent<engine::ParticleBurst>();
    burst->count = 70;
    burst->speed = 11.0f;
    burst->spread = 150.0f;
    burst->lifetime = 2.4f;
    burst->sortingOrder = 20;
    // Has to sit on the same object as the burst, since it looks for one among its own components.
    confetti->AddComponent<RepeatBurst>();

    // BuildInterface looks this object up by name, so a new name must be changed there too.
    engine::SceneObject* coins = e.CreateObject("Coins");
    coins->transform().SetPosition(Vec3{0.0f, 4.0f, -6.5f});
    auto* coinBurst = coins->AddComponent<engine::ParticleBurst>();
    coinBurst->shape = engine::ParticleShape::Coin;
    coinBurst->colors = {Vec4{1.0f, 0.80f, 0.25f, 1.0f}, Vec4{1.0f, 0.87f, 0.45f, 1.0f}};
    coinBurst->count = 16;
    coinBurst->size = 0.95f;
    coinBurst->speed = 12.0f;
    coinBurst->spread = 70.0f;
    coinBurst->direction = Vec3{0.0f, 1.0f, 1.0f};
    // Coins should fly on a button press, not when the scene opens.
    coinBurst->playOnEnable = false;
    coinBurst->sortingOrder = 21;
}

void BuildInterface(engine::Engine& e) {
    engine::SceneObject* canvasObject = e.CreateObject("Canvas");
    canvasObject->AddComponent<engine::Canvas>();

    AddText(e, "title", canvasObject, Vec2{0.5f, 0.0f}, Vec2{900.0f, 170.0f}, Vec2{0.0f, 110.0f},
            "Knotted", 140.0f, true, kInk);
    AddText(e, "subtitle", canvasObject, Vec2{0.5f, 0.0f}, Vec2{900.0f, 80.0f}, Vec2{0.0f, 270.0f},
            "Tap the button for a coin", 50.0f, false, kInk);
    engine::Text* count =
        AddText(e, "soundCount", canvasObject, Vec2{0.5f, 1.0f}, Vec2{900.0f, 70.0f},
                Vec2{0.0f, -140.0f}, "Sounds played: 0", 44.0f, false, kInk);

    engine::SceneObject* button = AddUi(e, "PlaySound", canvasObject, Vec2{0.5f, 1.0f},
                                        Vec2{620.0f, 170.0f}, Vec2{0.0f, -260.0f});
    auto* face = button->AddComponent<engine::Image>();
    face->sprite.shape = engine::ImageShape::RoundedRectangle;
    // Half the button's height of 170, which makes the ends full half circles.
    face->sprite.cornerRadius = 85.0f;
    face->color = kCoral;
    auto* press = button->AddComponent<engine::Button>();
    AddText(e, "label", button, Vec2{0.5f, 0.5f}, Vec2{560.0f, 150.0f}, Vec2{0.0f}, "Play sound",
            66.0f, true, kWhite);

    auto* source = button->AddComponent<engine::AudioSource>();
    source->outputAudioMixerGroup = &e.System<engine::AudioSystem>().mixer().sfx();

    auto* action = button->AddComponent<CoinButton>();
    action->source = source->refAs<engine::AudioSource>();
    action->counter = count->refAs<engine::Text>();
    // Neither lookup is tested for null, so BuildWorld must already have made "Coins" with its
    // burst.
    action->coins =
        e.Find("Coins")->GetComponent<engine::ParticleBurst>()->refAs<engine::ParticleBurst>();
    // The listener holds a ref and not a bare pointer, so a click that comes after the component
    // is gone does nothing.
    press->onClick.AddPersistentListener([ref = action->refAs<CoinButton>()] {
        if (CoinButton* b = ref.get()) {
            b->Press();
        }
    });
}

}  // namespace

void RegisterDemoScene(engine::Engine& engine) {
    // Registering stores the builder; the objects are made when the scene is loaded. The lambda
    // captures nothing and works on the engine it is handed.
    engine.scenes().Register("Demo", [](engine::Engine& e) {
        BuildWorld(e);
        BuildInterface(e);
    });
}

}  // namespace app
