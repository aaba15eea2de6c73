#pragma once
// One wheel button of the garage's wheel panel, for catalogue wheel
// wheelIndex (TX_SelectableWheels) at the row's price. Unowned, a click buys
// it ("OwnedWheel<index>", shared by every car) or shows the shortfall;
// owned, a click fits it to the car on show. A wheel priced 0 or less is
// owned. The price tag reads "UNLOCKED" once owned. Buying does not fit the
// wheel: the next click does. An index outside the catalogue leaves the
// button without a price and unclickable, with one warning.

#include "engine/Component.h"

namespace engine {
class Button;
class Image;
class Text;
template <class T>
class TypeBuilder;
}  // namespace engine

class TX_UIModificationWheel : public engine::Component {
public:
    int wheelIndex = 0;  // catalogue index
    engine::Ref<engine::Button> button;
    engine::Ref<engine::Text> priceLabel;
    engine::Ref<engine::Image> priceImage;

    // The catalogue row's price; -1 when the index is outside the catalogue.
    int wheelPrice() const;

    void OnClick();
    void BuyWheel();

    void onStart() override;
    void onFrame() override;

    static void describe(engine::TypeBuilder<TX_UIModificationWheel>& type);

private:
    bool owned() const;
};
