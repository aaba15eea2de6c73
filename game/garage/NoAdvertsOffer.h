#pragma once
// The garage's "No adverts" button: buys the preference key "NoAds" for
// diamonds through the one purchase operation (TX_API::Purchase, one store
// transaction). Once bought the banner goes in the same frame, no
// interstitial shows again, and the button hides; it stays hidden in every
// later garage. A balance below the price opens the garage's pop-up and
// stores nothing.

#include "engine/Component.h"

namespace engine {
template <class T>
class TypeBuilder;
}
class AppodealAd;

class NoAdvertsOffer : public engine::Component {
public:
    int price = 50;  // diamonds
    engine::Ref<AppodealAd> adverts;  // the scene's controller, whose banner goes on purchase

    void Buy();

    void onStart() override;

    static void describe(engine::TypeBuilder<NoAdvertsOffer>& type);
};
