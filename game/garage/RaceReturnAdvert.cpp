#include "game/garage/RaceReturnAdvert.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/data/TypeRegistry.h"
#include "game/openworld/AppodealAd.h"

namespace {

// What outlives one garage visit, for the engine it belongs to.
struct Carried {
    engine::EngineId engine = 0;
    int visits = 0;  // garage starts so far
    int index = 0;   // the controller's counter when the last garage went
};

Carried& carriedFor(const engine::Engine& engine) {
    static Carried carried;
    if (carried.engine != engine.id()) carried = Carried{engine.id()};
    return carried;
}

}  // namespace

void RaceReturnAdvert::onStart() {
    AppodealAd* controller = adverts.get();
    if (controller == nullptr) {
        engine::Log::warning("RaceReturnAdvert: no AppodealAd is set; returns from races ask for no advert", &object());
        return;
    }
    Carried& state = carriedFor(engine());
    if (state.visits++ == 0) return;
    controller->index = state.index;
    controller->acionAd();
}

void RaceReturnAdvert::onDestroy() {
    if (const AppodealAd* controller = adverts.get()) carriedFor(engine()).index = controller->index;
}

void RaceReturnAdvert::describe(engine::TypeBuilder<RaceReturnAdvert>& type) {
    type.field("adverts", &RaceReturnAdvert::adverts);
}
