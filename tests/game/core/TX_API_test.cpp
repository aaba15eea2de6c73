// The player profile: balances that start from the settings asset without
// writing, every balance write announced, no refusal and no clamping, and
// ownership queries that list the exact key strings within their index ranges.

#include "GameAssetsFixture.h"

#include "engine/Event.h"
#include "game/core/PreferenceKeys.h"
#include "game/core/TX_API.h"

#include <gmock/gmock.h>

#include <climits>
#include <functional>
#include <optional>

namespace gametest {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// The fixture's TX_Settings starts players with 7000 coins and 25 diamonds,
// so a balance read from the asset is told apart from the built-in defaults.
constexpr int kStartCoins = 7000;
constexpr int kStartDiamonds = 25;

class ProfileTest : public GameAssetsTest {
protected:
    ProfileTest() {
        changed = engine::EventSubscription(TX_API::OnPlayerCoinsChanged, [this] {
            ++changes;
            balancesSeenByHandler = {TX_API::GetCurrency(), TX_API::GetDiamond()};
        });
    }

    int changes = 0;
    std::pair<int, int> balancesSeenByHandler{};
    engine::EventSubscription changed;
};

TEST_F(ProfileTest, AnEmptyStoreReadsTheStartBalancesWithoutWritingThem) {
    EXPECT_EQ(TX_API::GetCurrency(), kStartCoins);
    EXPECT_EQ(TX_API::GetDiamond(), kStartDiamonds);
    EXPECT_THAT(store().entries(), IsEmpty());
    EXPECT_EQ(changes, 0);
}

struct BalanceCase {
    const char* name;
    std::function<void()> operation;
    std::string_view key;       // the balance the operation changes
    std::string_view otherKey;  // the balance it must leave alone
    std::optional<int> stored;  // the balance before; empty = no key yet
    int expected;
};

class BalanceOperationTest : public ProfileTest, public ::testing::WithParamInterface<BalanceCase> {};

// Every operation reads through the getter, writes the result and then
// raises the one event, with the new balance already readable by handlers.
TEST_P(BalanceOperationTest, StoresTheNewBalanceThenRaisesTheEventOnce) {
    const BalanceCase& c = GetParam();
    if (c.stored) store().setInt(c.key, *c.stored);

    c.operation();

    EXPECT_EQ(store().getInt(c.key, 0), c.expected);
    EXPECT_FALSE(store().hasKey(c.otherKey));
    EXPECT_EQ(changes, 1);
    const int seen = c.key == PreferenceKeys::Currency ? balancesSeenByHandler.first : balancesSeenByHandler.second;
    EXPECT_EQ(seen, c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    AllFourOperations, BalanceOperationTest,
    ::testing::Values(
        BalanceCase{"AddCurrencyOnAnEmptyStore", [] { TX_API::AddCurrency(5); }, PreferenceKeys::Currency,
                    PreferenceKeys::Diamond, std::nullopt, kStartCoins + 5},
        BalanceCase{"AddCurrencyNegativeIsAFine", [] { TX_API::AddCurrency(-500); }, PreferenceKeys::Currency,
                    PreferenceKeys::Diamond, 1200, 700},
        BalanceCase{"ConsumeCurrencyFromTheStoredBalance", [] { TX_API::ConsumeCurrency(40); },
                    PreferenceKeys::Currency, PreferenceKeys::Diamond, 100, 60},
        // The facade never refuses: the caller tests the balance first.
        BalanceCase{"ConsumeCurrencyBeyondTheBalanceGoesNegative", [] { TX_API::ConsumeCurrency(20000); },
                    PreferenceKeys::Currency, PreferenceKeys::Diamond, 10000, -10000},
        BalanceCase{"ConsumeCurrencyOnAnEmptyStore", [] { TX_API::ConsumeCurrency(20000); },
                    PreferenceKeys::Currency, PreferenceKeys::Diamond, std::nullopt, kStartCoins - 20000},
        BalanceCase{"AddCurrencyOverflowWrapsAround", [] { TX_API::AddCurrency(1); }, PreferenceKeys::Currency,
                    PreferenceKeys::Diamond, INT_MAX, INT_MIN},
        BalanceCase{"AddDiamondOnAnEmptyStore", [] { TX_API::AddDiamond(3); }, PreferenceKeys::Diamond,
                    PreferenceKeys::Currency, std::nullopt, kStartDiamonds + 3},
        BalanceCase{"ConsumeDiamondBeyondTheBalanceGoesNegative", [] { TX_API::ConsumeDiamond(30); },
                    PreferenceKeys::Diamond, PreferenceKeys::Currency, std::nullopt, kStartDiamonds - 30},
        BalanceCase{"ConsumeDiamondOfTheLowestAmountWrapsAround", [] { TX_API::ConsumeDiamond(INT_MIN); },
                    PreferenceKeys::Diamond, PreferenceKeys::Currency, 0, INT_MIN}),
    [](const auto& info) { return std::string(info.param.name); });

// A stored balance equal to the start balance is no reason for a warning;
// a balance stored as text is, and the next change replaces it with a number.
TEST_F(ProfileTest, ABalanceStoredAsTextReadsAsTheStartBalanceWithAWarning) {
    store().setInt(PreferenceKeys::Diamond, kStartDiamonds);
    EXPECT_EQ(TX_API::GetDiamond(), kStartDiamonds);
    EXPECT_TRUE(log.lines().empty());

    store().setString(PreferenceKeys::Currency, "lots");
    EXPECT_EQ(TX_API::GetCurrency(), kStartCoins);
    // One line per read, not one from the store and another from the API.
    EXPECT_THAT(log.texts(), ::testing::ElementsAre(::testing::HasSubstr("stored \"Currency\" is not an integer")));
    TX_API::AddCurrency(1);
    EXPECT_EQ(store().getInt(PreferenceKeys::Currency, 0), kStartCoins + 1);
}

// A purchase groups its ownership write and its payment; abandoned before
// commit(), neither lands.
TEST_F(ProfileTest, BalanceWritesJoinThePurchasesTransaction) {
    {
        engine::PreferenceTransaction purchase(store());
        store().setInt(PreferenceKeys::ownedVehicle("CoinCar"), 1);
        TX_API::ConsumeCurrency(5000);
    }
    EXPECT_FALSE(store().hasKey(PreferenceKeys::ownedVehicle("CoinCar")));
    EXPECT_FALSE(store().hasKey(PreferenceKeys::Currency));

    {
        engine::PreferenceTransaction purchase(store());
        store().setInt(PreferenceKeys::ownedVehicle("CoinCar"), 1);
        TX_API::ConsumeCurrency(5000);
        purchase.commit();
    }
    EXPECT_TRUE(store().hasKey(PreferenceKeys::ownedVehicle("CoinCar")));
    EXPECT_EQ(TX_API::GetCurrency(), kStartCoins - 5000);
}

// --- Purchases ---------------------------------------------------------------

struct PurchaseCase {
    const char* name;
    TX_API::Currency currency;
    int price;
    bool taken;
    int coinsAfter, diamondsAfter;
};

class ProfilePurchaseTest : public ProfileTest, public ::testing::WithParamInterface<PurchaseCase> {};

// The ownership key and the balance land together, and the one event comes
// after both are stored; a refused purchase writes and raises nothing.
TEST_P(ProfilePurchaseTest, StoresOwnershipAndBalanceTogetherOrNothing) {
    const PurchaseCase& c = GetParam();
    const std::string key = PreferenceKeys::ownedVehicle("CoinCar");
    bool ownedWhenRaised = false;
    engine::EventSubscription seen(TX_API::OnPlayerCoinsChanged, [&] { ownedWhenRaised = store().hasKey(key); });

    EXPECT_EQ(TX_API::Purchase(key, c.currency, c.price), c.taken);

    EXPECT_EQ(store().getInt(key, 0), c.taken ? 1 : 0);
    EXPECT_EQ(TX_API::GetCurrency(), c.coinsAfter);
    EXPECT_EQ(TX_API::GetDiamond(), c.diamondsAfter);
    EXPECT_EQ(changes, c.taken ? 1 : 0);
    EXPECT_EQ(ownedWhenRaised, c.taken);
    if (!c.taken) {
        EXPECT_THAT(store().entries(), IsEmpty());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Prices, ProfilePurchaseTest,
    ::testing::Values(PurchaseCase{"AllTheCoins", TX_API::Currency::Coins, kStartCoins, true, 0, kStartDiamonds},
                      PurchaseCase{"OneCoinShort", TX_API::Currency::Coins, kStartCoins + 1, false, kStartCoins,
                                   kStartDiamonds},
                      PurchaseCase{"Diamonds", TX_API::Currency::Diamonds, 5, true, kStartCoins, kStartDiamonds - 5},
                      PurchaseCase{"OneDiamondShort", TX_API::Currency::Diamonds, kStartDiamonds + 1, false,
                                   kStartCoins, kStartDiamonds},
                      PurchaseCase{"Free", TX_API::Currency::Coins, 0, true, kStartCoins, kStartDiamonds},
                      PurchaseCase{"NegativePriceIsRefused", TX_API::Currency::Coins, -100, false, kStartCoins,
                                   kStartDiamonds}),
    [](const auto& info) { return std::string(info.param.name); });

// --- Ownership queries ------------------------------------------------------

struct UnlockedCase {
    const char* name;
    std::vector<std::pair<std::string, int>> stored;
    std::vector<std::string> (*query)();
    std::vector<std::string> expected;
};

class UnlockedQueryTest : public ProfileTest, public ::testing::WithParamInterface<UnlockedCase> {};

TEST_P(UnlockedQueryTest, ListsTheExistingKeysInIndexOrder) {
    for (const auto& [key, value] : GetParam().stored) store().setInt(key, value);
    EXPECT_EQ(GetParam().query(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    PaintsWheelsAndCars, UnlockedQueryTest,
    ::testing::Values(
        UnlockedCase{"NothingOwned", {}, &TX_API::GetUnlockedPaints, {}},
        // Indices 0..9 only; a held 0 still counts; no padded or negative indices.
        UnlockedCase{"PaintsWithinZeroToNine",
                     {{"OwnedColor9", 1}, {"OwnedColor10", 1}, {"OwnedColor2", 0}, {"OwnedColor0", 1},
                      {"OwnedColor-1", 1}, {"OwnedColor03", 1}, {"OwnedWheel1", 1}},
                     &TX_API::GetUnlockedPaints,
                     {"OwnedColor0", "OwnedColor2", "OwnedColor9"}},
        // Numeric order, not the order the keys sort in (10 before 9).
        UnlockedCase{"WheelsWithinZeroToFortyNine",
                     {{"OwnedWheel50", 1}, {"OwnedWheel49", 1}, {"OwnedWheel10", 1}, {"OwnedWheel9", 0},
                      {"OwnedWheel0", 1}, {"OwnedColor1", 1}},
                     &TX_API::GetUnlockedWheels,
                     {"OwnedWheel0", "OwnedWheel9", "OwnedWheel10", "OwnedWheel49"}},
        // The fixture catalogue is FreeCar, a row without a car, CoinCar: the
        // key strings come back in catalogue order; bare and clone names do not count.
        UnlockedCase{"CarsAsOwnershipKeysInCatalogueOrder",
                     {{"CoinCarOwned", 0}, {"FreeCarOwned", 1}},
                     &TX_API::GetUnlockedVehicles,
                     {"FreeCarOwned", "CoinCarOwned"}},
        UnlockedCase{"CarsNotByBareOrCloneName",
                     {{"FreeCar", 1}, {"FreeCar(Clone)Owned", 1}, {"UnlistedCarOwned", 1}},
                     &TX_API::GetUnlockedVehicles,
                     {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ProfileTest, ACatalogueRowWithoutACarIsSkippedWithAWarning) {
    store().setInt("CoinCarOwned", 1);
    EXPECT_THAT(TX_API::GetUnlockedVehicles(), ElementsAre("CoinCarOwned"));
    EXPECT_TRUE(log.contains("row 1 names no car template"));
}

// --- Missing assets and a missing engine --------------------------------------

class ProfileWithoutAssetsTest : public GameAssetsTest {
protected:
    ProfileWithoutAssetsTest() : GameAssetsTest("no-such-folder") {}
};

TEST_F(ProfileWithoutAssetsTest, BalancesFallBackToTheBuiltInStartBalancesAndSayWhy) {
    EXPECT_EQ(TX_API::GetCurrency(), 10000);
    EXPECT_EQ(TX_API::GetDiamond(), 0);
    TX_API::AddCurrency(5);
    EXPECT_EQ(store().getInt(PreferenceKeys::Currency, 0), 10005);
    EXPECT_THAT(errorLines(log).front(), HasSubstr("settings/TX_Settings.json"));
}

TEST_F(ProfileWithoutAssetsTest, NoCatalogueMeansNoUnlockedCars) {
    store().setInt("FreeCarOwned", 1);
    EXPECT_THAT(TX_API::GetUnlockedVehicles(), IsEmpty());
    EXPECT_THAT(errorLines(log), ElementsAre(HasSubstr("settings/TX_PlayerCars.json")));
}

TEST(ProfileWithoutEngineTest, EveryCallLogsAndNothingCrashes) {
    ASSERT_EQ(engine::Engine::current(), nullptr);
    engine::LogCapture log;
    int changes = 0;
    engine::EventSubscription changed(TX_API::OnPlayerCoinsChanged, [&] { ++changes; });

    EXPECT_EQ(TX_API::GetCurrency(), 0);
    TX_API::AddCurrency(5);
    TX_API::ConsumeDiamond(5);
    EXPECT_THAT(TX_API::GetUnlockedPaints(), IsEmpty());

    EXPECT_EQ(changes, 0);
    EXPECT_EQ(errorLines(log).size(), 4u);
    EXPECT_TRUE(log.contains("no engine runs"));
}

}  // namespace
}  // namespace gametest
