// The sound manager: the background music and the game's short effects, asked for by name,
// with the player's two switches kept in the save.
#pragma once

#include <string>
#include <string_view>

#include "core/runtime.h"

namespace dd::soundmanager {

void init(Runtime& rt);
void loadBackgroundMusic(Runtime& rt);
void loadSFX(Runtime& rt);
void playBackgroundMusic(Runtime& rt);
void toggleBgMusic(Runtime& rt);
void toggleSFX(Runtime& rt);
int getSoundsEnabled(Runtime& rt);
int getBackgroundEnabled(Runtime& rt);
void playSound(Runtime& rt, std::string_view name);
void playDubstepMusic(Runtime& rt);
void stopDubstepMusic(Runtime& rt);
// The file an effect plays from ("Sounds/Chomp.wav" for "click"), or empty for other names.
std::string effectFile(std::string_view name);

}  // namespace dd::soundmanager
