/*
 * Loads the game's content into the shared GameContext and hands settings to the services before
 * the scenes are registered. Each part that fails to load is logged and clears the result, but the
 * steps after it still run on whatever the context holds. Settings come first because the
 * analytics setup reads them and the test ads switch overrides them.
 */
#include "game/bootstrap/app_hooks.h"

#include <string>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/platform/app_services.h"
#include "engine/platform/data_dir.h"
#include "game/bootstrap/game_context_system.h"
#include "game/content/level_loader.h"
#include "game/content/store_content.h"
#include "game/level_editor/level_editor_scene.h"
#include "game/scenes/scenes.h"
#include "sdk/ads/ad_revenue_attribution.h"
#include "sdk/ads/ad_simulator.h"
#include "sdk/ads/consent_sdk.h"
#include "sdk/analytics/analytics_service.h"
#include "sdk/remote_config/remote_config_service.h"

namespace game {
namespace {

std::filesystem::path OrDefault(const std::filesystem::path& given,
                                std::filesystem::path fallback) {
    return given.empty() ? fallback : given;
}

}  // namespace

// The new catalogue and its errors replace the old ones even when loading failed, so a refused
// folder does not leave the previous levels in play. A fresh shared object is made each time, so
// anyone still holding the old pointer keeps an unchanged catalogue.
bool GameContextSystem::LoadLevels(const std::filesystem::path& folder, bool log) {
    content::CatalogueLoad load =
        content::LoadCatalogue(folder, readEveryLevel ? content::CatalogueRead::Everything
                                                      : content::CatalogueRead::Index);
    for (const std::string& error : load.errors) {
        if (log) {
            engine::Log::Error("levels: " + error);
        }
    }
    context->catalogue = std::make_shared<const content::Catalogue>(std::move(load.catalogue));
    context->catalogueErrors = std::move(load.errors);
    return context->catalogueErrors.empty();
}

bool RegisterGame(engine::Engine& engine, const GameOptions& options) {
    bool ok = true;
    auto& holder = engine.System<GameContextSystem>();
    GameContext& context = *holder.context;
    context.contentDir = OrDefault(options.contentDir, KNOTTED_CONTENT_DIR);

    const auto settingsFile = OrDefault(options.settingsFile, context.contentDir / "settings.json");
    content::SettingsLoad settings = content::LoadGameSettings(settingsFile);
    // On failure the context keeps the settings it was constructed with, and the steps below read
    // those.
    if (settings.settings) {
        context.settings = std::move(*settings.settings);
        engine::AppServices::SetIdentifier(context.settings.applicationId);
    } else {
        engine::Log::Error("settings: " + settings.error);
        ok = false;
    }

    sdk::AnalyticsSettings analytics;
    analytics.dependencyCheckSeconds = context.settings.analyticsDependencyCheckSeconds;
    // A status name that is not recognised counts as Available.
    analytics.dependencyStatus =
        sdk::DependencyStatusFromName(context.settings.analyticsDependencyStatus)
            .value_or(sdk::DependencyStatus::Available);
    // With writeFiles off, dataDir stays empty here, and that empty path is also what the ad
    // revenue and consent services receive further down.
    if (options.writeFiles) {
        analytics.dataDir = OrDefault(options.dataDir, engine::DefaultDataDir());
        context.dataDir = analytics.dataDir;
    }
    engine.System<sdk::AnalyticsService>().Configure(analytics);

    const auto remoteFile =
        OrDefault(options.remoteConfigFile, context.contentDir / "remote_config.json");
    sdk::RemoteConfigSettings remote;
    std::string remoteError;
    if (sdk::LoadRemoteConfigFile(remoteFile, remote, remoteError)) {
        engine.System<sdk::RemoteConfigService>().Configure(std::move(remote));
    } else {
        engine::Log::Error("remote configuration: " + remoteError);
        ok = false;
    }

    // Must follow the settings load, which would otherwise overwrite the override.
    if (options.testAds) {
        context.settings.ads.adType = "TestAds";
    }
    sdk::AdSimSettings ads = sdk::DefaultAdSimSettings();
    std::string adsError;
    const auto adsFile = OrDefault(options.adsFile, context.contentDir / "ads.json");
    if (!sdk::LoadAdSimFile(adsFile, ads, adsError)) {
        // The stand-ins keep their defaults: ads still work, as the file's authors meant.
        engine::Log::Error("ads: " + adsError);
        ok = false;
    }
    engine.System<sdk::AdSimulator>().Configure(std::move(ads));
    engine.System<sdk::AdRevenueAttribution>().SetDataDir(analytics.dataDir);
    engine.System<sdk::ConsentSdk>().SetDataDir(analytics.dataDir);

    content::StoreLoad store = content::LoadStore(context.contentDir / "store.json");
    if (store.store) {
        context.store = std::move(*store.store);
    } else {
        engine::Log::Error("store: " + store.error);
        ok = false;
    }

    // Set before LoadLevels, which reads it to choose between the index and every level file; it
    // also stays in force for later calls that swap the folder.
    holder.readEveryLevel = options.readEveryLevel;
    // LoadLevels stands on the left of && so that it runs even when ok is already false; the other
    // way round, a broken settings file would leave the catalogue unloaded.
    ok = holder.LoadLevels(OrDefault(options.levelsDir, context.contentDir / "levels"),
                           options.logCatalogueErrors) &&
         ok;

    context.skinning.SetContentDir(context.contentDir);

    // The scenes share ownership of the same context, so a catalogue swapped in later through the
    // holder is visible to them.
    RegisterScenes(engine, holder.context);
    if (!options.editFile.empty()) {
        RegisterLevelEditor(engine, holder.context, options.editFile);
    }
    return ok;
}

}  // namespace game
