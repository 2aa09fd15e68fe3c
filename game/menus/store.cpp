/*
 * Runs the shop on one path: button taps, the public Select methods and the restoring of saved
 * choices in Start all go through SelectOrBuy, which refuses, selects or buys. Ownership flags,
 * choices and the balance live in SaveData, and the buttons, marks and coin text are redrawn from
 * them. Item numbers count from 1 in keys, saved choices and calls, while the lists count from 0,
 * so each lookup takes one off.
 */
#include "game/menus/store.h"

#include <string>

#include "engine/core/log.h"
#include "game/records/save_data.h"

namespace game {
namespace {

// Only saves the choice; moving the selection frame is left to SelectOrBuy.
void Choose(Store::Kind kind, int index) {
    switch (kind) {
        case Store::Kind::Background:
            SaveData::selectedBG(index);
            break;
        case Store::Kind::Skin:
            SaveData::selectedSkin(index);
            break;
        case Store::Kind::Accessory:
            SaveData::selectedAccessory(index);
            break;
    }
}

std::string Key(Store::Kind kind, int index) {
    return Store::Prefix(kind) + std::to_string(index);
}

}  // namespace

// These strings begin the saved ownership keys (item 3 of the skins is "Skin3"), so changing one
// would cut players off from what they already own.
const char* Store::Prefix(Kind kind) {
    switch (kind) {
        case Kind::Background:
            return "BG";
        case Kind::Skin:
            return "Skin";
        case Kind::Accessory:
            return "Accessories";
    }
    return "";
}

// Hands out the member itself, not a copy. Accessories sit after the switch so that every path
// returns a list.
std::vector<StorePack>& Store::List(Kind kind) {
    switch (kind) {
        case Kind::Background:
            return bgPacks;
        case Kind::Skin:
            return skins;
        case Kind::Accessory:
            break;
    }
    return accessories;
}

void Store::Start() {
    for (Kind kind : {Kind::Background, Kind::Skin, Kind::Accessory}) {
        WireButtons(kind);
    }
    UpdateStatus();
    SelectSkin(SaveData::selectedSkin());
    SelectAccessories(SaveData::selectedAccessory());
    // The first background is every player's from the start.
    SaveData::SetValue("BG1", 1);
    // Has to follow the flag above: SelectOrBuy reads "BG1" and would otherwise treat the first
    // background as an item to buy.
    SelectBG(SaveData::selectedBG());
}

// The balance can change while the panel is hidden, so it is read again at each showing.
void Store::OnEnable() {
    ShowCoins();
}

void Store::WireButtons(Kind kind) {
    std::vector<StorePack>& list = List(kind);
    for (std::size_t i = 0; i < list.size(); ++i) {
        engine::Button* button = list[i].btn.get();
        if (!button) {
            continue;
        }
        // Cleared first so that wiring twice cannot make one tap act twice; listeners added
        // elsewhere before this go too.
        button->onClick.RemoveAllListeners();
        // Holds a Ref rather than `this` and checks it at the tap, so a button that outlives the
        // store does nothing. The first pack gets index 1.
        button->onClick.AddListener([self = refAs<Store>(), kind, index = static_cast<int>(i + 1)] {
            if (Store* store = self.get()) {
                store->SelectOrBuy(kind, index);
            }
        });
    }
}

void Store::UpdateStatus() {
    for (Kind kind : {Kind::Background, Kind::Accessory, Kind::Skin}) {
        std::vector<StorePack>& list = List(kind);
        for (std::size_t i = 0; i < list.size(); ++i) {
            StorePack& pack = list[i];
            // Item 1 is free, so it reads as owned even with its flag cleared.
            const bool owned =
                i == 0 || SaveData::GetValue(Key(kind, static_cast<int>(i + 1)), 0) != 0;
            if (engine::Text* text = pack.priceText.get()) {
                text->SetText(std::to_string(pack.price));
                text->object().SetActive(!owned);
            }
            if (engine::SceneObject* mark = pack.ownedMark.get()) {
                mark->SetActive(owned);
            }
            if (engine::SceneObject* lock = pack.lockImage.get()) {
                lock->SetActive(!owned);
            }
        }
    }
}

void Store::SelectBG(int index) {
    SelectOrBuy(Kind::Background, index);
}

void Store::SelectSkin(int index) {
    SelectOrBuy(Kind::Skin, index);
}

void Store::SelectAccessories(int index) {
    SelectOrBuy(Kind::Accessory, index);
}

// An owned item moves the frame and saves the choice. Otherwise the price decides: with 500 coins,
// an item at 300 leaves 200, and one at exactly 500 can still be bought, leaving 0.
void Store::SelectOrBuy(Kind kind, int index) {
    std::vector<StorePack>& list = List(kind);
    // Saved choices can outlive a shorter item list; such a choice selects nothing.
    if (index < 1 || static_cast<std::size_t>(index) > list.size()) {
        engine::Log::Warning("Store: no item " + std::to_string(index) + " in the " + Prefix(kind) +
                             " list");
        return;
    }
    const std::string key = Key(kind, index);
    if (SaveData::GetValue(key, 0) == 1) {
        // Every frame in the list is cleared before one is set, so no earlier choice stays marked.
        for (StorePack& pack : list) {
            if (engine::Button* button = pack.btn.get()) {
                if (engine::Image* image = button->image()) {
                    image->sprite = unselectImage;
                }
            }
        }
        if (engine::Button* button = list[static_cast<std::size_t>(index - 1)].btn.get()) {
            if (engine::Image* image = button->image()) {
                image->sprite = selectImage;
            }
        }
        Choose(kind, index);
        ShowCoins();
        return;
    }
    const int price = list[static_cast<std::size_t>(index - 1)].price;
    if (SaveData::Coins() < price) {
        if (engine::SceneObject* notice = notEnoughCoins.get()) {
            // Shown afresh when it already shows, so a second refusal gets its full time too.
            notice->SetActive(false);
            notice->SetActive(true);
        }
        return;
    }
    // Must come before the repeated call below, which finds the 1 and takes the owned branch;
    // without it that call would go on to charge again.
    SaveData::SetValue(key, 1);
    SaveData::Coins(SaveData::Coins() - price);
    Choose(kind, index);
    // This second pass moves the frame and refreshes the coin text. UpdateStatus then swaps the
    // price and lock for the owned mark.
    SelectOrBuy(kind, index);
    UpdateStatus();
}

bool Store::IsHighlighted(Kind kind, int index) {
    std::vector<StorePack>& list = List(kind);
    if (index < 1 || static_cast<std::size_t>(index) > list.size()) {
        return false;
    }
    const engine::Button* button = list[static_cast<std::size_t>(index - 1)].btn.get();
    const engine::Image* image = button ? button->image() : nullptr;
    // Sprites are compared by name, so the answer holds only while the two frame sprites have
    // different names.
    return image && image->sprite.name == selectImage.name;
}

void Store::ShowCoins() {
    if (engine::Text* text = coinsText.get()) {
        text->SetText(std::to_string(SaveData::Coins()));
    }
}

}  // namespace game
