/*
 * Keeps a consent status in memory and in a small JSON file, and answers update, form load and
 * form show requests through callbacks posted to the AdSimulator. Whether a request fails is
 * settled when it is made; the posted call only delivers the answer. A form counts as available
 * only once an update has succeeded. SetDataDir has to come before the first status change, or
 * that change isn't written.
 */
#include "sdk/ads/consent_sdk.h"

#include <fstream>
#include <system_error>

#include <nlohmann/json.hpp>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/platform/app_services.h"
#include "engine/platform/json_file.h"
#include "sdk/ads/ad_simulator.h"

namespace sdk {
namespace {

// {"status": "Obtained"} is all the file holds.
constexpr std::size_t kStatusFileCap = 4096;

void Say(const std::string& text) {
    engine::Log::Info("consent sdk: " + text);
}

bool Online() {
    return engine::AppServices::internetReachability() != engine::NetworkReachability::NotReachable;
}

}  // namespace

void ConsentForm::Show(FormCallback onDismissed) {
    sdk_.ShowForm(std::move(onDismissed));
}

ConsentSdk::ConsentSdk(engine::Engine& engine)
    : EngineSystem(engine), status_(engine.System<AdSimulator>().settings().consent.status) {}

void ConsentSdk::SetDataDir(std::filesystem::path dir) {
    dataDir_ = std::move(dir);
    if (dataDir_.empty()) {
        return;
    }
    const std::filesystem::path file = dataDir_ / kStatusFile;
    std::error_code ec;
    // symlink_status looks at the link itself, so a dangling link goes on to the read instead of
    // passing for a first launch.
    if (!std::filesystem::exists(std::filesystem::symlink_status(file, ec))) {
        return;  // a first launch: the status comes from content/ads.json
    }
    nlohmann::json doc;
    std::string error = engine::ReadJsonFile(file, doc, kStatusFileCap);
    std::optional<ConsentStatus> kept;
    if (error.empty()) {
        // A document that is not an object takes the same path as a missing key: kept stays empty
        // and the warning below is logged.
        const auto it = doc.is_object() ? doc.find("status") : doc.end();
        if (it != doc.end() && it->is_string()) {
            kept = ConsentStatusFromName(it->get<std::string>());
        }
        if (!kept) {
            error = "\"status\" is not one of Unknown, NotRequired, Required, Obtained";
        }
    }
    if (!kept) {
        engine::Log::Warning("consent sdk: " + file.string() + ": " + error +
                             "; the status starts as on a first launch");
        return;
    }
    // Assigned directly, since going through ChangeStatus would write back what was just read.
    status_ = *kept;
    Say("kept status: " + std::string(ConsentStatusName(status_)));
}

void ConsentSdk::KeepStatus() const {
    if (dataDir_.empty()) {
        return;
    }
    // Written beside the file and renamed over it, so a launch never finds half a status.
    const std::filesystem::path file = dataDir_ / kStatusFile;
    // Appending gives consent.json.part in the same folder, so the rename stays within one file
    // system.
    std::filesystem::path part = file;
    part += ".part";
    {
        // The inner scope closes the stream before the rename; Windows can refuse to rename a file
        // that is still open.
        std::ofstream out(part, std::ios::binary | std::ios::trunc);
        out << nlohmann::json{{"status", ConsentStatusName(status_)}}.dump() << '\n';
        // Stream errors stick, so a failed open or write also shows up here, and the previous
        // status file stays untouched.
        if (!out.flush()) {
            engine::Log::Warning("consent sdk: cannot write " + part.string());
            return;
        }
    }
    std::error_code ec;
    std::filesystem::rename(part, file, ec);
    if (ec) {
        engine::Log::Warning("consent sdk: cannot keep the status in " + file.string() + ": " +
                             ec.message());
    }
}

void ConsentSdk::ChangeStatus(sdk::ConsentStatus status) {
    status_ = status;
    KeepStatus();
}

void ConsentSdk::SetStatus(sdk::ConsentStatus status) {
    ChangeStatus(status);
    Say("status set to " + std::string(ConsentStatusName(status)));
}

void ConsentSdk::Update(const ConsentRequestParameters& parameters, FormCallback onUpdated) {
    Say("Update (under age " + std::string(parameters.tagForUnderAgeOfConsent ? "true" : "false") +
        ", " + std::to_string(parameters.debugSettings.testDeviceHashedIds.size()) +
        " test devices)");
    ++updates_;
    // Connectivity is sampled now, so a change during the wait has no effect. A scripted error is
    // used up by this call even when being offline would have failed it anyway.
    const bool fail = updateError_ || !Online();
    updateError_ = false;
    auto& sim = engine().System<AdSimulator>();
    sim.Post(sim.settings().consent.updateSeconds, [this, fail, onUpdated = std::move(onUpdated)] {
        if (fail) {
            const FormError error{1, "the consent information could not be updated"};
            Say("update failed");
            return onUpdated(&error);
        }
        // Never reset by a later failure, so one success keeps the form available for the rest of
        // the run.
        updated_ = true;
        Say("updated: " + std::string(ConsentStatusName(status_)));
        onUpdated(nullptr);
    });
}

bool ConsentSdk::IsConsentFormAvailable() const {
    return updated_ && engine().FindSystem<AdSimulator>()->settings().consent.formAvailable;
}

void ConsentSdk::LoadConsentForm(
    std::function<void(std::shared_ptr<ConsentForm>, const FormError*)> done) {
    Say("LoadConsentForm");
    // Only LoadError is consumed here. With ShowError scripted, the load succeeds and the script
    // waits for ShowForm.
    const bool fail = formScript_ == FormScript::LoadError;
    if (fail) {
        formScript_.reset();
    }
    auto& sim = engine().System<AdSimulator>();
    sim.Post(sim.settings().consent.formLoadSeconds, [this, fail, done = std::move(done)] {
        if (fail) {
            const FormError error{2, "the consent form could not be loaded"};
            return done(nullptr, &error);
        }
        done(std::make_shared<ConsentForm>(*this), nullptr);
    });
}

void ConsentSdk::ShowForm(FormCallback onDismissed) {
    Say("ShowForm");
    auto& sim = engine().System<AdSimulator>();
    const ConsentSettings& settings = sim.settings().consent;
    std::optional<FormScript> script;
    if (formScript_ && formScript_ != FormScript::LoadError) {
        script = formScript_;
        formScript_.reset();
    }
    if (script == FormScript::ShowError) {
        sim.Post(0.0, [onDismissed = std::move(onDismissed)] {
            const FormError error{3, "the consent form could not be shown"};
            onDismissed(&error);
        });
        return;
    }
    formOnScreen_ = true;
    onDismissed_ = std::move(onDismissed);
    // The number ties the timer to this showing: if form 1 is answered by hand and form 2 opens
    // before the timer fires, 1 no longer equals 2 and form 2 is left alone.
    const int form = ++shownForms_;
    if (script) {
        // The scripted player reads the form and answers it.
        sim.Post(settings.formAnswerSeconds, [this, form, accept = *script == FormScript::Accept] {
            if (form == shownForms_) {
                AnswerForm(accept);
            }
        });
    }
}

void ConsentSdk::AnswerForm(bool consent) {
    if (!formOnScreen_) {
        return;
    }
    formOnScreen_ = false;
    if (consent) {
        ChangeStatus(sdk::ConsentStatus::Obtained);
    }
    Say(consent ? "form accepted" : "form dismissed");
    // Taken out before posting, so a form shown before the callback runs can store its own handler
    // without replacing this one.
    FormCallback done = std::move(onDismissed_);
    onDismissed_ = nullptr;
    // Answered on a later frame, as the SDK's own callbacks are.
    engine().System<AdSimulator>().Post(0.0, [done = std::move(done)] {
        if (done) {
            done(nullptr);
        }
    });
}

}  // namespace sdk
