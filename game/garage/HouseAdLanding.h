#pragma once
// Where a tap on a house advert takes the player: the garage, with the
// advertised item in front of them. Open() loads the garage scene unless it
// is already the active one and leaves a landing object, kept across the
// load, that waits for the garage's controller to have started and then
// brings the item up (HouseAdCatalogue.h lists the targets):
//   a car       that catalogue row on show in the car select menu;
//   a wheel     the car select menu with the wheels panel open;
//   an upgrade  the car select menu with the upgrades panel open.
// The landing object then removes itself. A target it does not understand,
// or a garage that has not started within kGiveUpSeconds of real time, is
// logged and leaves the player where they are.

#include "ads/AdCreative.h"
#include "engine/Component.h"
#include "engine/Sequence.h"

#include <string>
#include <string_view>

namespace engine {
class Engine;
template <class T>
class TypeBuilder;
}  // namespace engine
class TX_MainMenuManager;

class HouseAdLanding : public engine::Component {
public:
    static constexpr std::string_view kGarageScene = "Main Menu";
    static constexpr float kGiveUpSeconds = 10.0f;

    std::string target;  // "car:<row>", "wheel:<row>" or "upgrade:<name>"

    static void Open(engine::Engine& engine, const ads::AdCreative& creative);

    void onStart() override;

private:
    engine::Sequence landOnceTheGarageIsUp();
    void land(TX_MainMenuManager& menu);
};
