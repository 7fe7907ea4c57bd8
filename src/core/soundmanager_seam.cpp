// Interim sound manager: records what was asked for until the audio device lands.
#include "core/seams.h"
#include "core/settings.h"
#include "core/soundmanager.h"

namespace dd::soundmanager {

// These functions have the same signatures as those in soundmanager.cpp, so a program can link
// only one of the two.
void init(Runtime& rt) { seams::record(rt, "sound.init"); }
void loadBackgroundMusic(Runtime& rt) { seams::record(rt, "sound.loadBackgroundMusic"); }
void loadSFX(Runtime& rt) { seams::record(rt, "sound.loadSFX"); }
void playBackgroundMusic(Runtime& rt) { seams::record(rt, "sound.playBackgroundMusic"); }
void toggleBgMusic(Runtime& rt) { seams::record(rt, "sound.toggleBgMusic"); }
void toggleSFX(Runtime& rt) { seams::record(rt, "sound.toggleSFX"); }
// Fixed at on: the toggles above only leave a record and change no state that could be read here.
int getSoundsEnabled(Runtime&) { return 1; }
int getBackgroundEnabled(Runtime&) { return 1; }
void playSound(Runtime& rt, std::string_view name) {
    // The click statistic is really saved, as in the device version, so it does not depend on
    // which one is linked.
    if (name == "click") settings::saveVar(rt, "StatButtonsClicked", settings::loadNumber(rt, "StatButtonsClicked", 0) + 1);
    seams::record(rt, "sound.play:" + std::string(name));
}
void playDubstepMusic(Runtime& rt) { seams::record(rt, "sound.playDubstepMusic"); }
void stopDubstepMusic(Runtime& rt) { seams::record(rt, "sound.stopDubstepMusic"); }

}  // namespace dd::soundmanager
