// Spoilers, neon underglow and sirens on the catalogue cars: which
// alternative shows after the car is enabled, what the garage buttons count
// as bought and store, how spoilers take the body colour, and what a stored
// index that names no alternative does.

#include "GarageCarFixture.h"

#include "engine/audio/AudioSource.h"
#include "engine/render/LampFlasher.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Text.h"
#include "game/core/PreferenceKeys.h"
#include "game/core/TX_InfoDisplayer.h"
#include "game/garage/TX_ModApplier.h"
#include "game/garage/TX_ModHandler.h"
#include "game/garage/TX_UI_Neon.h"
#include "game/garage/TX_UI_Siren.h"
#include "game/garage/TX_UI_Spoiler.h"
#include "game/garage/TX_VehicleUpgrade_Neon.h"
#include "game/garage/TX_VehicleUpgrade_NeonManager.h"
#include "game/garage/TX_VehicleUpgrade_Siren.h"
#include "game/garage/TX_VehicleUpgrade_SirenManager.h"
#include "game/garage/TX_VehicleUpgrade_Spoiler.h"
#include "game/garage/TX_VehicleUpgrade_SpoilerManager.h"
#include "vehicle/VehiclePreferences.h"

#include <gmock/gmock.h>

#include <set>
#include <string>
#include <vector>

namespace garagetest {
namespace {

using engine::Color;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

// These are the names given to spawn. A spawned car's object is named with "(Clone)" added, and
// that longer name is the one preference keys are built from.
constexpr const char* kCatalogueCars[] = {"DriftCar", "Hatchback", "GripCar", "Pickup", "Muscle", "Supercar"};

// Each channel has its own EXPECT, so one failing call reports every channel that differs.
// EXPECT_FLOAT_EQ allows a few units of rounding, which products such as 1 * 0.7 need.
void expectColor(Color actual, Color expected) {
    EXPECT_FLOAT_EQ(actual.r, expected.r);
    EXPECT_FLOAT_EQ(actual.g, expected.g);
    EXPECT_FLOAT_EQ(actual.b, expected.b);
    EXPECT_FLOAT_EQ(actual.a, expected.a);
}

// Gives one flag per alternative, in list order, so a result can be compared with onlyShown. An
// empty reference counts as not shown, and an empty list gives an empty result that would satisfy
// Each(false); the size has to be checked separately where it matters.
template <class T>
std::vector<bool> shown(const std::vector<engine::Ref<T>>& alternatives) {
    std::vector<bool> active;
    for (const engine::Ref<T>& each : alternatives) active.push_back(each && each->object().activeSelf());
    return active;
}

// Builds the expected flags for shown: onlyShown(6, 3) is true at position 3 and false at the
// other five. Any negative index means that nothing is shown, while an index of zero or more must
// be below count because it is used unchecked.
std::vector<bool> onlyShown(std::size_t count, int index) {
    std::vector<bool> active(count, false);
    if (index >= 0) active[static_cast<std::size_t>(index)] = true;
    return active;
}

// ---- What every catalogue car carries ----------------------------------------

TEST(CarAddOnTemplates, EveryCatalogueCarCarriesPaintableSpoilersEveryNeonColourAndFlashingSirensAllHidden) {
    // One garage holds all six cars, so the warning check after the loop covers every spawn.
    GarageCar garage;
    for (const char* name : kCatalogueCars) {
        SCOPED_TRACE(name);
        vehicle::VehicleController& car = garage.spawn(name);
        auto* applier = car.object().getComponent<TX_ModApplier>();
        // A failed ASSERT leaves the whole test, so the cars after this one go unchecked; the
        // pointer is used on the next lines and cannot be null there.
        ASSERT_NE(applier, nullptr);

        TX_VehicleUpgrade_SpoilerManager* spoilers = applier->spoilerManager();
        ASSERT_NE(spoilers, nullptr);
        // The minimum also gives the Each(false) check further down something to look at, since
        // that matcher passes on an empty list.
        ASSERT_GE(spoilers->spoiler.size(), 3u);
        std::set<std::string> shapes;
        for (const auto& spoiler : spoilers->spoiler) {
            ASSERT_TRUE(spoiler);
            // A spoiler marked kUnpainted keeps its own materials when the body is painted, so no
            // catalogue spoiler may carry that mark.
            EXPECT_NE(spoiler->index, TX_VehicleUpgrade_Spoiler::kUnpainted) << spoiler->object().name();
            ASSERT_TRUE(spoiler->bodyRenderer);
            shapes.insert(spoiler->bodyRenderer->mesh);
        }
        // The set drops repeated meshes: three spoilers of which two share a mesh leave 2 shapes
        // against 3 spoilers.
        EXPECT_EQ(shapes.size(), spoilers->spoiler.size()) << "each spoiler has its own shape";

        TX_VehicleUpgrade_NeonManager* neon = applier->neonManager();
        ASSERT_NE(neon, nullptr);
        // The count is exact because the loop reads positions 0 to 5. A stored choice picks a neon
        // by its position, so the order matters as much as the number: a glow in the wrong place
        // would show a colour the player did not choose.
        ASSERT_EQ(neon->neon.size(), 6u);
        for (int index = 0; index < 6; ++index) {
            const engine::SceneObject& glow = neon->neon[static_cast<std::size_t>(index)]->object();
            EXPECT_EQ(glow.name(), *neon->colorSuffix(index)) << "neon " << index << " is its colour's";
            const auto* light = glow.getComponent<engine::Light>();
            ASSERT_NE(light, nullptr) << glow.name();
            EXPECT_EQ(light->type, engine::LightType::Area);
            EXPECT_TRUE(light->important);
        }

        TX_VehicleUpgrade_SirenManager* sirens = applier->sirenManager();
        ASSERT_NE(sirens, nullptr);
        ASSERT_GE(sirens->sirens.size(), 2u);
        for (const auto& siren : sirens->sirens) {
            const auto* flasher = siren->object().getComponent<engine::LampFlasher>();
            ASSERT_NE(flasher, nullptr) << siren->object().name();
            // With fewer than two lamps there would be nothing to alternate between.
            EXPECT_GE(flasher->lamps.size(), 2u);
            const auto* sound = siren->object().getComponent<engine::AudioSource>();
            ASSERT_NE(sound, nullptr);
            ASSERT_NE(sound->clip(), nullptr);
            EXPECT_EQ(sound->clip()->name(), "Siren");
        }

        // Nothing has been stored in this test, so a freshly spawned car must show no add-on. A
        // template saved with one left active would fail here.
        EXPECT_THAT(shown(spoilers->spoiler), ::testing::Each(false));
        EXPECT_THAT(shown(neon->neon), ::testing::Each(false));
        EXPECT_THAT(shown(sirens->sirens), ::testing::Each(false));
    }
    // The message after << is evaluated only when the expectation fails, so front() is never
    // called on an empty list.
    EXPECT_TRUE(garage.warnings().empty()) << garage.warnings().front();
}

// ---- The stored choice -------------------------------------------------------

class CarAddOnsTest : public GarageCarFixture {
protected:
    // Being a constant and not read from a car, it lets a test store choices before the car
    // exists, which is when they must be in place for the spawn to pick them up.
    static constexpr const char* root = "DriftCar(Clone)";

    // Spawns the car as a race does; stored choices are read on the way.
    vehicle::VehicleController& race() { return spawn("DriftCar"); }
    // The search includes child objects, so the managers need not sit on the car's root. ASSERT
    // cannot be used in a function that returns a value, hence the EXPECT.
    template <class Manager>
    Manager& manager(vehicle::VehicleController& car) {
        Manager* found = car.object().getComponentInChildren<Manager>();
        EXPECT_NE(found, nullptr);
        return *found;
    }
    // The showroom shows a car again by switching it off and on.
    static void showAgain(vehicle::VehicleController& car) {
        car.object().setActive(false);
        car.object().setActive(true);
    }
};

// The choices go into the store before race(), since they are read while the car is spawned.
// Indices 2 and 1 are the last of the three spoilers and two sirens, so the upper end of both
// lists is covered.
TEST_F(CarAddOnsTest, AStoredChoiceShowsOnlyThatAlternativeInARaceAndInTheShowroom) {
    store().setInt(PreferenceKeys::selectedSpoiler(root), 2);
    store().setInt(PreferenceKeys::selectedNeon(root), 4);
    store().setInt(PreferenceKeys::selectedSiren(root), 1);
    vehicle::VehicleController& car = race();
    // The first pass checks the car as spawned; showAgain at the end of that pass prepares the
    // second. The last showAgain is followed only by the warning check, which therefore covers all
    // the times the car was enabled.
    for (const char* when : {"spawned for a race", "shown again in the showroom"}) {
        SCOPED_TRACE(when);
        EXPECT_EQ(shown(manager<TX_VehicleUpgrade_SpoilerManager>(car).spoiler), onlyShown(3, 2));
        EXPECT_EQ(shown(manager<TX_VehicleUpgrade_NeonManager>(car).neon), onlyShown(6, 4));
        EXPECT_EQ(shown(manager<TX_VehicleUpgrade_SirenManager>(car).sirens), onlyShown(2, 1));
        EXPECT_EQ(manager<TX_VehicleUpgrade_SpoilerManager>(car).selectedIndex, 2);
        showAgain(car);
    }
    EXPECT_TRUE(warnings().empty());
}

TEST_F(CarAddOnsTest, TheShownSirenFlashesAndSoundsInARace) {
    store().setInt(PreferenceKeys::selectedSiren(root), 0);
    vehicle::VehicleController& car = race();
    engine::SceneObject& siren = manager<TX_VehicleUpgrade_SirenManager>(car).sirens[0]->object();
    frames(2);
    EXPECT_TRUE(siren.getComponent<engine::AudioSource>()->isPlaying());
    const auto* flasher = siren.getComponent<engine::LampFlasher>();
    std::set<int> lit;
    // The lamp is sampled before each frame is run, 60 samples in all, which at 0.02 s a frame
    // gives the 1.2 s in the message. The set keeps the distinct values, so a siren stuck on one
    // lamp fails, and so does any value other than 0 and 1.
    for (int frame = 0; frame < 60; ++frame, frames(1)) lit.insert(flasher->litLamp());
    EXPECT_EQ(lit, (std::set<int>{0, 1})) << "both lamps take their turn within 1.2 s";
}

// The bad values sit just past the valid ranges: 3 where spoilers run from 0 to 2, 6 where neons
// run from 0 to 5, and -2, since -1 is the ordinary choice of none.
TEST_F(CarAddOnsTest, AStoredIndexNamingNoAlternativeShowsNothingOfThatKindWithOneWarningAndIsKept) {
    const struct {
        const char* kind;
        std::string key;
        int stored;
    } rows[] = {{"spoiler", PreferenceKeys::selectedSpoiler(root), 3},
                {"neon", PreferenceKeys::selectedNeon(root), 6},
                {"siren", PreferenceKeys::selectedSiren(root), -2}};
    // All three are stored before one spawn, which shows that a bad value of one kind does not
    // keep the other kinds from being handled.
    for (const auto& row : rows) store().setInt(row.key, row.stored);
    vehicle::VehicleController& car = race();
    EXPECT_THAT(shown(manager<TX_VehicleUpgrade_SpoilerManager>(car).spoiler), ::testing::Each(false));
    EXPECT_THAT(shown(manager<TX_VehicleUpgrade_NeonManager>(car).neon), ::testing::Each(false));
    EXPECT_THAT(shown(manager<TX_VehicleUpgrade_SirenManager>(car).sirens), ::testing::Each(false));
    // ElementsAre fixes both number and order: one line for each kind, spoiler first, then neon,
    // then siren. Changing the order in which the managers start would break this test.
    EXPECT_THAT(warnings(), ElementsAre(HasSubstr("none with index 3; no spoiler is shown"),
                                        HasSubstr("none with index 6; no neon is shown"),
                                        HasSubstr("none with index -2; no siren is shown")));
    for (const auto& row : rows) EXPECT_EQ(store().getInt(row.key), row.stored) << row.kind;
}

// ---- Spoiler paint -------------------------------------------------------------

TEST_F(CarAddOnsTest, BodyPaintGivesTheSpoilersTheExactColourOnlyWhilePaintSpoilersIsSet) {
    const Color red{1, 0, 0, 1}, blue{0, 0, 1, 1};
    vehicle::VehicleController& car = race();
    auto& spoilers = manager<TX_VehicleUpgrade_SpoilerManager>(car);
    // The spoiler has to be on show before painting, because the later checks read the material of
    // spoiler 1.
    spoilers.Upgrade(1);
    // Both lambdas read the material anew on each call, so they see the result of the latest
    // Paint.
    const auto spoilerPaint = [&] { return spoilers.spoiler[1]->bodyRenderer->materials.at(0).color; };
    const auto bodyPaint = [&] { return car.object().getComponent<engine::MeshRenderer>()->materials.at(0).color; };
    // The handler sits on an object of its own and is given no car; Paint has to reach the spawned
    // car by itself.
    TX_ModHandler& garage = engine.createObject("Garage").addComponent<TX_ModHandler>();

    garage.Paint(red);
    // The body shows each channel times 0.7, alpha included, so red (1, 0, 0, 1) becomes (0.7, 0,
    // 0, 0.7). The spoiler takes the colour unscaled.
    expectColor(bodyPaint(), {0.7f, 0, 0, 0.7f});
    expectColor(spoilerPaint(), red);

    // Clearing the flag holds back only the passing on of new paint: the body still turns blue
    // while the spoiler on show keeps its red.
    spoilers.paintSpoilers = false;
    garage.Paint(blue);
    expectColor(bodyPaint(), {0, 0, 0.7f, 0.7f});
    expectColor(spoilerPaint(), red);

    // A spoiler shown later takes the stored body colour.
    spoilers.Upgrade(0);
    // Blue was stored by the second Paint although the flag was off, and showing a spoiler reads
    // that stored colour even while the flag is still off. The value is the whole blue and not the
    // 0.7 the body shows.
    expectColor(spoilers.spoiler[0]->bodyRenderer->materials.at(0).color, blue);
}

TEST_F(CarAddOnsTest, ASpoilerWithoutAPaintSlotKeepsItsOwnColourAndStoresNothing) {
    vehicle::VehicleController& car = race();
    auto& spoilers = manager<TX_VehicleUpgrade_SpoilerManager>(car);
    TX_VehicleUpgrade_Spoiler& carbon = *spoilers.spoiler[1];
    carbon.index = TX_VehicleUpgrade_Spoiler::kUnpainted;
    // This must be a copy; a reference would compare the materials with themselves after the
    // upgrade.
    const std::vector<engine::Material> own = carbon.bodyRenderer->materials;
    // With a body colour in the store, Upgrade has something to apply, so unchanged materials
    // prove that the missing slot was respected and not merely that there was no colour.
    vehicle::setColor(store(), PreferenceKeys::bodyColor(root), {1, 0, 0, 1});

    spoilers.Upgrade(1);
    EXPECT_EQ(carbon.bodyRenderer->materials, own);
    // Removing the key first makes the last check meaningful: if it is there again afterwards,
    // UpdatePaint wrote it.
    store().deleteKey(PreferenceKeys::bodyColor(root));
    carbon.UpdatePaint({0, 1, 0, 1});
    EXPECT_EQ(carbon.bodyRenderer->materials, own);
    EXPECT_FALSE(store().hasKey(PreferenceKeys::bodyColor(root)));
}

// ---- The garage buttons ----------------------------------------------------------

// The car on show with the garage's buttons for it; each button has its buy
// control and price label, and the scene has the shortage pop-up.
class AddOnShopTest : public CarAddOnsTest {
protected:
    // Members are initialised in the order they are declared, after the base fixture, so the car
    // stands before any button is made. Nothing is stored at that point, so it starts without a
    // chosen add-on.
    vehicle::VehicleController& car = race();
    TX_InfoDisplayer& popUps = makePopUps();

    TX_InfoDisplayer& makePopUps() {
        engine::SceneObject& object = engine.createObject("PopUps");
        auto& displayer = object.addComponent<TX_InfoDisplayer>();
        // Each pair holds the addresses of a panel field and its text field, so the loop fills the
        // displayer's own members through the pointers even though the pairs are copies.
        for (auto [panel, text] : {std::pair{&displayer.notEnoughMoney, &displayer.notEnoughMoneyDescText},
                                   std::pair{&displayer.reward, &displayer.rewardDescText},
                                   std::pair{&displayer.info, &displayer.infoDescText}}) {
            engine::SceneObject& shownPanel = engine.createObject("Panel", &object);
            *text = &engine.createObject("Description", &shownPanel).addComponent<engine::Text>();
            // Panels start hidden, so finding one active later means that something opened it.
            shownPanel.setActive(false);
            *panel = &shownPanel;
        }
        return displayer;
    }

    // A button enabled with index and price set, as a loaded scene enables it.
    template <class Widget>
    Widget& button(int index, int price = 5000) {
        engine::SceneObject& object = engine.createObject("Button " + std::to_string(index));
        // The object is switched off before the component is added, and switched on only after the
        // buy control and price label are set too, because enabling is what fills them in: tests
        // check both straight after this returns.
        object.setActive(false);
        auto& widget = object.addComponent<Widget>();
        widget.index = index;
        widget.price = price;
        widget.buyButton = &engine.createObject("Buy", &object);
        widget.priceText = &engine.createObject("Price", &object).addComponent<engine::Text>();
        object.setActive(true);
        return widget;
    }
    // Leaving the garage and coming back: every button is made anew.
    template <class Widget>
    Widget& reloaded(Widget& old) {
        // Index and price are copied out before the object is destroyed. The reference passed in
        // must not be used after this call; only the returned button is valid.
        const int index = old.index, price = old.price;
        engine.destroy(old.object());
        frames(1);
        return button<Widget>(index, price);
    }

    int coins() { return store().getInt(PreferenceKeys::Currency); }
    static bool showsPrice(const AddOnShopButton& widget, int price) {
        return widget.buyButton->activeSelf() && widget.priceText->text == std::to_string(price);
    }
    // All three signs must agree, so a button that sets its flag but leaves the buy control or the
    // price visible does not count as bought.
    static bool showsBought(const AddOnShopButton& widget) {
        return widget.purchased && !widget.buyButton->activeSelf() && widget.priceText->text.empty();
    }
};

TEST_F(AddOnShopTest, BuyingNeonKeepsItsColourBoughtForTheCarWhenNoNeonIsChosenAfterwards) {
    store().setInt(PreferenceKeys::Currency, 6000);
    auto& yellow = button<TX_UI_Neon>(3);
    // Index -1 is the choice of no neon. It counts as bought from the start, whatever price it
    // carries, so a player can always take the neon off.
    auto& none = button<TX_UI_Neon>(-1);
    EXPECT_EQ(yellow.key, "Neon_Yellow");
    EXPECT_TRUE(showsPrice(yellow, 5000));
    EXPECT_TRUE(showsBought(none));

    yellow.Buy();
    // Buying writes two values: ownership of the colour under its own key and the current choice
    // under another. 6000 coins less the price of 5000 leave 1000.
    EXPECT_EQ(store().getInt(std::string(root) + "Neon_Yellow"), 1);
    EXPECT_EQ(store().getInt(PreferenceKeys::selectedNeon(root)), 3);
    EXPECT_EQ(coins(), 1000);
    EXPECT_TRUE(showsBought(yellow));
    EXPECT_EQ(shown(manager<TX_VehicleUpgrade_NeonManager>(car).neon), onlyShown(6, 3));

    none.Upgrade();
    EXPECT_EQ(store().getInt(PreferenceKeys::selectedNeon(root)), -1);
    EXPECT_EQ(shown(manager<TX_VehicleUpgrade_NeonManager>(car).neon), onlyShown(6, -1));
    // The choice is now -1, so only the ownership key can make the new button show as bought.
    EXPECT_TRUE(showsBought(reloaded(yellow)));
    EXPECT_EQ(coins(), 1000);
}

// Spoilers and sirens count only the car's stored choice as bought.
template <class Widget>
class ChoiceShopTest : public AddOnShopTest {};
using ChoiceWidgets = ::testing::Types<TX_UI_Spoiler, TX_UI_Siren>;
TYPED_TEST_SUITE(ChoiceShopTest, ChoiceWidgets);

// The inherited members are reached through this-> because the base class depends on the type
// parameter, and button needs the template keyword for the same reason.
TYPED_TEST(ChoiceShopTest, BuyingAnotherLeavesTheFirstUnboughtOnceTheGarageReloads) {
    // Exactly enough for two purchases at 5000, so a balance of 0 shows that both were charged
    // once.
    this->store().setInt(PreferenceKeys::Currency, 10000);
    auto& first = this->template button<TypeParam>(1);
    auto& second = this->template button<TypeParam>(0);
    first.Buy();
    second.Buy();
    EXPECT_EQ(this->coins(), 0);
    EXPECT_TRUE(this->showsBought(first)) << "a button keeps what it saw for its lifetime";
    EXPECT_TRUE(this->showsBought(second));

    // The second purchase replaced the stored choice 1 with 0. A new button for index 1 finds no
    // match and asks its price again, while the one for index 0 matches.
    EXPECT_TRUE(this->showsPrice(this->reloaded(first), 5000));
    EXPECT_TRUE(this->showsBought(this->reloaded(second)));
}

TEST_F(AddOnShopTest, TooFewCoinsShowTheShortageAndChangeNothing) {
    const struct {
        const char* kind;
        AddOnShopButton* widget;
        const char* text;
    } rows[] = {{"spoiler", &button<TX_UI_Spoiler>(2), "You have to earn 4700 more coins to purchase this spoiler"},
                {"siren", &button<TX_UI_Siren>(1), "You have to earn 4700 more coins to purchase this siren"},
                {"neon", &button<TX_UI_Neon>(0), "You have to earn 4700 more coins to purchase this neon"}};
    // With 300 coins against a price of 5000 the shortage is 4700, the figure in each text. All
    // three indices exist on this car, so money is the only obstacle.
    store().setInt(PreferenceKeys::Currency, 300);
    for (const auto& row : rows) {
        SCOPED_TRACE(row.kind);
        // The panel is hidden again for each row, so a pop-up left open by the previous button
        // cannot pass for this one's.
        popUps.notEnoughMoney->setActive(false);
        row.widget->Buy();
        EXPECT_TRUE(popUps.notEnoughMoney->activeSelf());
        EXPECT_EQ(popUps.notEnoughMoneyDescText->text, row.text);
        EXPECT_TRUE(showsPrice(*row.widget, 5000));
    }
    EXPECT_EQ(coins(), 300);
    // Neither the choices nor the ownership key of the neon at index 0 may exist. Checking for the
    // key is stricter than reading a value, since a stored zero would also be caught.
    for (const std::string& key : {PreferenceKeys::selectedSpoiler(root), PreferenceKeys::selectedSiren(root),
                                   PreferenceKeys::selectedNeon(root), std::string(root) + "Neon_Red"})
        EXPECT_FALSE(store().hasKey(key)) << key;
}

TEST_F(AddOnShopTest, AButtonForAnAlternativeTheCarLacksSellsNothing) {
    // There are coins enough for the purchase, so the refusal can come only from index 7 lying
    // beyond the car's three spoilers. It must come before any coins are taken.
    store().setInt(PreferenceKeys::Currency, 10000);
    auto& missing = button<TX_UI_Spoiler>(7);
    missing.Buy();
    EXPECT_EQ(coins(), 10000);
    EXPECT_FALSE(store().hasKey(PreferenceKeys::selectedSpoiler(root)));
    EXPECT_THAT(warnings(), ElementsAre(HasSubstr("spoiler 7; nothing is bought")));
}

}  // namespace
}  // namespace garagetest
