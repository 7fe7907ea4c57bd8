// The one way a secret is found, whoever finds it: secrets 1 to 5, each only while its key
// `SecretFound<n>` is unset or 0. And the shake of the device that finds secret 4, which the
// scene listens for only while a disco runs.
#pragma once

#include "core/runtime.h"

namespace pf {
struct AccelerometerSample;
}

namespace dd::secrets {

// Finds secret n (1 to 5): the sound "secretfound", `SecretFound<n>` = 1, the "Secret Found!"
// picture popup and, for 1 to 4, the showcase item `Secret<n>` unlocked and saved, then income
// recomputed. True when it was found now; false when it was found before or n names none.
bool findSecret(Runtime& rt, int n);

// Listens to the accelerometer for the shake of secret 4 (a disco starts and stops it).
void startShakeListening(Runtime& rt);
void stopShakeListening(Runtime& rt);
bool listeningForShakes(Runtime& rt);
// What the scene does with one accelerometer sample while it listens.
void onAccelerate(Runtime& rt, const pf::AccelerometerSample& sample);

}  // namespace dd::secrets
