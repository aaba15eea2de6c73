#pragma once
// The garage's pop-up service. Any component asks it to show a short message
// in one of three authored panels (not enough money, reward, information).
// Every request closes all three panels 3 s of game time later, counted from
// that request: requests do not extend one another, so a pop-up shown shortly
// after another one closes with the first. The close button hides only the
// not-enough-money panel.

#include "engine/Component.h"
#include "engine/SceneInstance.h"
#include "engine/SceneObject.h"
#include "engine/Sequence.h"
#include "engine/data/TypeRegistry.h"

#include <string>

namespace engine {
class Text;
}

class TX_InfoDisplayer : public engine::Component {
public:
    enum class InfoType { NotEnoughMoney = 0, Rewarded = 1, Info = 2 };

    // ---- Fields (panels and texts authored in the scene) ------------------
    engine::ObjectRef notEnoughMoney;  // panel for NotEnoughMoney
    engine::ObjectRef reward;          // panel for Rewarded
    engine::ObjectRef info;            // panel for Info
    engine::Ref<engine::Text> notEnoughMoneyDescText;
    engine::Ref<engine::Text> rewardDescText;
    engine::Ref<engine::Text> infoDescText;

    // The scene's displayer, found by type on first use and cached; looked up
    // again while the cache is empty or its object was destroyed. Null in
    // scenes without one.
    static TX_InfoDisplayer* Instance();

    // Shows description in the panel of type; title is accepted and not
    // displayed. A value outside InfoType is logged and changes nothing.
    void ShowInfo(const std::string& title, const std::string& description, InfoType type);
    // The close button's handler: hides the not-enough-money panel only.
    void CloseInfo();

    static void describe(engine::TypeBuilder<TX_InfoDisplayer>& type);

private:
    engine::Sequence closeAfterDelay();
    void hideAllPanels();

    static inline engine::SceneInstance<TX_InfoDisplayer> _instance;
};
