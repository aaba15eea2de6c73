#pragma once
// The police scene's game manager. From its creation it listens for the
// engine's scene-loaded notification, which comes after the new scene's
// objects are created and before any of them starts, so it hears its own
// scene's: every police car then still active without a game manager gets
// this one. It charges the arrest fine and reloads the scene.

#include "engine/Component.h"
#include "engine/Event.h"

namespace engine {
class Scene;
}

class GameManager : public engine::Component {
public:
    // The scene is not needed: every police car on an active object counts.
    void OnSceneLoaded(const engine::Scene& scene);
    // Takes fineCharged(fineAmount, balance) coins, then reloads the scene.
    void ApplyFineAndReload(int fineAmount);
    // The coins an arrest takes: min(fineAmount, balance), and none when that
    // is below 1 (a balance of 0 or less is left as it is).
    static int fineCharged(int fineAmount, int balance);
    // Loads the active scene again by its build index.
    void ReloadScene();

    void onCreate() override;
    void onDestroy() override;


private:
    engine::EventSubscription sceneLoaded_;
};
