#pragma once

#include <memory>
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/scene_object.h"

namespace sdk {
class ConsentForm;
struct FormError;
}  // namespace sdk

namespace game {

// The consent screen before the splash: asks the network's consent SDK whether consent to
// personalised ads is needed, shows the network's form where it is, and otherwise offers the
// game's own panel on the first run. Every path ends in the splash scene or in that panel,
// whose accept button leads there too.
class GDPRScript : public engine::Component {
  public:
    static constexpr const char* kFirstTime = "IsFirsttime";
    static constexpr const char* kFormConsent = "IsFirsttime1";

    engine::Ref<engine::SceneObject> localConsent;
    std::string SplashScreen = "SplashScreen";
    std::string PrivacyPolicyLink;
    std::string TermConditionsLink;
    engine::Ref<engine::SceneObject> Loading;
    bool netAvailable = false;
    // The device the consent SDK's debug settings place in the EEA.
    std::string testDeviceId;

    void Start() override;

    void Yes();
    void openPrivacyPolicy();
    void openTermPolicy();

  private:
    static bool IsInternetAvailable();
    void Initilize();
    void checkafterinternetcheck();
    void OnConsentInfoUpdated(const sdk::FormError* error);
    void LoadConsentForm();
    void OnLoadConsentForm(std::shared_ptr<sdk::ConsentForm> consentForm,
                           const sdk::FormError* error);
    void OnShowForm(const sdk::FormError* error);
    void LoadLocalConsent();
    void SwitchScene();
    void SaveFormAndSwtichScene();
    // The engine's delayed call of one of the operations above, 0.1 s of game time later.
    void Later(const char* name, void (GDPRScript::*operation)());

    std::shared_ptr<sdk::ConsentForm> _consentForm;
};

}  // namespace game
