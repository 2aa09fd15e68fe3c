#pragma once

#include <filesystem>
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
//
// The status is the device's, as the real SDK keeps it: content/ads.json gives it for a first
// launch, and every change is kept in the data folder, where later launches find it.
class ConsentSdk : public engine::EngineSystem {
  public:
    enum class FormScript { Accept, Dismiss, LoadError, ShowError };
    static constexpr const char* kStatusFile = "consent.json";

    explicit ConsentSdk(engine::Engine& engine);

    // The data folder that keeps the status between launches; the status kept there, if any,
    // replaces the first launch's. An empty path keeps nothing.
    void SetDataDir(std::filesystem::path dir);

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
    void ChangeStatus(sdk::ConsentStatus status);
    void KeepStatus() const;

    std::filesystem::path dataDir_;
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
