#pragma once
// The writes of the preference-store kill test, shared by the writer process
// and the test that checks what survived: entry i has key "k<i>" and a value
// derived from i, cycling through int, float and UTF-8 string. Every fourth
// entry is bought: it lands in one transaction with a charge on the balance,
// as a purchase in the garage does.

#include "engine/prefs/PreferenceStore.h"
#include "tests/engine/prefs/SampleEntries.h"

#include <string>

namespace engine::test {

// More than any round acknowledges before it is killed.
constexpr int kKillTestLength = 1'000'000;

constexpr const char* kKillTestBalanceKey = "Currency";
constexpr int kKillTestStartBalance = 10000;
constexpr int kKillTestPrice = 3;

inline Entry killTestEntry(int index) {
    std::string key = "k" + std::to_string(index);
    switch (index % 3) {
    case 0: return intEntry(std::move(key), index * 7919 - 1'000'000);
    // Not a round number, so a value kept with fewer bits would show.
    case 1: return floatEntry(std::move(key), static_cast<float>(index) / 3.0f + 0.1f);
    default: return stringEntry(std::move(key), "запись " + std::to_string(index) + " 🏁");
    }
}

inline bool isKillTestPurchase(int index) { return index % 4 == 3; }

// Purchases among the entries 0..lastIndex.
inline int killTestPurchasesUpTo(int lastIndex) { return lastIndex < 0 ? 0 : (lastIndex + 1) / 4; }

inline void writeKillTestEntry(PreferenceStore& store, int index) {
    if (!isKillTestPurchase(index)) {
        writeEntry(store, killTestEntry(index));
        return;
    }
    PreferenceTransaction purchase(store);
    writeEntry(store, killTestEntry(index));
    store.addInt(kKillTestBalanceKey, -kKillTestPrice, kKillTestStartBalance);
    purchase.commit();
}

}  // namespace engine::test
