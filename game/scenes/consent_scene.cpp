/*
 * Builds the start-up screen where the player is asked about privacy: a logo, a loading text and
 * two consent forms, all but the logo hidden at first. The game's own form reports to GDPRScript
 * and the network's test form to ConsentFormView, each through its buttons. BuildConsentScene
 * creates the script on a switched-off object, gives it the links and handles, and switches it on
 * once both forms exist. From then on the script holds the handles to the loading text and the
 * game's own form.
 */
#include "engine/core/engine.h"
#include "game/ads/consent_form_view.h"
#include "game/ads/gdpr_script.h"
#include "game/scenes/scenes.h"
#include "game/scenes/ui_kit.h"
#include "game/scenes/world_kit.h"

namespace game {
namespace {

using engine::Vec2;
using engine::Vec4;
using namespace ui;

// The script has to exist before this runs, because the buttons are bound to its methods. The
// finished panel is handed back through script->localConsent and not as a return value.
void AddOwnPanel(engine::Engine& e, engine::SceneObject* canvas, GDPRScript* script) {
    engine::SceneObject* panel = AddShade(e, "localConsent", canvas);
    engine::SceneObject* card =
        AddCard(e, "localConsentCard", panel, Vec2{900.0f, 1180.0f}, "Your privacy");
    AddLabel(e, "localConsentText", card, kCentre, Vec2{780.0f, 420.0f}, Vec2{0.0f, -210.0f},
             "Knotted shows ads to stay free.\nWe and our partners use your\ndevice's data "
             "to measure and\nchoose the ads you see.",
             50.0f, false, palette::kInkSoft);
    AddButton(e, "Yes", card, kCentre, Vec2{620.0f, 160.0f}, Vec2{0.0f, 110.0f}, "Accept",
              palette::kGreen, Call(script, &GDPRScript::Yes));
    // Shares a row with the next button: each is 380 wide and shifted 205 from the middle, which
    // leaves a gap of 30 between them.
    AddButton(e, "openPrivacyPolicy", card, kBottom, Vec2{380.0f, 120.0f}, Vec2{-205.0f, -120.0f},
              "Privacy policy", palette::kSky, Call(script, &GDPRScript::openPrivacyPolicy), 44.0f);
    AddButton(e, "openTermPolicy", card, kBottom, Vec2{380.0f, 120.0f}, Vec2{205.0f, -120.0f},
              "Terms of use", palette::kSky, Call(script, &GDPRScript::openTermPolicy), 44.0f);
    panel->SetActive(false);
    script->localConsent = panel->ref();
}

// The network's own form, as its stand-in puts it on screen.
void AddNetworkForm(engine::Engine& e, engine::SceneObject* canvas) {
    // Sits on the canvas and not on the form, so it stays active while the form is switched off.
    auto* view = canvas->AddComponent<ConsentFormView>();
    engine::SceneObject* form = AddShade(e, "consentForm", canvas);
    engine::SceneObject* card =
        AddCard(e, "consentFormCard", form, Vec2{900.0f, 1000.0f}, "Personalised ads");
    AddLabel(e, "consentFormText", card, kCentre, Vec2{780.0f, 360.0f}, Vec2{0.0f, -150.0f},
             "Test consent form of the\nad network: may your data be\nused to choose the ads "
             "you see?",
             50.0f, false, palette::kInkSoft);
    AddButton(e, "consentAgree", card, kCentre, Vec2{620.0f, 150.0f}, Vec2{0.0f, 110.0f}, "I agree",
              palette::kGreen, Call(view, &ConsentFormView::Agree));
    AddButton(e, "consentDecline", card, kCentre, Vec2{620.0f, 150.0f}, Vec2{0.0f, 300.0f},
              "Not now", palette::kSky, Call(view, &ConsentFormView::Decline));
    form->SetActive(false);
    view->form = form->ref();
}

}  // namespace

void BuildConsentScene(engine::Engine& e, const GameContext& context) {
    world::AddMainCamera(e, palette::kBackground);
    engine::SceneObject* canvas = AddCanvas(e, "Canvas", 0);
    AddImage(AddStretch(e, "background", canvas), palette::kBackground,
             engine::ImageShape::Rectangle);
    AddStartUpLogo(e, canvas);
    engine::SceneObject* loading =
        AddNode(e, "Loading", canvas, kBottom, Vec2{700.0f, 120.0f}, Vec2{0.0f, -260.0f});
    AddLabel(e, "LoadingText", loading, kCentre, Vec2{700.0f, 120.0f}, Vec2{0.0f}, "Loading...",
             60.0f, true, palette::kInk);
    // Switched off but still reachable: the script gets the handle below.
    loading->SetActive(false);

    engine::SceneObject* holder = e.CreateObject("GDPRScript");
    holder->SetActive(false);  // starts once its handles are wired
    auto* script = holder->AddComponent<GDPRScript>();
    script->PrivacyPolicyLink = context.settings.consent.privacyPolicy;
    script->TermConditionsLink = context.settings.consent.termsAndConditions;
    script->testDeviceId = context.settings.consent.testDeviceId;
    script->Loading = loading->ref();
    // The canvas orders stack the screen: background and loading text at 0, the game's own form at
    // 10 and the network's form at 20, above both.
    AddOwnPanel(e, AddCanvas(e, "PanelCanvas", 10), script);
    AddNetworkForm(e, AddCanvas(e, "FormCanvas", 20));
    // Must follow both form builders: switched on sooner, the script could start with no
    // localConsent handle and no ConsentFormView in the scene.
    holder->SetActive(true);
}

}  // namespace game
