/*
 * Finds and updates the two parts of a shop widget's price tag and words the message for a coin
 * shortage. A label from labelOf() leads to its badge through badgeOf(), and show() takes both, so
 * a widget lacking either part needs no special handling.
 */
#include "game/garage/PriceTag.h"

#include "engine/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/TX_InfoDisplayer.h"

namespace PriceTag {

// The true includes inactive objects, so a label that is hidden at the moment is still found.
engine::Text* labelOf(const engine::SceneObject& widget) { return widget.getComponentInChildren<engine::Text>(true); }

engine::Image* badgeOf(const engine::Text* label) {
    return label != nullptr ? label->object().getComponentInParent<engine::Image>() : nullptr;
}

void show(engine::Text* label, engine::Image* badge, bool badgeShown, const std::string& text) {
    if (badge != nullptr && badge->enabled() != badgeShown) badge->setEnabled(badgeShown);
    if (label != nullptr && label->text != text) label->text = text;
}

void notEnoughCoins(int shortfall, std::string_view goods) {
    if (TX_InfoDisplayer* popUp = TX_InfoDisplayer::Instance())
        popUp->ShowInfo("Not Enough Coins",
                        "You have to earn " + std::to_string(shortfall) + " more coins to " + std::string(goods),
                        TX_InfoDisplayer::InfoType::NotEnoughMoney);
}

}  // namespace PriceTag
