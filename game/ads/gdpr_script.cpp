/*
 * Walks the player through consent and then loads the splash scene. The chain runs from Start
 * through the connection check, the consent update, the form load and the form display, and each
 * step may leave it for SwitchScene or LoadLocalConsent. Steps are mostly linked by Later, while
 * the SDK's answers arrive through callbacks. Two saved preferences decide whether the game's own
 * panel is needed on later runs.
 */
#include "game/ads/gdpr_script.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/platform/app_services.h"
#include "engine/platform/preferences.h"
#include "game/ads/norv_ads_manager.h"
#include "sdk/ads/consent_sdk.h"

namespace game {
namespace {

constexpr double kDelayedCall = 0.1;

sdk::ConsentSdk& Consent() {
    return engine::Engine::Current().System<sdk::ConsentSdk>();
}

}  // namespace

bool GDPRScript::IsInternetAvailable() {
    return Norv_AdsManager::IsInternetAvailable();
}

void GDPRScript::Later(const char* name, void (GDPRScript::*operation)()) {
    Invoke(name, kDelayedCall, [this, operation] { (this->*operation)(); });
}

void GDPRScript::Start() {
    engine::AppServices::SetSleepTimeout(engine::AppServices::kSleepNever);
    Later("Initilize", &GDPRScript::Initilize);
}

void GDPRScript::Initilize() {
    checkafterinternetcheck();
}

void GDPRScript::checkafterinternetcheck() {
    // Offline, the SDK is not consulted at all and the decision falls to the saved preferences.
    if (!IsInternetAvailable()) {
        Later("LoadLocalConsent", &GDPRScript::LoadLocalConsent);
        return;
    }
    sdk::ConsentRequestParameters request;
    request.tagForUnderAgeOfConsent = false;
    request.debugSettings.geography = sdk::DebugGeography::EEA;
    request.debugSettings.testDeviceHashedIds = {testDeviceId};
    // A status already known settles the matter without a request: Obtained goes to the splash,
    // NotRequired to the local check. Other values need the update below.
    switch (Consent().status()) {
        case sdk::ConsentStatus::Obtained:
            Later("SwitchScene", &GDPRScript::SwitchScene);
            return;
        case sdk::ConsentStatus::NotRequired:
            Later("LoadLocalConsent", &GDPRScript::LoadLocalConsent);
            return;
        default:
            break;
    }
    // The SDK may answer after this object is gone, so its callbacks hold a Ref and check it
    // instead of capturing the raw pointer.
    engine::Ref<GDPRScript> self = refAs<GDPRScript>();
    Consent().Update(request, [self](const sdk::FormError* error) {
        if (GDPRScript* script = self.get()) {
            script->OnConsentInfoUpdated(error);
        }
    });
}

void GDPRScript::OnConsentInfoUpdated(const sdk::FormError* error) {
    // A failed update goes on to the splash without showing the local panel, whereas a completed
    // update with no form available uses the local check.
    if (error) {
        engine::Log::Info("consent information update failed: " + error->Message);
        Later("SwitchScene", &GDPRScript::SwitchScene);
    } else if (Consent().status() == sdk::ConsentStatus::Obtained) {
        Later("SwitchScene", &GDPRScript::SwitchScene);
    } else if (Consent().IsConsentFormAvailable()) {
        LoadConsentForm();
    } else {
        Later("LoadLocalConsent", &GDPRScript::LoadLocalConsent);
    }
}

void GDPRScript::LoadConsentForm() {
    engine::Ref<GDPRScript> self = refAs<GDPRScript>();
    Consent().LoadConsentForm(
        [self](std::shared_ptr<sdk::ConsentForm> form, const sdk::FormError* error) {
            if (GDPRScript* script = self.get()) {
                script->OnLoadConsentForm(std::move(form), error);
            }
        });
}

void GDPRScript::OnLoadConsentForm(std::shared_ptr<sdk::ConsentForm> consentForm,
                                   const sdk::FormError* error) {
    if (error) {
        engine::Log::Info("consent form failed to load: " + error->Message);
        Later("LoadLocalConsent", &GDPRScript::LoadLocalConsent);
        return;
    }
    // Kept in a member so that the form still has an owner after this method returns, while it is
    // on screen.
    _consentForm = std::move(consentForm);
    const sdk::ConsentStatus status = Consent().status();
    if (status == sdk::ConsentStatus::Obtained) {
        Later("SwitchScene", &GDPRScript::SwitchScene);
    } else if (status == sdk::ConsentStatus::Required && _consentForm) {
        engine::Ref<GDPRScript> self = refAs<GDPRScript>();
        _consentForm->Show([self](const sdk::FormError* showError) {
            if (GDPRScript* script = self.get()) {
                script->OnShowForm(showError);
            }
        });
    } else {
        Later("LoadLocalConsent", &GDPRScript::LoadLocalConsent);
    }
}

// Only an obtained consent is saved. A display error moves on without writing a preference, so the
// next run goes through the checks again; a form closed with any other status falls back to the
// local check.
void GDPRScript::OnShowForm(const sdk::FormError* error) {
    if (error) {
        engine::Log::Info("consent form failed to show: " + error->Message);
        Later("SwitchScene", &GDPRScript::SwitchScene);
    } else if (Consent().status() == sdk::ConsentStatus::Obtained) {
        Later("SaveFormAndSwtichScene", &GDPRScript::SaveFormAndSwtichScene);
    } else {
        Later("LoadLocalConsent", &GDPRScript::LoadLocalConsent);
    }
}

void GDPRScript::LoadLocalConsent() {
    // Either flag is enough to skip the panel. On a first run both read 0 and the panel opens; Yes
    // then stores 1 under kFirstTime, so the next call goes straight to the splash.
    if (engine::Preferences::GetInt(kFirstTime) != 0 ||
        engine::Preferences::GetInt(kFormConsent) != 0) {
        SwitchScene();
        return;
    }
    if (engine::SceneObject* panel = localConsent.get()) {
        panel->SetActive(true);
    }
}

// Writes no preference, unlike SaveFormAndSwtichScene, so paths that end here leave the local
// panel still due on a later run.
void GDPRScript::SwitchScene() {
    engine().scenes().LoadSceneAsync(SplashScreen);
}

void GDPRScript::SaveFormAndSwtichScene() {
    engine::Log::Info("Obtained");
    engine::Preferences::SetInt(kFormConsent, 1);
    engine::Preferences::SetInt(kFirstTime, 1);
    engine().scenes().LoadSceneAsync(SplashScreen);
}

void GDPRScript::Yes() {
    // Only kFirstTime is set, since kFormConsent records consent obtained through the SDK's form.
    engine::Preferences::SetInt(kFirstTime, 1);
    if (engine::SceneObject* panel = localConsent.get()) {
        panel->SetActive(false);
    }
    if (engine::SceneObject* loading = Loading.get()) {
        loading->SetActive(true);
    }
    engine().scenes().LoadSceneAsync(SplashScreen);
}

void GDPRScript::openPrivacyPolicy() {
    engine::AppServices::OpenURL(PrivacyPolicyLink);
}

void GDPRScript::openTermPolicy() {
    engine::AppServices::OpenURL(TermConditionsLink);
}

}  // namespace game
