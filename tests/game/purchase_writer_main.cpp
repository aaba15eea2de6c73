// The child process of the purchase kill test.
//
//   purchase_writer ASSETS DATABASE
// opens the store at DATABASE in a game engine over ASSETS (the garage
// fixture: start balances 1000 coins and 10 diamonds) and, until it is
// killed, buys and sells back the kill test's purchases in turn: what it does
// not own it buys through the real purchase operation, what it owns it sells
// back (ownership removed and the price refunded, in one transaction). After
// each operation has returned it writes one line on stdout.

#include "engine/Engine.h"
#include "engine/modules/EngineModuleTypes.h"
#include "engine/prefs/PreferenceStore.h"
#include "game/GameTypes.h"
#include "game/core/PreferenceKeys.h"
#include "game/core/TX_API.h"
#include "tests/game/garage/PurchaseKillCars.h"

#include <unistd.h>

#include <string>

namespace {

void sellBack(engine::PreferenceStore& store, const garagetest::KillTestPurchase& item) {
    engine::PreferenceTransaction refund(store);
    store.deleteKey(item.ownershipKey);
    store.addInt(item.currency == TX_API::Currency::Coins ? PreferenceKeys::Currency : PreferenceKeys::Diamond,
                 item.price, 0);
    refund.commit();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) return 2;
    engine::Engine engine(engine::EngineConfig{argv[1], engine::openSqlitePreferenceStore(argv[2])});
    engine::registerEngineModuleTypes(engine.types());
    registerGameTypes(engine.types());
    engine::PreferenceStore& store = engine.preferences();
    for (unsigned turn = 0;; ++turn) {
        const garagetest::KillTestPurchase& item =
            garagetest::kKillTestPurchases[turn % garagetest::kKillTestPurchases.size()];
        if (store.hasKey(item.ownershipKey))
            sellBack(store, item);
        else if (!TX_API::Purchase(item.ownershipKey, item.currency, item.price,
                                   [&] { store.setInt(item.ownershipKey, item.ownershipValue); }))
            return 1;
        if (write(STDOUT_FILENO, "\n", 1) != 1) return 1;
    }
}
