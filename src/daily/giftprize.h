// Gift prizes: the category words a prize may carry, what each one grants and which popup takes
// which word, the one grant every gift popup goes through, and the reveal that shows an opened
// prize. Also the pieces the gift popups share: their own particle bursts, the royal build-up
// of light beams and a white flash, and the gift's wiggle.
#pragma once

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/runtime.h"
#include "core/screens.h"
#include "platform/fwd.h"

namespace dd::giftprize {

// The popups that hand out prizes; each accepts its own column of category words.
enum class Giver { ThreeGift, RoyalGift, News };

enum class Grants { RainbowCookies, Candies, BoostStock };

// One row of the category table: the word, what it raises, and the popups that accept it.
struct Category {
    std::string_view word;
    Grants grants;
    std::string_view boostKind;  // the boost stock raised, for BoostStock rows
    bool threeGift, royalGift, news;
};

// Every category, in the table's order.
[[nodiscard]] std::span<const Category> categories();
// A giver's column: the words it accepts, in the table's order.
[[nodiscard]] std::vector<std::string> accepted(Giver giver);

// Makes the call of the category's row with the amount when the word is in `accepted`;
// otherwise nothing. Reports nothing either way.
void grantGiftPrize(Runtime& rt, std::string_view category, double amount, const std::vector<std::string>& accepted);

// G: the sum of the four Daily Gifts upgrades' current amounts.
[[nodiscard]] double dailyGiftUpgradeBoost(Runtime& rt);
// ceil(value x 2 x (1 + G)), in doubles as written.
[[nodiscard]] double threeGiftAmount(double value, double boost);
// "+<amount>": the amount as plain digits, no grouping.
[[nodiscard]] std::string amountText(double amount);

// ---- the prize reveal ----------------------------------------------------------------------
enum class RevealLook {
    Single,       // one picture (the royal gift)
    Overlapping,  // doubled: the second copy (width - 50) to the right, the text 5 to the right
    SideBySide,   // doubled: the second copy one width to the right, the text centred between
};

struct RevealDef {
    std::string cookieItemName;  // dessert record whose picture shows the prize
    double imgW = 64, imgH = 64;
    double amount = 0;
    RevealLook look = RevealLook::Single;
    double fontSize = 20;
    // A text wider than this shrinks to fit it (0: never), so neighbouring reveals never touch.
    double maxTextWidth = 0;
};

// The group of the prize picture(s) and "+<amount>" under them, centred at (x, y) of `parent`;
// it starts at scale 0.1 and, after 200 ms, grows to full size over 1200 ms (elastic out).
// A record the dessert catalogue lacks, or a size that is not a positive number, shows the
// Rainbow Cookie gift picture at 64 x 64.
pf::Group* showPrizeReveal(Runtime& rt, pf::Group* parent, double x, double y, const RevealDef& def);

// ---- the card of a gift popup ------------------------------------------------------------------
struct CardDef {
    double scale = 0.7;  // of the 320 x 376 "Upgrade_background.png"
    std::string title;
    double titleSize = 20;
    double titleWrap = 0;
    std::string subtitle;  // none when empty
    double subtitleSize = 14;
};
struct Card {
    pf::Text* title = nullptr;
    pf::Text* subtitle = nullptr;
    double top = 0;  // the card's top edge, in the panel's space
};
// The card centred on the panel, the title (priText) near its top and the subtitle (secText)
// under it.
Card addCard(Runtime& rt, pf::Group* panel, const CardDef& def);

// ---- opening and closing a gift popup ----------------------------------------------------------
// The dim layer fades from 0 to 0.7 (still swallowing touches while faint) and the panel grows
// from scale 0.01 to 1 (back out), both over 300 ms; then `done`.
void popIn(Runtime& rt, screens::Popup& popup, std::function<void()> done = {});
// The panel shrinks to scale 0.8 and fades (back in) while the dim layer fades, 250 ms; then
// `done` and the popup is removed.
void popOut(Runtime& rt, screens::Popup& popup, std::function<void()> done = {});
// The popup's dim layer.
pf::DisplayObject* dimLayer(screens::Popup& popup);

// ---- particle bursts of the gift popups -----------------------------------------------------
// Pictures moved on every frame event by the popup itself: each drifts by a random whole -5..5
// points a frame on each axis, turns by -15..15 degrees a frame, lives 40..80 frames and fades
// by 0.05 a frame over its last 20.
struct BurstDef {
    std::string file;
    double x = 0, y = 0;  // where the pictures start, in the parent's space
    int count = 15;
    double bigSize = 60, smallSize = 40;  // each picture is one of the two, drawn at random
};

class Burst {
public:
    Burst(Runtime& rt, screens::Screen& owner, pf::Group* parent);
    void add(const BurstDef& def);
    // Stops the frame listener and removes every particle.
    void clear();
    [[nodiscard]] int live() const { return static_cast<int>(particles_.size()); }

private:
    struct Particle {
        pf::ObjectId object;
        int dx, dy, turn, life, age;
    };
    void step();
    Runtime* rt_;
    screens::Screen* owner_;
    pf::Group* parent_;
    std::vector<Particle> particles_;
    pf::ListenerId listener_ = 0;
};

// ---- the gift's wiggle ------------------------------------------------------------------------
// Once, 200 ms from now: the gift grows by 0.25 of its scale over 100 ms and turns to +20, +20,
// -20, +20, -20, +20 and 0 degrees, a 100 ms turn every 120 ms; 840 ms after the start it goes
// back to its scale over 100 ms.
void wiggleOnce(Runtime& rt, screens::Screen& owner, pf::DisplayObject* gift);
// Ends a wiggle of the gift for good (its opening takes the gift over); steps still to come do
// nothing.
void stopWiggle(pf::DisplayObject* gift);

// ---- the royal build-up -----------------------------------------------------------------------
// The long opening of a royal gift: sixteen light beams over 4090 ms, the gift shaking and
// shrinking over a growing white circle, then at 4200 ms the flash (sounds, a screen shake, the
// close button shown), at 4300 ms the reveal, and the circle fading over 2000 ms.
struct LongOpeningDef {
    pf::Group* panel = nullptr;  // its first child is the card; the gift, the beams and the circle go in it
    pf::DisplayObject* gift = nullptr;
    pf::DisplayObject* closeButton = nullptr;  // made visible at the flash
    std::function<void()> onReveal;          // 4300 ms: show the prize and grant it
    std::function<void()> onClosable;        // when the circle has faded
};

class LongOpening {
public:
    LongOpening(Runtime& rt, screens::Screen& owner, LongOpeningDef def);
    // Starts at the tap.
    void start();
    bool started() const { return started_; }
    // Removes the beams (closing).
    void removeBeams();

    // When each beam shows, in ms after the tap.
    [[nodiscard]] static std::vector<double> beamTimes();
    static constexpr double kFlashMs = 4200, kRevealMs = 4300, kFadeMs = 2000;

private:
    void addBeam();
    void flash();
    void reveal();
    Runtime* rt_;
    screens::Screen* owner_;
    LongOpeningDef def_;
    bool started_ = false;
    pf::Group* beams_ = nullptr;
    pf::Shape* circle_ = nullptr;
};

// ---- a gift that opens with the royal build-up --------------------------------------------
// The gift of a popup and its close button: one touch on the gift starts the long opening (at
// any time, also while the popup pops in, and only once); the close button, hidden until the
// flash, and the dim layer close the popup once the white circle has faded. The gift wiggles
// once after it is built.
struct GiftToOpenDef {
    std::string giftFile;  // drawn at 120 x 120
    double giftY = 0;
    double closeY = 130;
    std::function<void()> onReveal;  // 4300 ms after the tap: show the prize and grant it
    std::function<void()> onClose;   // a touch that closes the popup ("click" has played)
};

class GiftToOpen {
public:
    // Adds the gift and the close button to the popup's panel.
    GiftToOpen(Runtime& rt, screens::Popup& popup, GiftToOpenDef def);
    GiftToOpen(const GiftToOpen&) = delete;
    GiftToOpen& operator=(const GiftToOpen&) = delete;

    pf::DisplayObject* gift() const { return gift_; }
    pf::DisplayObject* closeButton() const { return close_; }
    // True once the popup may be closed, until it starts closing.
    bool input() const { return input_; }
    bool tapped() const { return opening_->started(); }
    // The popup starts closing: no more input, the beams go.
    void closing();

private:
    Runtime* rt_;
    bool input_ = false;
    bool closing_ = false;
    pf::DisplayObject* gift_ = nullptr;
    pf::DisplayObject* close_ = nullptr;
    std::optional<LongOpening> opening_;
};

}  // namespace dd::giftprize
