#pragma once
// Asks for an interstitial (AppodealAd::acionAd) each time the player comes
// back to the garage from a race, so that every second return shows one.
//
// AppodealAd's counter starts from its scene value whenever its scene
// starts, and the garage scene starts anew on every return; so this
// component carries the counter from one garage visit to the next: it keeps
// the counter when its garage goes and hands it to the next garage's
// controller before the request. The first garage of a run is no return and
// asks for nothing. Carried per engine: a new engine starts counting afresh.
//
// Sits on the object of the AppodealAd it names, after it, so that the
// controller has started (initialised the layer) when this one starts.

#include "engine/Component.h"

namespace engine {
template <class T>
class TypeBuilder;
}
class AppodealAd;

class RaceReturnAdvert : public engine::Component {
public:
    engine::Ref<AppodealAd> adverts;

    void onStart() override;
    void onDestroy() override;

    static void describe(engine::TypeBuilder<RaceReturnAdvert>& type);
};
