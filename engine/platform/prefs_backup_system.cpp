#include "engine/platform/prefs_backup_system.h"

#include "engine/platform/preferences.h"

namespace engine {

void PrefsBackupSystem::OnSceneSwapped(const std::string& /*sceneName*/) {
    Preferences::BackupSoon();
}

void PrefsBackupSystem::OnApplicationPause(bool paused) {
    if (paused) {
        Preferences::BackupSoon();
    }
}

void PrefsBackupSystem::OnQuit() {
    Preferences::BackupSoon();
}

void PrefsBackupSystem::EndOfFrame() {
    Preferences::RunDiskWork();
}

}  // namespace engine
