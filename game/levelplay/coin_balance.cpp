/*
 * Polls the coin balance by real time: Start shows it at once, then LateUpdate calls Refresh
 * whenever nextLook_ is due.
 */
#include "game/levelplay/coin_balance.h"

#include <string>

#include "engine/core/engine.h"
#include "game/records/save_data.h"

namespace game {

void CoinBalance::Start() {
    Refresh();
}

void CoinBalance::LateUpdate() {
    if (engine().time().realtime >= nextLook_) {
        Refresh();
    }
}

void CoinBalance::Refresh() {
    nextLook_ = engine().time().realtime + interval;
    const int coins = SaveData::Coins();
    engine::Text* t = text.get();
    // valid_ forces the first write even when the balance equals shown_'s initial 0.
    if (t && (!valid_ || coins != shown_)) {
        t->SetText(std::to_string(coins));
        shown_ = coins;
        valid_ = true;
    }
}

}  // namespace game
