/*
 * Shows the hidden-word page and pays out its prize. The page has two groups, an introduction with
 * a start button and the word with its prize; both are built up front and one is hidden. create
 * first works out whether a saved word still runs and restores it, and build then picks the group
 * to show. Starting swaps the groups, and claiming pays and hides the button. The hunt's state
 * stays in dailywordmanager, so the page asks it again before painting or paying.
 */
#include "daily/dailywordscreen.h"

#include <memory>
#include <string>

#include "core/currencymanager.h"
#include "core/customalert.h"
#include "core/displayoverrides.h"
#include "core/globals.h"
#include "core/helper.h"
#include "core/openscreen.h"
#include "core/settings.h"
#include "core/soundmanager.h"
#include "daily/dailywordmanager.h"
#include "platform/display.h"
#include "platform/engine.h"
#include "scene/balance.h"

namespace dd::dailywordscreen {
namespace {

namespace hunt = dailywordmanager;

constexpr const char* kRoundPicture = "GameButtonsRound_dailyword.png";
constexpr const char* kButtonPicture = "GenericButton.png";
constexpr double kButtonW = 140, kButtonH = 48, kButtonFontSize = 24;
constexpr double kCaptionSize = 18;
// Letter tiles are drawn at 50 and scaled by 0.75 to 37.5, so a step of 38 leaves half a point
// between them.
constexpr double kLetterStep = 38, kLetterScale = 0.75, kLetterSize = 50, kLetterFontSize = 36;
constexpr int kPrizeCookies = 8;
// Cookies 60 wide on a step of 30 overlap by half, making the row of eight 7 * 30 + 60 = 270 wide.
constexpr double kPrizeCookieSize = 60, kPrizeCookieStep = 30;
constexpr float kGrey = 0.5f;

// Attached to the screen's group, which owns it. The tap handlers capture this object, and the
// group pointers refer to display objects that belong to the screen.
class WordScreen : public pf::Attachment {
public:
    WordScreen(Runtime& rt, screens::FullScreen& screen) : rt_(rt), screen_(screen) {}

    // running means the hunt already holds the saved word, so create has to restore it before
    // calling this.
    void build(bool running) {
        const Globals& g = rt_.globals();
        pf::Group* root = screen_.group();
        const double cx = g.WIDTH / 2, top = g.minVisibleY;

        text(root, "Hidden Word", cx, top + 34, 22, g.priText)->name = "title";
        const double solved = settings::loadNumber(rt_, hunt::kSolvedKey, 0);
        text(root, "Words Solved: " + helper::formatNumber(solved), cx, top + 60, 15, g.secText)->name = "wordsSolved";

        // The intro: what the hunt is, and START!.
        intro_ = display::newGroup(rt_, root);
        // The groups stay at the origin, so their children can use the same screen coordinates as
        // the title.
        intro_->name = "wordIntro";
        pf::Image* round = display::newImageRect(rt_, intro_, kRoundPicture, 80, 80);
        round->x = cx;
        round->y = top + 135;
        pf::Text* about = display::newText(
            rt_, intro_,
            display::TextOptions{.text = "Start your quest and look for letters hidden around the game!\n\n"
                                         "Collect all letters to complete the word and get a prize!",
                                 .x = cx,
                                 .y = top + 270,
                                 .width = 200,
                                 .font = g.FONT,
                                 .fontSize = 18,
                                 .align = pf::TextAlign::Center,
                                 .color = g.priText});
        about->name = "wordIntroText";
        pf::Group* start = button(intro_, "START!", top + 400);
        start->name = "startButton";
        screen_.onTap(start, [this] { pressStart(); });

        // The word: its letters, the prize and CLAIM!.
        word_ = display::newGroup(rt_, root);
        word_->name = "wordGroup";
        text(word_, "Find these letters...", cx, top + 118, kCaptionSize, g.secText);
        letterRow_ = display::newGroup(rt_, word_);
        letterRow_->name = "letterRow";
        text(word_, "To receive a prize of...", cx, top + 232, kCaptionSize, g.secText);
        const double prizeY = top + 298;
        for (int i = 0; i < kPrizeCookies; ++i) {
            pf::Image* cookie = display::newImageRect(rt_, word_, "Cookie_largegoldchip.png", kPrizeCookieSize,
                                                      kPrizeCookieSize);
            cookie->name = "prizeCookie";
            // Centres the row on cx: the first cookie lies at -3.5 * 30 = -105 and the last at
            // +105. The 2.0 keeps the half step that whole-number division would lose.
            cookie->x = cx + (i - (kPrizeCookies - 1) / 2.0) * kPrizeCookieStep;
            cookie->y = prizeY;
        }
        // The banner lies across the cookies' lower edge.
        pf::Image* banner = display::newImageRect(rt_, word_, "ButtonBlackBannerLarge.png", 135, 25);
        banner->name = "prizeBanner";
        banner->x = cx;
        banner->y = prizeY + 28;
        text(word_, "1,000 RAINBOW", cx, prizeY + 30, 14, pf::Color{1, 1, 1, 1})->name = "prizeText";
        claim_ = button(word_, "CLAIM!", top + 388);
        claim_->name = "claimButton";
        screen_.onTap(claim_, [this] { pressClaim(); });
        // claim_ has to exist by now, as updateClaim repaints it without a null test.
        updateClaim();

        // Without a running word the letter row stays empty until pressStart fills it.
        if (running) {
            intro_->isVisible = false;
            if (const hunt::Word* w = hunt::getCurrentWord(rt_)) buildLetterRow(*w);
        } else {
            word_->isVisible = false;
        }
    }

private:
    pf::Text* text(pf::Group* parent, const std::string& s, double x, double y, double size, pf::Color colour) {
        pf::Text* t = display::newText(rt_, parent, s, x, y, size, rt_.globals().FONT);
        t->setFillColor(colour);
        return t;
    }

    // "GenericButton.png" at 140 x 48 with a white label.
    pf::Group* button(pf::Group* parent, const std::string& label, double y) {
        pf::Group* b = display::newGroup(rt_, parent);
        b->x = rt_.globals().WIDTH / 2;
        b->y = y;
        // The picture must be the group's first child, with the label after it, because
        // updateClaim tints child 0 differently.
        display::forWhiteWords(display::newImageRect(rt_, b, kButtonPicture, kButtonW, kButtonH));
        display::newText(rt_, b, label, 0, 0, kButtonFontSize, rt_.globals().FONT);
        return b;
    }

    // Clears the row first, so a second call replaces the tiles instead of stacking new ones on
    // them.
    void buildLetterRow(const hunt::Word& w) {
        letterRow_->removeAll();
        const Globals& g = rt_.globals();
        const double n = static_cast<double>(w.letters.size());
        for (size_t i = 0; i < w.letters.size(); ++i) {
            const auto& l = w.letters[i];
            pf::Group* tile = display::newGroup(rt_, letterRow_);
            tile->name = "letterTile";
            // Spreads the tiles evenly around the middle: four letters land at -57, -19, 19 and
            // 57, six run from -95 to 95.
            tile->x = g.WIDTH / 2 + (static_cast<double>(i) - (n - 1) / 2) * kLetterStep;
            tile->y = g.minVisibleY + 170;
            pf::Image* picture =
                display::newImageRect(rt_, tile, "GameButtons_dailyword.png", kLetterSize, kLetterSize);
            // A letter still hidden shows "?", nudged to look centred, and the tile is greyed.
            const std::string shown = l.found ? l.letter : "?";
            const double dx = l.found ? 0 : 2;
            pf::Text* shadow = display::newText(rt_, tile, shown, dx + 1, 1, kLetterFontSize, g.FONT);
            shadow->setFillColor(0.4f, 0.4f, 0.4f);
            pf::Text* face = display::newText(rt_, tile, shown, dx, 0, kLetterFontSize, g.FONT);
            if (!l.found) {
                // The shadow keeps its own darker grey, so just the picture and the face are
                // changed.
                picture->setFillColor(kGrey, kGrey, kGrey);
                face->setFillColor(kGrey, kGrey, kGrey);
            }
            tile->xScale = tile->yScale = kLetterScale;
        }
    }

    // Grey until the word is solved, full colour while the prize waits, gone once claimed.
    void updateClaim() {
        // A claimed flag counts only together with a word; with none held the button stays visible
        // but grey.
        if (hunt::getCurrentWord(rt_) && hunt::alreadyCollectedPrize(rt_)) {
            claim_->isVisible = false;
            return;
        }
        claim_->isVisible = true;
        const bool ready = hunt::getCurrentWord(rt_) && hunt::checkIfSolvedWord(rt_);
        const float c = ready ? 1.0f : kGrey;
        // The loop greys the picture along with the label, so the picture's own tint has to be set
        // after it.
        for (int i = 0; i < claim_->numChildren(); ++i) claim_->child(i)->setFillColor(c, c, c);
        claim_->child(0)->setFillColor(display::whiteWordsTintGreyed(c));  // the picture, under white words
    }

    // pickNewWord has to run before the row is built, as the row is drawn from the word it leaves
    // in the hunt.
    void pressStart() {
        soundmanager::playSound(rt_, "click");
        intro_->isVisible = false;
        hunt::pickNewWord(rt_);
        if (const hunt::Word* w = hunt::getCurrentWord(rt_)) buildLetterRow(*w);
        word_->isVisible = true;
        // Needed because build may have painted the button for an expired word still held in
        // memory. If that one was claimed, the button was hidden, and the new word's cleared flag
        // brings it back.
        updateClaim();
    }

    // The grey button still takes taps, so an unsolved word gets an explanation instead of
    // silence.
    void pressClaim() {
        if (!hunt::checkIfSolvedWord(rt_)) {
            soundmanager::playSound(rt_, "notenough");
            pf::Image* picture = display::newImageRect(rt_, nullptr, kRoundPicture, 80, 80);
            picture->name = "popupPicture";
            picture->setFillColor(kGrey, kGrey, kGrey);
            (void)customalertimage::create(
                rt_, "Not Found", "Find all the letters to complete the word and then you can claim your prize!",
                picture);
            return;
        }
        // Stops a second payout for the same word, so it must stand before the currency change.
        if (hunt::alreadyCollectedPrize(rt_)) return;
        soundmanager::playSound(rt_, "buy");
        // The banner and the popup spell the amount out as text, so a change to kPrize has to
        // reach both. The balance on display is reloaded after the change to show the new sum.
        currencymanager::modifyCurrencyAvailableHard(rt_, kPrize);
        game::reloadHardCurrencyText(rt_);
        customalertimage::show(rt_, "Enjoy!",
                               "1,000 fresh Rainbow Cookies to reward you for using your scavenger skills!",
                               {.frame = "Cookie_largegoldchip", .width = 80, .height = 80});
        claim_->isVisible = false;
        // Saves the claimed flag. Hiding the button covers this visit, while the flag keeps it
        // hidden when the page is opened again for the same word.
        hunt::collectPrize(rt_);
    }

    // Held by reference, so the runtime and the screen must outlive this object.
    Runtime& rt_;
    screens::FullScreen& screen_;
    pf::Group* intro_ = nullptr;
    pf::Group* word_ = nullptr;
    pf::Group* letterRow_ = nullptr;
    pf::Group* claim_ = nullptr;
};

}  // namespace

screens::FullScreen& create(Runtime& rt) {
    // Asked before pickNewWord, which would otherwise start a new word by itself and skip the
    // introduction and its START! button.
    const bool running = !hunt::checkIfWordExpired(rt);
    if (running) hunt::pickNewWord(rt);  // takes the saved word back
    auto& s = screens::FullScreen::create(rt, {.moduleName = "dailywordscreen",
                                               .onBack = [&rt] { (void)screens::open(rt, "eventsscreen",
                                                                                     screens::Side::Left); },
                                               .reportsToHiddenWord = false});
    // The object is attached before build runs, because build hands its address to the tap
    // handlers.
    s.group()->attach(std::make_unique<WordScreen>(rt, s)).build(running);
    // A letter that the events hub showed stays up over this screen, to be tapped here.
    hunt::keepTileAbove(rt);
    s.show();
    return s;
}

}  // namespace dd::dailywordscreen
