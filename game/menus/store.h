#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/menus/store_pack.h"

namespace game {

class MainMenu;

// The shop panel: three lists of cosmetics. Tapping an owned item selects it; tapping one not
// owned buys it when the balance allows and shows `notEnoughCoins` when it does not. Ownership
// is kept per item ("BG2", "Skin3", "Accessories4") and the choice of each kind in SaveData.
class Store : public engine::Component {
  public:
    // The three kinds, with their ownership prefixes.
    enum class Kind { Background, Skin, Accessory };

    engine::Ref<MainMenu> mainMenu;
    engine::Sprite unselectImage;
    engine::Sprite selectImage;
    std::vector<StorePack> bgPacks;
    std::vector<StorePack> skins;
    std::vector<StorePack> accessories;
    engine::Ref<engine::SceneObject> notEnoughCoins;
    engine::Ref<engine::Text> coinsText;

    void Start() override;
    void OnEnable() override;

    void UpdateStatus();
    void SelectBG(int index);
    void SelectSkin(int index);
    void SelectAccessories(int index);

    static const char* Prefix(Kind kind);
    std::vector<StorePack>& List(Kind kind);
    // Whether the item's button wears the selection frame.
    bool IsHighlighted(Kind kind, int index);

  private:
    void SelectOrBuy(Kind kind, int index);
    void WireButtons(Kind kind);
    void ShowCoins();
};

}  // namespace game
