/*
 * Turns the engine's scene, pause, quit and end-of-frame hooks into calls on Preferences; coming
 * back from a pause asks for no backup.
 */
#include "engine/platform/prefs_backup_system.h"

#include "engine/platform/preferences.h"

namespace engine {

void PrefsBackupSystem::OnSceneSwapped(const std::string& /*sceneName*/) {
    Preferences::Backup();
}

void PrefsBackupSystem::OnApplicationPause(bool paused) {
    if (paused) {
        Preferences::Backup();
    }
}

void PrefsBackupSystem::OnQuit() {
    Preferences::Backup();
}

void PrefsBackupSystem::EndOfFrame() {
    Preferences::RunDiskWork();
}

}  // namespace engine
