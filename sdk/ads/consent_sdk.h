#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/engine_system.h"
#include "sdk/ads/ad_settings.h"

namespace sdk {

enum class DebugGeography { Disabled, EEA, NotEEA };

struct ConsentDebugSettings {
    DebugGeography geography = DebugGeography::Disabled;
    std::vector<std::string> testDeviceHashedIds;
};

struct ConsentRequestParameters {
    bool tagForUnderAgeOfConsent = false;
    ConsentDebugSettings debugSettings;
};

struct FormError {
    int ErrorCode = 0;
    std::string Message;
};

using FormCallback = std::function<void(const FormError*)>;

class ConsentSdk;

// A loaded consent form. Showing it puts it on screen until the player answers.
class ConsentForm {
  public:
    explicit ConsentForm(ConsentSdk& sdk) : sdk_(sdk) {}
    void Show(FormCallback onDismissed);

  private:
    ConsentSdk& sdk_;
};

// Stand-in for the direct network's consent SDK: the consent status, the information update,
// form availability, form load and show. Answers come after the latencies of content/ads.json,
// on the main thread. Scenario controls set the status and what the next update, load or show
// does.
class ConsentSdk : public engine::EngineSystem {
  public:
    enum class FormScript { Accept, Dismiss, LoadError, ShowError };

    explicit ConsentSdk(engine::Engine& engine);

    sdk::ConsentStatus status() const { return status_; }
    void Update(const ConsentRequestParameters& parameters, FormCallback onUpdated);
    bool IsConsentFormAvailable() const;
    void LoadConsentForm(std::function<void(std::shared_ptr<ConsentForm>, const FormError*)> done);

    void SetStatus(sdk::ConsentStatus status);
    void ScriptForm(FormScript script) { formScript_ = script; }
    void ScriptUpdateError() { updateError_ = true; }
    bool formOnScreen() const { return formOnScreen_; }
    // The player's answer to the form on screen: consent (Obtained) or not (status unchanged).
    void AnswerForm(bool consent);
    int updates() const { return updates_; }

  private:
    friend class ConsentForm;
    void ShowForm(FormCallback onDismissed);

    sdk::ConsentStatus status_;
    bool updated_ = false;
    bool updateError_ = false;
    bool formOnScreen_ = false;
    int updates_ = 0;
    std::optional<FormScript> formScript_;
    FormCallback onDismissed_;
    int shownForms_ = 0;
};

}  // namespace sdk
