// The layout audit: reads the display tree, and the pixels drawn from it, as a player sees
// them and reports every visible text that leaves the visible area or the box that holds it,
// every two texts that overlap, every text that runs over a picture which is not its box or lies
// under one, every text that reads too faintly against what is drawn under it, every label shrunk
// below 9 points, every full screen through which the field shows, and every picture drawn as a
// placeholder.
//
// A text's box is the ink of its lines: each line as the renderer places it, from its first to
// its last drawn character (padded labels draw nothing in their blanks), as high as its glyphs
// reach above and below the baseline, cut by the clip boxes above it; its words are the runs of
// that ink between blanks. The box that holds a text is the smallest visible picture or shape
// drawn before it whose bounds hold the text's centre and that is at least as large as the text:
// a button under its label, a title bar under its title, a card under its words. A picture's box
// is the part of it that shows (its pixels more than half opaque); light added to what lies
// beneath (additive starbursts and glows) is no box. Pictures and shapes covering the whole
// visible area (dim layers, backdrops) hold nothing, nor do faint ones under 0.3 opacity that
// nobody taps (a dot pattern behind a field); one that covers it at alpha 0.3 or more starts a
// new layer, and texts, boxes and controls are compared only within their own layer (a popup's
// words over the screen seen dimly through its dim layer). Two texts may overlap only when one
// lies wholly inside the other or is the other's drop shadow (the same words at most two points
// off), and no text may run into a control that takes taps unless it lies wholly on it.
//
// The rules that read what a player sees:
// - the overlap rule: a word of a text may touch a picture beneath it only when the whole text
//   lies on that picture, and no picture drawn after a text may touch its words (an arrow over
//   a number hides it);
// - the contrast rule: the colour of every text, at its opacity, against the colour drawn under
//   the middle of each of its words with every text taken away, reaches the WCAG contrast ratio
//   of 4.5:1, or 3:1 for text of 18 points and more; a text over its own drop shadow may count
//   the shadow's colour instead;
// - the size rule: no text is drawn below 9 points when it was asked larger (shrunk to fit, or
//   set in a group scaled down);
// - the field rule: while menus are opaque, a full screen (a group standing on the full-screen
//   kit's backdrop) hides the field: the stage drawn with the field taken away is the same, pixel
//   for pixel, as the stage drawn with it.
#pragma once

#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "core/runtime.h"
#include "platform/driver.h"
#include "platform/fwd.h"

namespace pf::sdl {
class AssetImageInfo;
class FontCache;
class Offscreen;
}

namespace dd::test {

struct AuditOptions {
    // Only these objects and what they hold are checked; empty: the whole stage.
    std::vector<const pf::DisplayObject*> roots{};
    // The picture files: which are missing (drawn as placeholders) and which of their pixels
    // show; null leaves pictures unchecked and takes each picture's whole box.
    pf::sdl::AssetImageInfo* images = nullptr;
    // The font files, for how high glyphs reach; null takes each line's whole box.
    pf::sdl::FontCache* fonts = nullptr;
    double tolerance = 0.5;  // content points a box may be off before it counts
    // What draws the stage into pixels: with it the contrast rule and the field rule run; null
    // leaves both out.
    pf::sdl::Offscreen* pixels = nullptr;
    // The field the screens stand on (what start-up put on the stage), for the field rule.
    std::vector<pf::DisplayObject*> field{};
    double menuAlpha = 1;  // the field rule holds only while menus are opaque
    // Pictures seen to move, turn or fade from one frame to the next: effects in passing
    // (bursts, turning beams), not figures, for the overlap rule. Pictures under way in a
    // transition count so too.
    std::set<pf::ObjectId> moving{};
};

// The WCAG contrast ratio of two opaque colours, from 1 (the same light) to 21 (black on white).
double contrastRatio(pf::Color a, pf::Color b);

// One line per problem, naming the text, its box and the box it leaves; empty when sound.
std::vector<std::string> auditLayout(pf::Engine& engine, const AuditOptions& options = {});

// Plays one state of a screen in a fresh headless game with the real fonts and pictures and
// audits what appeared on the stage after start-up. `open` opens the screen (none: whatever
// start-up itself shows, such as a popup about the save); `steps` lead to the state.
struct AuditRun {
    std::function<bool(Runtime&)> open{};
    std::function<void(pf::Driver&)> steps{};
    // Fills the documents folder before the game starts (save files to load).
    std::function<void(const std::filesystem::path&)> prepare{};
    double settleMs = 600;     // waited after opening and after the steps
    std::string screenshot{};  // where to keep a picture of the state ("" for none)
    std::string platform{};    // the phone it runs on ("" for the desktop simulator)
    std::string screen{};      // the name every problem starts with ("" for none)
};
// The problems, or one line saying the screen did not open.
std::vector<std::string> auditScreen(const AuditRun& run);

}  // namespace dd::test
