#pragma once
// One colour button of the garage's paint panel. Unowned, a click buys the
// colour ("OwnedColor<index>", shared by every car) for colorPrice coins, or
// shows the shortfall; owned, a click paints the car on show. A colour
// priced 0 or less is owned from its first frame. The price tag reads
// "UNLOCKED" once owned. Buying does not paint: the next click does.

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {
class Image;
class Text;
template <class T>
class TypeBuilder;
}  // namespace engine

class TX_UIModificationColor : public engine::Component {
public:
    enum class pickedColor { Orange = 0, Red = 1, Green = 2, Blue = 3, Black = 4, White = 5, Cyan = 6, Magenta = 7, Pink = 8 };

    int colorIndex = 0;  // _pickedColor's position in the list, worked out at start
    pickedColor _pickedColor = pickedColor::Orange;
    int colorPrice = 0;  // coins
    bool unlocked = false;
    engine::Ref<engine::Text> priceLabel;
    engine::Ref<engine::Image> priceImage;

    // The paint of each colour; Orange keeps its alpha of 1.5 (drawing clamps
    // what the screen cannot show). Any other value paints (0, 0, 0, 0).
    static engine::Color colorOf(pickedColor color);

    void OnClick();
    void BuyColor();

    void onStart() override;
    void onFrame() override;

    static void describe(engine::TypeBuilder<TX_UIModificationColor>& type);
};
