/*
 * Wraps the preference store in typed getters and setters under key names fixed here, apart from
 * the free-key pair at the end. Each getter passes along the value to use when its key is absent,
 * and booleans travel as ints. Adding coins reads the balance, adds with SaturatingAdd and writes
 * the result, so it is a read followed by a write and not one atomic step. SaveCompletion hands
 * its values over in one SetInts call instead of going through the setters.
 */
#include "game/records/save_data.h"

#include <limits>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/platform/preferences.h"

namespace game {
namespace {

int ReadInt(std::string_view key, int defaultValue) {
    return engine::Preferences::GetInt(key, defaultValue);
}

void WriteInt(std::string_view key, int value) {
    engine::Preferences::SetInt(key, value);
}

bool ReadBool(std::string_view key, bool defaultValue) {
    return engine::Preferences::GetInt(key, defaultValue ? 1 : 0) != 0;
}

void WriteBool(std::string_view key, bool value) {
    engine::Preferences::SetInt(key, value ? 1 : 0);
}

}  // namespace

int SaturatingAdd(int a, int b) {
    int sum = 0;
    // Overflow needs both operands to have the same sign, so the sign of b alone tells which end
    // was passed: the largest int plus 1 stays the largest int.
    if (__builtin_add_overflow(a, b, &sum)) {
        return b > 0 ? std::numeric_limits<int>::max() : std::numeric_limits<int>::min();
    }
    return sum;
}

void SaveData::AddCoins(int amount) {
    Coins(SaturatingAdd(Coins(), amount));
}

void SaveData::SaveCompletion(int tangleSnakeLevel, int snakeBossLevel, int reward) {
    std::vector<std::pair<std::string, int>> values;
    // Only what changed is written, so a key the game never needed stays out of the store.
    if (tangleSnakeLevel != TangleSnakeLevel()) {
        // An unwritten level reads as 1, so passing 1 on a fresh store leaves the key absent.
        values.emplace_back("TangleSnakeLevel", tangleSnakeLevel);
    }
    if (snakeBossLevel != SnakeBossLevel()) {
        values.emplace_back("SnakeBossLevel", snakeBossLevel);
    }
    // The balance goes in even when the reward is 0, so the batch is never empty.
    values.emplace_back("Coins", SaturatingAdd(Coins(), reward));
    engine::Preferences::SetInts(values);
}

namespace {

// Normal level 3 gives "Stars3" and boss level 3 gives "BossStars3", so equal numbers don't
// collide.
std::string StarsKey(int number, bool boss) {
    return (boss ? "BossStars" : "Stars") + std::to_string(number);
}

}  // namespace

int SaveData::Stars(int number, bool boss) {
    return ReadInt(StarsKey(number, boss), 0);
}

void SaveData::SaveBestStars(int number, bool boss, int stars) {
    // An absent record reads as 0, so a result of 0 or less never creates a key.
    if (stars > Stars(number, boss)) {
        WriteInt(StarsKey(number, boss), stars);
    }
}

int SaveData::Coins() {
    return ReadInt("Coins", 0);
}
void SaveData::Coins(int value) {
    WriteInt("Coins", value);
}
int SaveData::TangleSnakeLevel() {
    return ReadInt("TangleSnakeLevel", 1);
}
void SaveData::TangleSnakeLevel(int value) {
    WriteInt("TangleSnakeLevel", value);
}
int SaveData::SnakeBossLevel() {
    return ReadInt("SnakeBossLevel", 1);
}
void SaveData::SnakeBossLevel(int value) {
    WriteInt("SnakeBossLevel", value);
}
bool SaveData::Music() {
    return ReadBool("Music", true);
}
void SaveData::Music(bool value) {
    WriteBool("Music", value);
}
bool SaveData::Sound() {
    return ReadBool("Sound", true);
}
void SaveData::Sound(bool value) {
    WriteBool("Sound", value);
}
bool SaveData::Vibration() {
    return ReadBool("Vibration", true);
}
void SaveData::Vibration(bool value) {
    WriteBool("Vibration", value);
}
bool SaveData::ColorBlind() {
    return ReadBool("ColorBlind", false);
}
void SaveData::ColorBlind(bool value) {
    WriteBool("ColorBlind", value);
}
bool SaveData::ShowWays() {
    return ReadBool("ShowWays", false);
}
void SaveData::ShowWays(bool value) {
    WriteBool("ShowWays", value);
}
int SaveData::selectedSkin() {
    return ReadInt("selectedSkin", 1);
}
void SaveData::selectedSkin(int value) {
    WriteInt("selectedSkin", value);
}
int SaveData::selectedAccessory() {
    return ReadInt("selectedAccessory", 1);
}
void SaveData::selectedAccessory(int value) {
    WriteInt("selectedAccessory", value);
}
int SaveData::selectedBG() {
    return ReadInt("selectedBG", 1);
}
void SaveData::selectedBG(int value) {
    WriteInt("selectedBG", value);
}
bool SaveData::isBossAlertShown() {
    return ReadBool("isBossAlertShown", false);
}
void SaveData::isBossAlertShown(bool value) {
    WriteBool("isBossAlertShown", value);
}
bool SaveData::isTrapAlertShown() {
    return ReadBool("isTrapAlertShown", false);
}
void SaveData::isTrapAlertShown(bool value) {
    WriteBool("isTrapAlertShown", value);
}

// The name is used as the key unchanged, in the same space as the keys above: "Coins" here would
// overwrite the balance.
void SaveData::SetValue(const std::string& name, int value) {
    WriteInt(name, value);
}

int SaveData::GetValue(const std::string& name, int defalutValue) {
    return ReadInt(name, defalutValue);
}

}  // namespace game
