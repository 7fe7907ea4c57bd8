// The kit the tiered structure screens are built from, in one include. A screen is a list
// screen with rows made of the row pieces:
//
//   listscreen.h       ListScreen: the full screen with the tab bar fixed on top, a header line,
//                      the 316-wide list, the back button and back key, the slide in and off
//                      ("none", "left", others) behind globalDispose, isActive, the 500 ms
//                      refresh (with or without the alpha-exactly-1 gate), menuAlpha and the
//                      scroll position kept in ScrollMemory; backToMenuHub, the way back.
//   structuretabbar.h  the tab bar NORMAL, SUPER, SPECIAL, GOLD in each carrying screen's form.
//   rowparts.h         the tap-or-drag rule of a control in the list, light and dark row
//                      backgrounds, the framed picture with its owned banner and its locked,
//                      gold and platinum looks, buttons with a second line, and prices written
//                      as formatNumberChunk's mantissa over its suffix.
//   milestones.h       the milestone button and its "<boost>x Boost" popup; the tier row.
//   floats.h           the red shortage float with its sound and shake, the green notice
//                      float, and the rising copy of a picture bought.
//   prices.h           prices of several units or levels summed and floored where each screen
//                      floors them, the Structure Sale factor, production per unit with its
//                      gold, upgrade and milestone factors, super percentages, header texts.
//   shops/changebuyspeedquick.h  the quick quantity toggles (x1/x10/x100, x1/x5/x25).
//
// Building one (tieredbuildingscreen.cpp and candyupgradesscreen.cpp do just this):
//   1. ListScreen::create with the module name, side, scroll memory, refresh and back action;
//   2. buildTabBar(module name) and the header on addHeaderBanner;
//   3. rows on addItem(height), each an Attachment of its group; finishList();
//   4. the full reload, startRefresh(), show().
#pragma once

#include "core/floats.h"
#include "scene/rowparts.h"
#include "shops/changebuyspeedquick.h"
#include "tiered/listscreen.h"
#include "tiered/milestones.h"
#include "tiered/prices.h"
#include "tiered/structuretabbar.h"
