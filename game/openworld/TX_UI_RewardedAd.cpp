/*
 * Deactivates its own object on creation; OnClick has an empty body.
 */
#include "game/openworld/TX_UI_RewardedAd.h"

#include "engine/SceneObject.h"

void TX_UI_RewardedAd::onCreate() { object().setActive(false); }

void TX_UI_RewardedAd::OnClick() {}
