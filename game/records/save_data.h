#pragma once

#include <string>

namespace game {

// Everything that must survive a restart, read and written straight through the preference store
// on every call: no cache to fall out of step, no load or save phase. Booleans are stored as 1/0
// and any non-zero integer reads back as true. A key never written reads as its default.
//
// The five plain static fields are not persisted; they carry state from the menu into play and
// between levels of one run.
// a + b, held at the ends of int instead of wrapping.
int SaturatingAdd(int a, int b);

class SaveData {
  public:
    SaveData() = delete;

    static int Coins();
    static void Coins(int value);
    static int TangleSnakeLevel();
    static void TangleSnakeLevel(int value);
    static int SnakeBossLevel();
    static void SnakeBossLevel(int value);
    static bool Music();
    static void Music(bool value);
    static bool Sound();
    static void Sound(bool value);
    static bool Vibration();
    static void Vibration(bool value);
    static int selectedSkin();
    static void selectedSkin(int value);
    static int selectedAccessory();
    static void selectedAccessory(int value);
    static int selectedBG();
    static void selectedBG(int value);
    static bool isBossAlertShown();
    static void isBossAlertShown(bool value);
    static bool isTrapAlertShown();
    static void isTrapAlertShown(bool value);
    // Colour-blind mode: every snake colour also wears its own body pattern.
    static bool ColorBlind();
    static void ColorBlind(bool value);
    // The ways-out aid: every snake's way out lies faintly on the board. Off by default.
    static bool ShowWays();
    static void ShowWays(bool value);

    // Adds to the balance without overflowing: it stops at the largest int, and a negative
    // amount never takes it below the smallest.
    static void AddCoins(int amount);
    // A completion: the next level and boss numbers and the reward, saved as one write, so a
    // quit or a crash at any moment keeps both or neither.
    static void SaveCompletion(int tangleSnakeLevel, int snakeBossLevel, int reward);
    // The most stars normal level `number` ("Stars<N>") or boss level `number` ("BossStars<K>")
    // ever paid; 0 before it was cleared.
    static int Stars(int number, bool boss);
    // Keeps `stars` as the level's best when it beats it.
    static void SaveBestStars(int number, bool boss, int stars);

    // Free keys, such as the shop's ownership flags ("Skin3", "BG1").
    static void SetValue(const std::string& name, int value);
    static int GetValue(const std::string& name, int defalutValue);

    static inline int hintPrice = 200;
    static inline int autoFillPrice = 200;
    static inline int rewardMultiplier = 0;
    static inline bool isFromStart = false;
    static inline bool isBossLevel = false;
};

}  // namespace game
