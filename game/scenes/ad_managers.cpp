/*
 * Builds the single object that carries advertising: two ad managers, a view for the simulated
 * ads, and the panels and strips they show. AddAdManagers creates the root inactive, copies the ad
 * settings into the managers, builds the interface beneath it, stores handles to the pieces in
 * MaxManager's UI and in AdScreenView, and activates the root last. The panels, strips and ad
 * screen are each switched off as they are built, so activating the root reveals none of them by
 * itself.
 */
#include "game/scenes/ad_managers.h"

#include "engine/core/engine.h"
#include "engine/ui/canvas.h"
#include "engine/ui/tap_blocker.h"
#include "game/ads/ad_screen_view.h"
#include "game/ads/admob_manager.h"
#include "game/ads/banner_strip.h"
#include "game/ads/max_manager.h"
#include "game/content/game_settings.h"
#include "game/scenes/ui_kit.h"

namespace game {
namespace {

using engine::Vec2;
using engine::Vec4;
using namespace ui;

// Ads draw over every scene's interface, the loading overlay included.
constexpr int kAdCanvasOrder = 1000;
constexpr float kBannerHeight = BannerStrip::kHeight;
constexpr Vec4 kAdBackdrop{0.10f, 0.09f, 0.14f, 1.0f};
constexpr Vec4 kTestTag{1.0f, 0.86f, 0.20f, 1.0f};

// Remembers the root between calls. Being a handle and not a plain pointer, it can be tested after
// the object is gone, so a later engine gets an object of its own.
engine::Ref<engine::SceneObject> g_adObject;

// Called once per banner position with a different anchor. The name prefixes the child objects, so
// the three strips have distinct names, and the strip comes back hidden.
engine::SceneObject* AddBannerStrip(engine::Engine& e, const std::string& name,
                                    engine::SceneObject* canvas, Vec2 anchor) {
    // An element sits on its anchor, so these strips lie flush with their edge.
    engine::SceneObject* strip = AddNode(e, name, canvas, anchor, Vec2{1080.0f, kBannerHeight});
    AddImage(strip, Vec4{0.97f, 0.97f, 0.99f, 1.0f}, engine::ImageShape::Rectangle)
        ->sprite.outlineColor = Vec4{0.75f, 0.75f, 0.80f, 1.0f};
    strip->AddComponent<engine::TapBlocker>();
    auto* tag = AddImage(
        AddNode(e, name + "Tag", strip, Vec2{0.0f, 0.5f}, Vec2{150.0f, 70.0f}, Vec2{100.0f, 0.0f}),
        kTestTag, engine::ImageShape::RoundedRectangle, 14.0f);
    tag->raycastTarget = false;
    AddLabel(e, name + "TagText", &tag->object(), kCentre, Vec2{140.0f, 60.0f}, Vec2{0.0f}, "AD",
             40.0f, true, palette::kInk);
    AddLabel(e, name + "Text", strip, kCentre, Vec2{760.0f, 120.0f}, Vec2{80.0f, 0.0f},
             "Test banner advertisement", 44.0f, true, palette::kInkSoft);
    strip->SetActive(false);
    return strip;
}

// A panel on a dimmed layer, hidden until something shows it.
engine::SceneObject* AddAdPanel(engine::Engine& e, const std::string& name,
                                engine::SceneObject* canvas, Vec2 size, const std::string& title,
                                Vec4 titleColor, engine::SceneObject** card) {
    // The card goes back through `card` for the caller to fill, while the returned shade is what
    // gets shown or hidden; the card, its child, follows it.
    engine::SceneObject* panel = AddShade(e, name, canvas);
    *card = AddCard(e, name + "Card", panel, size, title, titleColor);
    panel->SetActive(false);
    return panel;
}

// Lays out the simulated full-screen ad and leaves in `view` the handles needed to drive it. The
// reward notice and the close button are hidden on their own as well as with the screen, so
// showing the screen alone brings up neither.
void AddAdScreen(engine::Engine& e, engine::SceneObject* canvas, AdScreenView* view) {
    engine::SceneObject* screen = AddStretch(e, "adScreen", canvas);
    AddImage(screen, kAdBackdrop, engine::ImageShape::Rectangle);
    screen->AddComponent<engine::TapBlocker>();
    auto* tag =
        AddImage(AddNode(e, "adTestTag", screen, kTop, Vec2{620.0f, 110.0f}, Vec2{0.0f, 170.0f}),
                 kTestTag, engine::ImageShape::RoundedRectangle, 55.0f);
    AddLabel(e, "adTestTagText", &tag->object(), kCentre, Vec2{580.0f, 100.0f}, Vec2{0.0f},
             "TEST ADVERTISEMENT", 50.0f, true, palette::kInk);
    view->adKindText =
        AddLabel(e, "adKindText", screen, kTop, Vec2{900.0f, 80.0f}, Vec2{0.0f, 290.0f}, "", 46.0f,
                 false, Vec4{0.85f, 0.85f, 0.92f, 1.0f})
            ->refAs<engine::Text>();
    // Placeholder art: soft shapes in the game's colours, plainly not a real product.
    engine::SceneObject* art =
        AddNode(e, "adArt", screen, kCentre, Vec2{820.0f}, Vec2{0.0f, -35.0f});
    AddImage(art, Vec4{0.22f, 0.20f, 0.30f, 1.0f}, engine::ImageShape::RoundedRectangle, 90.0f)
        ->raycastTarget = false;
    const Vec4 colours[] = {palette::kCoral, palette::kSun, palette::kGreen, palette::kSky};
    // Lays the beads in a two by two grid: the remainder picks the column and the quotient the
    // row. Bead 0 lands at (-150, -210) and bead 3 at (150, 90); with centres 300 apart and a
    // width of 220, a gap of 80 remains.
    for (int i = 0; i < 4; ++i) {
        const float x = (static_cast<float>(i % 2) - 0.5f) * 300.0f;
        const float y = (static_cast<float>(i / 2) - 0.5f) * 300.0f - 60.0f;
        AddImage(AddNode(e, "adArtBead", art, kCentre, Vec2{220.0f}, Vec2{x, y}), colours[i],
                 engine::ImageShape::Circle)
            ->raycastTarget = false;
    }
    AddLabel(e, "adArtText", art, kBottom, Vec2{760.0f, 110.0f}, Vec2{0.0f, -90.0f}, "Your ad here",
             70.0f, true, palette::kWhite);
    view->adCountdownText = AddLabel(e, "adCountdownText", screen, kBottom, Vec2{900.0f, 110.0f},
                                     Vec2{0.0f, -330.0f}, "", 64.0f, true, palette::kWhite)
                                ->refAs<engine::Text>();
    // Reaches from 190 to 320 above the bottom edge, which leaves the countdown, starting at 330,
    // readable while both are up.
    engine::SceneObject* notice =
        AddNode(e, "adRewardNotice", screen, kBottom, Vec2{720.0f, 130.0f}, Vec2{0.0f, -190.0f});
    AddImage(notice, palette::kGreen, engine::ImageShape::RoundedRectangle, 65.0f);
    AddLabel(e, "adRewardNoticeText", notice, kCentre, Vec2{680.0f, 110.0f}, Vec2{0.0f},
             "Reward earned!", 58.0f, true, palette::kWhite);
    notice->SetActive(false);
    view->rewardNotice = notice->ref();
    engine::Button* close =
        AddRoundButton(e, "CloseAd", screen, Vec2{1.0f, 0.0f}, 120.0f, Vec2{-40.0f, 40.0f}, "X",
                       Vec4{0.35f, 0.33f, 0.42f, 1.0f}, Call(view, &AdScreenView::CloseAd));
    close->object().SetActive(false);
    view->closeButton = close->object().ref();
    screen->SetActive(false);
    view->adScreen = screen->ref();
}

}  // namespace

void AddAdManagers(engine::Engine& e, const content::GameSettings& settings) {
    // The object survives loads, and goes with its engine.
    if (g_adObject) {
        // A second call leaves everything as it is, so the settings passed then have no effect.
        return;
    }
    engine::SceneObject* root = e.CreateObject("AdsManager");
    g_adObject = root->ref();
    root->SetActive(false);  // wakes once every handle is wired
    e.DontDestroyOnLoad(root);
    root->AddComponent<engine::Canvas>()->sortingOrder = kAdCanvasOrder;

    const content::AdSettings& ads = settings.ads;
    auto* max = root->AddComponent<MaxManager>();
    // Only the exact text "TestAds" selects test ads; any other value, a different letter case
    // included, selects live ads.
    max->adType = ads.adType == "TestAds" ? AdType::TestAds : AdType::LiveAds;
    // The cast carries the number over as it is, so the setting has to follow the numbering of
    // sdk::BannerPosition.
    max->bannerPosition = static_cast<sdk::BannerPosition>(ads.bannerPosition);
    max->maxSdkKey = ads.maxSdkKey;
    max->appOpenID = ads.appOpenID;
    max->bannerID = ads.bannerID;
    max->interstitialID = ads.interstitialID;
    max->rewardedID = ads.rewardedID;
    max->revenuePlatform = ads.revenuePlatform;
    max->revenueSource = ads.mediationRevenueSource;

    auto* direct = root->AddComponent<AdmobManager>();
    direct->appID = ads.directAppID;
    direct->bannerID = ads.directBannerID;
    direct->appOpenID = ads.directAppOpenID;
    direct->rewardedInterID = ads.directRewardedInterID;
    direct->testBannerID = ads.testBannerID;
    direct->testAppOpenID = ads.testAppOpenID;
    direct->testRewardedInterID = ads.testRewardedInterID;
    direct->rewardedInterKeyword = ads.rewardedInterKeyword;
    direct->revenueSource = ads.directRevenueSource;

    auto* view = root->AddComponent<AdScreenView>();
    view->bannerTop = AddBannerStrip(e, "adBannerTop", root, kTop)->ref();
    view->bannerCentre = AddBannerStrip(e, "adBannerCentre", root, kCentre)->ref();
    view->bannerBottom = AddBannerStrip(e, "adBannerBottom", root, kBottom)->ref();

    // A reference, so that the handles assigned below land in the manager itself and not in a
    // copy.
    MyAdsManagerUI& ui = max->UI;
    // Shared by both panels: each AddAdPanel call overwrites it, so a panel's contents must be
    // added before the next panel is made.
    engine::SceneObject* card = nullptr;
    engine::SceneObject* offline = AddAdPanel(e, "noInternetPanel", root, Vec2{860.0f, 760.0f},
                                              "No internet", palette::kCoral, &card);
    AddLabel(e, "noInternetText", card, kCentre, Vec2{760.0f, 300.0f}, Vec2{0.0f, 40.0f},
             "Check your connection.\nThe game goes on as soon\nas you are back online.", 52.0f,
             false, palette::kInkSoft);
    ui.noInternetPanel = offline->ref();

    engine::SceneObject* reward = AddNode(e, "rewardPanel", root, kCentre, Vec2{10.0f});
    reward->SetActive(false);
    ui.rewardPanel = reward->ref();

    engine::SceneObject* timer = AddAdPanel(e, "timerPanel", root, Vec2{860.0f, 760.0f},
                                            "Double reward!", palette::kGreen, &card);
    ui.timerText = AddLabel(e, "timerText", card, kCentre, Vec2{760.0f, 140.0f}, Vec2{0.0f, -20.0f},
                            "AD STARTING IN 5", 70.0f, true, palette::kInk)
                       ->refAs<engine::Text>();
    // The button is made with an empty action, so a press has no effect until something holding
    // the handle attaches one.
    ui.noThanksBtn = AddButton(e, "noThanksBtn", card, kBottom, Vec2{520.0f, 150.0f},
                               Vec2{0.0f, -120.0f}, "No thanks", palette::kCoral, {})
                         ->refAs<engine::Button>();
    ui.timerPanel = timer->ref();

    AddAdScreen(e, root, view);
    root->SetActive(true);
}

}  // namespace game
