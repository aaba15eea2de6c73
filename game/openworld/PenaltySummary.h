#pragma once
// The penalty panel's account of an arrest: the fine the arresting police car
// charges and the coin balance left after it, worked out as the game manager
// will charge it (GameManager::fineCharged), so what the panel says is what
// the pay button takes. It sits on the panel and fills two labels after every
// frame's updates while the panel shows; the game is frozen then, so the
// values hold still.
//
// The arresting car is the last one in creation order that has arrested the
// player: when two arrest in one frame, that is the car whose action the pay
// button carries. The police cars are those in the scene when the panel first
// shows, hidden ones included.

#include "engine/Component.h"
#include "engine/SceneObject.h"

#include <string>
#include <vector>

namespace engine {
class Text;
template <class T>
class TypeBuilder;
}  // namespace engine

class PoliceAIController;

class PenaltySummary : public engine::Component {
public:
    engine::Ref<engine::Text> fineText;     // fineLine()
    engine::Ref<engine::Text> balanceText;  // balanceLine()

    // "Fine: 1,000 coins"
    static std::string fineLine(int fine);
    // "Balance after the fine: 500 coins"
    static std::string balanceLine(int balance);

    void onStart() override;
    void onLateFrame() override;
    void onDisable() override;

    static void describe(engine::TypeBuilder<PenaltySummary>& type);

private:
    std::vector<engine::Ref<PoliceAIController>> police_;
    engine::Ref<PoliceAIController> shownFor_;  // whose fine the labels show
};
