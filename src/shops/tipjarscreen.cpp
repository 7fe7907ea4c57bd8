/*
 * Shows the Piggy Bank as a bottom sheet and carries out its openings. open() creates the sheet,
 * attaches a TipJarScreen, builds the content and then shows it. From there the picture and the
 * open button both lead to openJar(), which has the manager open the jar, saves either the free
 * time or the opening count, and refreshes the texts. A frame listener on the sheet drives
 * stepFrame(), which moves the starbursts and the coins thrown by burst(). animateOff() stops that
 * motion before the sheet leaves.
 */
#include "shops/tipjarscreen.h"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "core/analytics.h"
#include "core/customalert.h"
#include "core/displayoverrides.h"
#include "core/globals.h"
#include "core/helper.h"
#include "core/screens.h"
#include "core/settings.h"
#include "core/soundmanager.h"
#include "core/tipjarmanager.h"
#include "platform/display.h"
#include "platform/engine.h"
#include "platform/random.h"
#include "scene/balance.h"

namespace dd::tipjarscreen {
namespace {

constexpr double kFreeIntervalSeconds = 2592000;  // 30 days
constexpr double kDay = 86400;
constexpr int kBurstParticles = 50;
constexpr double kPictureSize = 180, kStarburstSize = 256, kSparkleArea = 170;
constexpr double kButtonW = 70, kButtonH = 36, kButtonScale = 1.25, kButtonGap = 12;
constexpr double kAmountIcon = 20, kAmountIconGap = 5;
const pf::Color kWhite{1, 1, 1, 1};
const pf::Color kBackdrop{0.1f, 0.1f, 0.1f, 1};

// Heights from the content's middle.
constexpr double kTitleY = -175, kLevelY = -148, kPictureY = -40, kAmountY = 78, kButtonsY = 130, kFreeLineY = 172;

double now(Runtime& rt) { return static_cast<double>(rt.services().clock->epochSeconds()); }
bool isMember(Runtime& rt) { return settings::loadNumber(rt, "IsVIP", 0) == 1; }

// A display refresh apart from the opening it follows: what was paid stays paid.
void refreshApart(Runtime& rt, const char* what, void (*fn)(Runtime&)) {
    rt.engine().guard(what, [&rt, fn] { fn(rt); });
}

pf::Text* newLine(Runtime& rt, pf::Group* parent, const std::string& text, double x, double y, double size,
                  pf::Color colour) {
    return display::newText(rt, parent, {.text = text, .x = x, .y = y, .font = rt.globals().FONT, .fontSize = size,
                                         .align = pf::TextAlign::Center, .color = colour});
}

// The free line of a member, `elapsed` seconds from the last free opening either way.
std::string freeLineText(double elapsed) {
    // Rounded up, so a part of a day counts as a whole one: at 2,500,000 seconds elapsed, 92,000
    // remain, which is 1.06 days and reads as 2. Just after a free opening it reads 30, and in the
    // last day 1, never 0.
    if (elapsed >= kFreeIntervalSeconds) return "You have a free Piggy Bank available!";
    const double days = std::ceil((kFreeIntervalSeconds - elapsed) / kDay);
    return "Next free Piggy Bank in " + std::to_string(static_cast<long long>(days)) + " days";
}

// The screen's state, attached to its bottom sheet's group.
class TipJarScreen : public pf::Attachment {
public:
    TipJarScreen(Runtime& rt, screens::BottomSheet& sheet) : rt_(&rt), sheet_(&sheet) {}
    void build();
    void animateOff();
    // One opening, as the open button (of its label's kind) or the picture makes it.
    void openJar();
    // Whether the sheet takes input at the moment. The info icon and the two buttons ask this
    // before acting; the picture does not.
    bool ready() const { return sheet_->input(); }
    pf::Group* group() const { return sheet_->group(); }

private:
    // One flying coin. Age and life count displayed frames, and the coin is held by id so that one
    // already removed is noticed and dropped.
    struct Particle {
        pf::ObjectId object = 0;
        double dx = 0, dy = 0, turn = 0, gravity = 0;
        int age = 0, life = 0;
    };
    // A starburst's motion per frame: turn in degrees, and step as the change of scale between low
    // and high. Direction starts at -1, so a burst shrinks first; the one starting at 1.4 passes
    // its low of 1.2 after 29 steps of 0.007 and then grows.
    struct Burst {
        pf::ObjectId object = 0;
        double step = 0, low = 0, high = 0, turn = 0;
        double direction = -1;
    };
    void buildButtons(double y);
    void workOutFreeState();
    void showLevel();
    void showAmount();
    void burst();
    void stepFrame();

    Runtime* rt_;
    screens::BottomSheet* sheet_;
    pf::Text* level_ = nullptr;
    pf::Group* amountLine_ = nullptr;
    pf::Image* amountIcon_ = nullptr;
    pf::Text* amount_ = nullptr;
    // Its text is also state: openJar() takes "Free!" to mean that this opening is the free one,
    // so changing the wording in one place breaks the other.
    pf::Text* openLabel_ = nullptr;
    pf::Text* freeLine_ = nullptr;
    pf::DisplayObject* picture_ = nullptr;
    helper::SparkleGroup* sparkles_ = nullptr;
    std::vector<Burst> starbursts_;
    std::vector<Particle> particles_;
    // False until build() has made everything and again from animateOff() on; stepFrame() does
    // nothing while it is false.
    bool animating_ = false;
};

}  // namespace

// Fills the sheet from back to front, since later children are drawn over earlier ones. Each
// helper needs its objects first: showLevel() writes level_, showAmount() places amountIcon_ and
// amount_, and workOutFreeState() writes both freeLine_ and the openLabel_ made by buildButtons().
void TipJarScreen::build() {
    Runtime& rt = *rt_;
    const Globals& g = rt.globals();
    pf::Engine& e = rt.engine();
    pf::Group* root = group();
    root->name = "tipjarscreen";
    const double cx = g.WIDTH / 2, cy = g.HEIGHT / 2;

    // Everything under the screen is out of reach while it is up.
    pf::Shape* backdrop = e.newRect(root, (e.minVisibleX() + e.maxVisibleX()) / 2, (e.minVisibleY() + e.maxVisibleY()) / 2,
                                    e.maxVisibleX() - e.minVisibleX(), e.maxVisibleY() - e.minVisibleY());
    backdrop->name = "backdrop";
    backdrop->setFillColor(kBackdrop);
    backdrop->alpha = 0.9;
    backdrop->addTouchListener([](const pf::TouchEvent&) { return true; });

    pf::Text* title = newLine(rt, root, "Piggy Bank", cx, cy + kTitleY, 26, kWhite);
    title->name = "title";
    pf::Image* info = display::newImageRect(rt, root, "Info.png", 24, 24);
    info->name = "infoIcon";
    // The icon's centre lies 20 left of the title's left edge: a gap of 8 plus half of the icon's
    // 24.
    info->x = cx - title->width() / 2 - 8 - 12;
    info->y = title->y;
    info->addTouchListener([this](const pf::TouchEvent& ev) {
        if (ev.phase == pf::Phase::Began && ready()) {
            soundmanager::playSound(*rt_, "click");
            customalert::show(*rt_, "Piggy Bank",
                              "Fills up with Magic Cookies with each upgrade or purchase. Resets after opening.\n\n"
                              "The max capacity and fill up speed will increase each time you open it.");
        }
        return true;
    });

    level_ = newLine(rt, root, "", cx, cy + kLevelY, 16, g.bannerText);
    level_->name = "level";
    showLevel();

    // Two starbursts turning and breathing behind the picture.
    const std::pair<double, Burst> bursts[] = {{1.4, Burst{.step = 0.007, .low = 1.2, .high = 1.6, .turn = 0.3}},
                                               {1.2, Burst{.step = 0.007, .low = 1.0, .high = 1.4, .turn = -0.4}}};
    for (const auto& [scale, def] : bursts) {
        pf::Image* star = display::newImageRect(rt, root, "StarburstSmall.png", kStarburstSize, kStarburstSize);
        star->name = "piggyStarburst";
        star->x = cx;
        star->y = cy + kPictureY;
        star->xScale = star->yScale = scale;
        star->blend = pf::Blend::Add;  // light behind the picture
        // Copied so that the list holds its own moving state, with the id of the image just made.
        Burst b = def;
        b.object = star->id();
        starbursts_.push_back(b);
    }
    pf::Image* picture = display::newImageRect(rt, root, "PiggyBank.png", kPictureSize, kPictureSize);
    picture->name = "piggyBank";
    picture->x = cx;
    picture->y = cy + kPictureY;
    picture_ = picture;
    // The picture opens the jar at a touch, ready or not.
    picture->addTouchListener([this](const pf::TouchEvent& ev) {
        if (ev.phase == pf::Phase::Began) openJar();
        return true;
    });
    sparkles_ = &helper::showStarSparkle(rt, root, kSparkleArea, kSparkleArea, 3, 2);
    sparkles_->group()->x = cx;
    sparkles_->group()->y = cy + kPictureY;

    amountLine_ = display::newGroup(rt, root);
    amountLine_->name = "amountLine";
    amountLine_->x = cx;
    amountLine_->y = cy + kAmountY;
    amountIcon_ = display::newImageRect(rt, amountLine_, "Cookie_goldchip.png", kAmountIcon, kAmountIcon);
    amountIcon_->name = "amountIcon";
    amount_ = newLine(rt, amountLine_, "", 0, 0, 24, kWhite);
    amount_->name = "amount";
    // With the anchor on its left edge, x is where the text begins, which the sums in showAmount()
    // rely on.
    amount_->anchorX = 0;
    showAmount();

    buildButtons(cy + kButtonsY);

    freeLine_ = newLine(rt, root, "", cx, cy + kFreeLineY, 14, g.bannerText);
    freeLine_->name = "freeLine";
    workOutFreeState();

    animating_ = true;
    sheet_->addFrameListener([this](const pf::FrameEvent&) { stepFrame(); });
}

// Lays out the two buttons side by side around the middle. Scaled by 1.25 a button is 87.5 wide,
// so half is 43.75, and centres 49.75 to either side leave the gap of 12 between them.
void TipJarScreen::buildButtons(double y) {
    Runtime& rt = *rt_;
    const Globals& g = rt.globals();
    const double half = kButtonW * kButtonScale / 2;
    const double cx = g.WIDTH / 2;
    struct Def {
        const char *base, *name, *label, *labelName;
        double x;
        bool isOpen;
    };
    const Def defs[] = {{"GenericButtonRed", "laterButton", "Later", "laterLabel", cx - half - kButtonGap / 2, false},
                        {"GenericButton", "openButton", "Open it!", "openLabel", cx + half + kButtonGap / 2, true}};
    for (const Def& d : defs) {
        // A copy for the listener, which outlives the local table that d refers to.
        const bool isOpen = d.isOpen;
        pf::Group* button = helper::makeBasicButton(rt, group(), d.base, kButtonW, kButtonH,
                                                    [this, isOpen](const pf::TouchEvent& ev) {
                                                        // Asked at every phase, so a press that began while
                                                        // the sheet took input does nothing if input is off
                                                        // by the release. The action waits for the release;
                                                        // the press gives haptics alone.
                                                        if (!ready()) return;
                                                        if (ev.phase == pf::Phase::Began) {
                                                            helper::buttonHaptics(*rt_);
                                                        } else if (ev.phase == pf::Phase::Ended) {
                                                            helper::buttonHaptics(*rt_);
                                                            soundmanager::playSound(*rt_, "click");
                                                            if (isOpen)
                                                                openJar();
                                                            else
                                                                animateOff();
                                                        }
                                                    });
        if (isOpen) display::forWhiteWords(button);
        button->name = d.name;
        button->x = d.x;
        button->y = y;
        button->xScale = button->yScale = kButtonScale;
        // The label is a child of the sheet's group, not of the button, so the button's scale does
        // not enlarge it and it needs the button's position itself.
        pf::Text* label = newLine(rt, group(), d.label, d.x, y + g.fontOffset, 18, kWhite);
        label->name = d.labelName;
        if (isOpen) openLabel_ = label;
    }
}

void TipJarScreen::showLevel() {
    // The level is one more than the number of counted openings: none saved reads as level 1, four
    // as level 5. Free openings leave it as it is.
    const double n = settings::loadNumber(*rt_, "StatTipJarOpened", 0);
    level_->setText("(level " + std::to_string(static_cast<long long>(n + 1)) + ")");
}

void TipJarScreen::showAmount() {
    amount_->setText(helper::formatNumber(tipjarmanager::getTipJarValue(*rt_), "Long"));
    // Centres icon and number as one block around the line's middle. For a number 75 wide the
    // total is 100: the icon's centre goes to -40 and the text runs from -25 to 50. A new number
    // has a new width, so this has to run after each change of the text.
    const double total = kAmountIcon + kAmountIconGap + amount_->width();
    amountIcon_->x = -total / 2 + kAmountIcon / 2;
    amount_->x = -total / 2 + kAmountIcon + kAmountIconGap;
}

// Shows or hides the member's free line and marks the open button when a free opening is due. It
// can put "Free!" on the button but never takes it off; openJar() does that before calling here.
void TipJarScreen::workOutFreeState() {
    Runtime& rt = *rt_;
    if (!isMember(rt)) {
        freeLine_->isVisible = false;
        return;
    }
    // With nothing saved the last time counts as 0, so elapsed is the whole clock value and a
    // member without an earlier free opening is offered one at once.
    const double elapsed = std::fabs(now(rt) - settings::loadNumber(rt, "LastFreePiggyBank", 0));
    freeLine_->isVisible = true;
    freeLine_->setText(freeLineText(elapsed));
    if (elapsed >= kFreeIntervalSeconds) openLabel_->setText("Free!");
}

void TipJarScreen::openJar() {
    Runtime& rt = *rt_;
    soundmanager::playSound(rt, "click");
    // Runs before the count is raised below, so anything read from StatTipJarOpened during the
    // opening is still the old level.
    tipjarmanager::openTipJar(rt);
    soundmanager::playSound(rt, "buy");
    refreshApart(rt, "tipjarscreen: the Rainbow Cookie figure", &game::reloadHardCurrencyText);
    // A free opening restarts the 30 days and leaves the level alone; any other raises the level,
    // and with it the capacity and the multiplier for the next fill.
    if (openLabel_->text() == "Free!") {
        settings::saveVar(rt, "LastFreePiggyBank", now(rt));
    } else {
        settings::saveVar(rt, "StatTipJarOpened", settings::loadNumber(rt, "StatTipJarOpened", 0) + 1);
        showLevel();
    }
    // Follows the saves above, because the amount depends on the opening count as well as on the
    // fill.
    showAmount();
    burst();
    // Back to the plain wording first; workOutFreeState() then writes "Free!" again only if an
    // opening is still due. After a free one the elapsed time is about 0, so the plain wording
    // stays.
    openLabel_->setText("Open it!");
    workOutFreeState();
    refreshApart(rt, "tipjarscreen: the piggy-bank text", &game::updatePiggyBankText);
}

// Throws 50 coins from the picture's middle, each with its own speed, spin and a life of 40 to 80
// frames. The list is appended to, so coins of an earlier opening fly on beside the new ones.
void TipJarScreen::burst() {
    Runtime& rt = *rt_;
    pf::Random& random = *rt.services().random;
    for (int i = 0; i < kBurstParticles; ++i) {
        const double size = random.range(1, 2) == 1 ? 60 : 40;
        pf::Image* p = display::newImageRect(rt, group(), "Cookie_largegoldchip.png", size, size);
        p->name = "burstParticle";
        p->x = picture_->x;
        p->y = picture_->y;
        Particle part{.object = p->id()};
        part.dx = random.range(-5, 5);
        part.dy = random.range(-5, 5);
        part.turn = random.range(-15, 15);
        part.life = random.range(40, 80);
        particles_.push_back(part);
    }
}

// Once a displayed frame, however long it lasted.
void TipJarScreen::stepFrame() {
    // The listener may still be called while the sheet closes; this keeps the picture still from
    // then on.
    if (!animating_) return;
    pf::Engine& e = rt_->engine();
    for (Burst& b : starbursts_) {
        pf::DisplayObject* star = e.findById(b.object);
        if (!star) continue;
        star->rotation += b.turn;
        const double scale = star->xScale + b.direction * b.step;
        star->xScale = star->yScale = scale;
        star->blend = pf::Blend::Add;  // light behind the picture
        // The direction turns once a bound has been passed, so the scale can overshoot it by up to
        // one step before coming back.
        if (scale > b.high) b.direction = -1;
        if (scale < b.low) b.direction = 1;
    }
    for (auto it = particles_.begin(); it != particles_.end();) {
        Particle& p = *it;
        pf::DisplayObject* o = e.findById(p.object);
        if (!o) {
            // erase() gives the next element, so the iterator is advanced by hand only for a coin
            // that stays.
            it = particles_.erase(it);
            continue;
        }
        p.dy += p.gravity;
        o->x += p.dx;
        o->y += p.dy;
        o->rotation += p.turn;
        ++p.age;
        // The fade covers the end of the life: with a life of 60 it starts at age 40, and steps of
        // 0.05 bring full alpha to about 0 by the removal. The second test keeps alpha from going
        // below zero.
        if (p.life - p.age <= 20 && o->alpha >= 0.05) o->alpha -= 0.05;
        if (p.age >= p.life) {
            // The image and its entry go together, so neither the group nor the list grows with
            // repeated openings.
            o->removeSelf();
            it = particles_.erase(it);
        } else {
            ++it;
        }
    }
}

void TipJarScreen::animateOff() {
    // A sheet that is no longer alive is left alone, so a repeated call does not close it twice.
    if (!sheet_->alive()) return;
    // The frame animation and the sparkles stop first; then onClose, then the slide down.
    animating_ = false;
    if (sparkles_) sparkles_->stopSparkles();
    sheet_->animateOff();
}

pf::Group* open(Runtime& rt, std::function<void()> onClose) {
    screens::BottomSheet& sheet = screens::BottomSheet::create(rt, {.onClose = std::move(onClose)});
    // The content is complete before show(), so the sheet does not come up empty. The attachment
    // belongs to the sheet's group.
    sheet.group()->attach(std::make_unique<TipJarScreen>(rt, sheet)).build();
    sheet.show();
    analytics::logEvent(rt, "Show_Screen", {{"name", "TipJar"}});
    return sheet.group();
}

}  // namespace dd::tipjarscreen
