/*
 * Gives the pause handler an empty body that ignores its argument.
 */
#include "game/openworld/AdMobRewardCheck.h"

void AdMobRewardCheck::OnApplicationPause(bool) {}
