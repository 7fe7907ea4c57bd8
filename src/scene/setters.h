// The upgrade setters of the gameplay scene: each turns the level of one or a few upgrades into
// the scene's multipliers, intervals, chances and power-up switches. setAllGameUpgrades (game.h)
// runs 42 of them in a fixed order; the rest run at load or when their callers ask.
#pragma once

#include <span>
#include <string_view>

#include "core/runtime.h"
#include "scene/game.h"

namespace dd::game {

using Setter = void (*)(Runtime&);
// The 42 setters of setAllGameUpgrades, in its order.
[[nodiscard]] std::span<const Setter> allUpgradeSetters();
// The setters the module runs when it loads, in that order.
[[nodiscard]] std::span<const Setter> loadSetters();

// The amount of an upgrade now: the entry of its effect ladder at its level.
[[nodiscard]] double amountOf(Runtime& rt, std::string_view upgrade);
// Whether an upgrade is past level 1 (the power-up switches: off at level 1, on above).
[[nodiscard]] bool bought(Runtime& rt, std::string_view upgrade);

// The setters other modules call are in game.h; these are the scene's own.

void setEpicCookieValueBoost(Runtime& rt);
void setEpicStructureValueBoost(Runtime& rt);
void setCookiePercentBoost(Runtime& rt);
void setCookieSize(Runtime& rt);
void setProductionBoost(Runtime& rt);
void setAutoCollector(Runtime& rt);
void setCookieRarity(Runtime& rt);
void setFingerMagnetStrength(Runtime& rt);
void setFingerMagnetRadius(Runtime& rt);
void setSpatulaAmount(Runtime& rt);
void setFingerParticleFadeTime(Runtime& rt);
void setHammer(Runtime& rt);
void setClockworkAmount(Runtime& rt);
void setCookieSheetPercent(Runtime& rt);
void setUnstableEnergyDelay(Runtime& rt);
void setCriticalCollect(Runtime& rt);
void setFullMeasurePercentBoost(Runtime& rt);
void setPremiumLevelUp(Runtime& rt);
void setManualCollectValue(Runtime& rt);
void setCrazyHandSpeed(Runtime& rt);
void setBakeryBoost(Runtime& rt);
void setMilkshakeUpgrades(Runtime& rt);
void setShockBomb(Runtime& rt);
void setHyperSwiper(Runtime& rt);
void setInfinityVacuum(Runtime& rt);
void setFireworkChance(Runtime& rt);
void setLaserBounces(Runtime& rt);
void setSpikeyDoughTime(Runtime& rt);
void setDiscoMultiplierAndTime(Runtime& rt);
void setUnstableCookieChance(Runtime& rt);
void setFlashForwardChance(Runtime& rt);
void setRadioactiveDoughTime(Runtime& rt);
void setCupcakeBoost(Runtime& rt);
void setCupcakeEarnBoost(Runtime& rt);
void setRainbowFallChance(Runtime& rt);
void setBlazingSheetChance(Runtime& rt);
// Outside the 42.
void setCollectibleBoost(Runtime& rt);

}  // namespace dd::game
