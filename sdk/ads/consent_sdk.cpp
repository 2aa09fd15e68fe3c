/*
 * Plays the consent flow: an information update, then loading a form, showing it and taking the
 * answer. Each callback is posted through AdSimulator and arrives on a later pass of its queue. A
 * scripted failure is used up when the request is made, not when its answer arrives. Forms hold no
 * state of their own and lead back to the one ConsentSdk, which must outlive them.
 */
#include "sdk/ads/consent_sdk.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/platform/app_services.h"
#include "sdk/ads/ad_simulator.h"

namespace sdk {
namespace {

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

// The starting status is copied once, so simulator settings configured after this leave it
// unchanged.
ConsentSdk::ConsentSdk(engine::Engine& engine)
    : EngineSystem(engine), status_(engine.System<AdSimulator>().settings().consent.status) {}

void ConsentSdk::SetStatus(sdk::ConsentStatus status) {
    status_ = status;
    Say("status set to " + std::string(ConsentStatusName(status)));
}

void ConsentSdk::Update(const ConsentRequestParameters& parameters, FormCallback onUpdated) {
    Say("Update (under age " + std::string(parameters.tagForUnderAgeOfConsent ? "true" : "false") +
        ", " + std::to_string(parameters.debugSettings.testDeviceHashedIds.size()) +
        " test devices)");
    ++updates_;
    // Failure is settled at the time of asking, so losing the connection during the wait does not
    // matter. A scripted error is spent on this update even when it would have failed offline
    // anyway.
    const bool fail = updateError_ || !Online();
    updateError_ = false;
    auto& sim = engine().System<AdSimulator>();
    sim.Post(sim.settings().consent.updateSeconds, [this, fail, onUpdated = std::move(onUpdated)] {
        if (fail) {
            // The error lives only for the duration of the callback, so a receiver must copy what
            // it wants to keep.
            const FormError error{1, "the consent information could not be updated"};
            Say("update failed");
            return onUpdated(&error);
        }
        // A later failed update does not clear this, so the form stays available after one success
        // if the settings allow it.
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
    // A LoadError script is left for the next load; the others are used up by this show.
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
    const int form = ++shownForms_;
    if (script) {
        // The scripted player reads the form and answers it.
        sim.Post(settings.formAnswerSeconds, [this, form, accept = *script == FormScript::Accept] {
            // Ignores an answer meant for an earlier form. If form 1 is answered by hand and form
            // 2 opens before the timer ends, shownForms_ is 2 and the timer does nothing.
            if (form == shownForms_) {
                AnswerForm(accept);
            }
        });
    }
}

void ConsentSdk::AnswerForm(bool consent) {
    // With no form on screen, a second answer changes nothing and sends no second callback.
    if (!formOnScreen_) {
        return;
    }
    formOnScreen_ = false;
    // Changed before the callback is posted, so the receiver already finds Obtained. Declining
    // keeps the earlier status.
    if (consent) {
        status_ = sdk::ConsentStatus::Obtained;
    }
    Say(consent ? "form accepted" : "form dismissed");
    FormCallback done = std::move(onDismissed_);
    // A moved-from std::function has an unspecified value, so it is emptied explicitly.
    onDismissed_ = nullptr;
    // Answered on a later frame, as the SDK's own callbacks are.
    engine().System<AdSimulator>().Post(0.0, [done = std::move(done)] {
        if (done) {
            done(nullptr);
        }
    });
}

}  // namespace sdk
