#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/builtin_clips.h"
#include "engine/core/engine.h"
#include "game/menus/splash.h"
#include "game/records/save_data.h"
#include "game/scenes/persistent_services.h"
#include "game/scenes/scenes.h"
#include "game/scenes/ui_kit.h"
#include "game/scenes/world_kit.h"

namespace game {

void BuildSplashScene(engine::Engine& e, const GameContext& context) {
    using namespace ui;
    using engine::Vec2;
    using engine::Vec4;
    AddPersistentServices(e, context.settings);
    world::AddMainCamera(e, palette::kBackground);

    engine::SceneObject* canvas = AddCanvas(e, "Canvas", 0);
    AddImage(AddStretch(e, "background", canvas), palette::kBackground,
             engine::ImageShape::Rectangle);
    // Big soft circles behind the title, like light through a window.
    AddImage(AddNode(e, "glowLeft", canvas, Vec2{0.0f, 0.25f}, Vec2{900.0f}, Vec2{60.0f, 0.0f}),
             Vec4{1.0f, 1.0f, 1.0f, 0.22f}, engine::ImageShape::Circle)
        ->raycastTarget = false;
    AddImage(AddNode(e, "glowRight", canvas, Vec2{1.0f, 0.8f}, Vec2{1100.0f}, Vec2{-40.0f, 0.0f}),
             Vec4{1.0f, 0.92f, 0.96f, 0.30f}, engine::ImageShape::Circle)
        ->raycastTarget = false;
    AddStartUpLogo(e, canvas);
    AddLabel(e, "tagline", canvas, kCentre, Vec2{900.0f, 90.0f}, Vec2{0.0f, 60.0f},
             "Untangle every snake", 58.0f, false, palette::kInkSoft);
    const LoadingBar bar =
        AddLoadingBar(e, canvas, kBottom, Vec2{0.0f, -330.0f}, 760.0f, palette::kGreen);

    // The game's own chime as the splash comes up; the menu applies the sound switch to the
    // mixer only later, so a player who turned sound off is asked here.
    engine::SceneObject* chimeObject = e.CreateObject("SplashChime");
    chimeObject->SetActive(false);
    auto* chime = chimeObject->AddComponent<engine::AudioSource>();
    chime->clip = engine::BuiltinClips::Get("chime");
    chime->playOnAwake = SaveData::Sound();
    chime->volume = 0.8f;
    chime->outputAudioMixerGroup = &e.System<engine::AudioSystem>().mixer().sfx();
    chimeObject->SetActive(true);
    // What play needs and the splash does not is made while the splash shows, off this thread,
    // so that the first entry into play has no long frame.
    engine::BuiltinClips::PrepareInBackground();
    context.skinning.Prefetch();

    auto* splash = e.CreateObject("Splash")->AddComponent<Splash>();
    splash->fillBar = bar.fill->refAs<engine::Image>();
    splash->progressText = bar.percent->refAs<engine::Text>();
}

}  // namespace game
