/*
 * Shows a showcase item among moving effects and sells its star levels for Boost Tokens. create()
 * runs build() and then open(); from there a frame listener calls turn(), which spins the glows
 * and releases snow. The upgrade button leads through askUpgrade() to a yes/no question, and a
 * "yes" to buyLevel(). The item's own level field is the shared state: build() loads it from the
 * settings, and the stars, the question and the price all follow it.
 */
#include "collections/customalertshowcaselevel.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <memory>

#include "core/currencymanager.h"
#include "core/customalert.h"
#include "core/displayoverrides.h"
#include "core/globals.h"
#include "core/helper.h"
#include "core/settings.h"
#include "core/soundmanager.h"
#include "core/spritemanager.h"
#include "platform/display.h"
#include "platform/engine.h"
#include "platform/random.h"
#include "scene/balance.h"

namespace dd::customalertshowcaselevel {
namespace {

constexpr double kTitleY = -108, kTitleDrop = 15, kTitleSize = 22, kTitleW = 200;
constexpr double kStarsY = -76, kStarSize = 26, kStarStep = 32;
constexpr double kPictureY = 8, kPictureScale = 1.4;
constexpr double kButtonsY = 100, kButtonSize = 56, kButtonX = 45;
constexpr double kSparkleArea = 120;
constexpr int kSnowEvery = 4;
constexpr double kSnowReach = 200;
// Degrees a frame: the two faint glows, the two bright ones, the two starbursts.
constexpr std::array<double, 6> kTurns = {-1, 2, -1, 2, 0.8, -0.6};
const pf::Color kTitleShadow{0.8f, 0.8f, 0.8f, 1};
const pf::Color kGreyStar{0.5f, 0.5f, 0.5f, 1};

int clampedLevel(Runtime& rt, const showcaseList::ShowcaseItem& item) {
    const double saved = settings::loadNumber(rt, "ShowcaseLevel" + item.name, 0);
    // Converting NaN or infinity to int is undefined, so these count as level 0 before the cast.
    // Otherwise a saved 2.7 becomes 2, 5 becomes 3 and -1 becomes 0.
    if (!std::isfinite(saved)) return 0;
    return std::clamp(static_cast<int>(saved), 0, kMaxLevel);
}

std::string upper(std::string s) {
    // toupper is undefined for negative values, which a plain char can hold, hence the cast to
    // unsigned char.
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

double draw(Runtime& rt) {
    pf::Random* r = rt.services().random;
    // Without a random service each draw is the midpoint, so the snow still falls, though every
    // flake behaves alike.
    return r ? r->next() : 0.5;
}

pf::Image* picture(Runtime& rt, pf::Group* parent, const std::string& file, double size, const char* name) {
    pf::Image* img = display::newImageRect(rt, parent, file, size, size);
    img->name = name;
    img->y = kPictureY;
    return img;
}

}  // namespace

std::string upgradeQuestion(Runtime& rt, const showcaseList::ShowcaseItem& item) {
    // Clamped to 2 at most so that the price index stays inside the three-entry table. Level 1
    // reads "from 4x to 5x for 25,000".
    const int level = std::clamp(item.level, 0, kMaxLevel - 1);
    return "Increase the boost of this Showcase Item from " + std::to_string(3 + level) + "x to " +
           std::to_string(4 + level) + "x for " +
           helper::formatNumber(kLevelPrices[static_cast<std::size_t>(level)], "Long") +
           " Boost Tokens?\n\nYour Boost Tokens:\n" +
           helper::formatNumber(currencymanager::getCurrencyAvailableBoostTokens(rt), "Long");
}

Card::Card(Runtime& rt, screens::Popup& popup, showcaseList::ShowcaseItem& item, bool canUpgrade)
    : rt_(&rt), popup_(&popup), item_(&item), canUpgrade_(canUpgrade) {}

Card::~Card() = default;

// Must run once before open(). Objects are added from back to front: background, glows, sparkles,
// picture, title, stars, buttons.
void Card::build() {
    Runtime& rt = *rt_;
    const Globals& g = rt.globals();
    pf::Group* content = popup_->content();
    pf::Group* root = popup_->group();
    for (int i = 0; i < root->numChildren(); ++i)
        if (root->child(i)->name == "dimLayer") dim_ = root->child(i);
    // Overwrites the level in the caller's item with the saved one. This comes before the stars
    // and the upgrade button, which both depend on it.
    item_->level = clampedLevel(rt, *item_);

    display::newImageRect(rt, content, "Upgrade_backgroundshowcase.png", kBoxW, kBoxH)->name = "cardBackground";

    // Behind the picture: the glows and starbursts that turn every frame, and the sparkles.
    glows_ = display::newGroup(rt, content);
    glows_->name = "cardGlows";
    const char* files[] = {"ShowcaseGlow2.png", "ShowcaseGlow2.png", "ShowcaseGlow.png",
                           "ShowcaseGlow.png",  "StarburstSmall.png", "StarburstSmall.png"};
    const double sizes[] = {190, 160, 170, 140, 180, 150};
    // files, sizes and kTurns share one index with turning_, so a change to the order or number of
    // images must be made in all of them.
    for (std::size_t i = 0; i < turning_.size(); ++i) {
        pf::Image* img = picture(rt, glows_, files[i], sizes[i], "cardGlow");
        if (i < 2) img->alpha = 0.5;
        turning_[i] = img;
    }
    sparkles_ = &helper::showStarSparkle(rt, content, kSparkleArea, kSparkleArea, 2);
    sparkles_->group()->y = kPictureY;

    // The item's picture: its file, or its frame of the showcase sheet when there is no such file.
    const std::optional<int> frame = spritemanager::getShowcaseSheetImage(rt, item_->imgName);
    // The sheet is asked first; the file named after imgName is used only when the sheet gives no
    // frame.
    pf::Image* pic = frame ? spritemanager::newFrameImage(rt, content, spritemanager::getShowcaseSheet(rt), frame,
                                                          item_->imgW, item_->imgH)
                           : display::newImageRect(rt, content, item_->imgName + ".png", item_->imgW, item_->imgH);
    pic->name = "cardPicture";
    pic->xScale = pic->yScale = kPictureScale;
    pic->y = kPictureY;
    picture_ = pic;

    // Without an upgrade the stars are hidden, so the title moves down from -108 to -93 towards
    // their place.
    const double titleY = kTitleY + (canUpgrade_ ? 0 : kTitleDrop);
    // The shadow is made first so that the white title lies over it, one point lower.
    for (bool shadow : {true, false}) {
        pf::Text* t = display::newText(rt, content, {.text = upper(item_->displayName), .x = 0,
                                                     .y = titleY + g.fontOffset - (shadow ? 1 : 0), .font = "Cookies",
                                                     .fontSize = kTitleSize, .align = pf::TextAlign::Center,
                                                     .color = shadow ? kTitleShadow : pf::Color{1, 1, 1, 1}});
        t->name = shadow ? "cardTitleShadow" : "cardTitle";
        display::shrinkToFit(t, kTitleW);
    }

    for (std::size_t i = 0; i < stars_.size(); ++i) {
        pf::Image* s = display::newImageRect(rt, content, "MasteryStar_yellow.png", kStarSize, kStarSize);
        s->name = "cardStar";
        // Indexes 0, 1 and 2 give x = -32, 0 and 32.
        s->x = (static_cast<double>(i) - 1) * kStarStep;
        s->y = kStarsY;
        // Hidden stars are still created, because relightStars() touches all three without
        // checking for null.
        s->isVisible = canUpgrade_;
        stars_[i] = s;
    }
    relightStars();

    pf::Image* no = display::newImageRect(rt, content, "GameButtons_no.png", kButtonSize, kButtonSize);
    no->name = "cardNo";
    no->y = kButtonsY;
    no_ = no;
    pf::Image* up = display::newImageRect(rt, content, "GameButtons_upgrades.png", kButtonSize, kButtonSize);
    up->name = "cardUpgrade";
    up->x = kButtonX;
    up->y = kButtonsY;
    upgrade_ = up;
    // At the top level there is nothing left to buy, so the close button stands alone at x = 0;
    // otherwise the two sit at -45 and 45.
    upgrade_->isVisible = canUpgrade_ && item_->level < kMaxLevel;
    no_->x = upgrade_->isVisible ? -kButtonX : 0;

    // Wraps an action as a touch-down listener that owns it, since build() has returned by the
    // time it runs. The isOpen() test keeps a second touch from acting on a closing card, and true
    // is returned for every phase.
    auto onDown = [this](std::function<void()> act) {
        return [this, act = std::move(act)](const pf::TouchEvent& t) {
            if (t.phase == pf::Phase::Began && isOpen()) {
                soundmanager::playSound(*rt_, "click");
                act();
            }
            return true;
        };
    };
    no_->addTouchListener(onDown([this] { close(); }));
    upgrade_->addTouchListener(onDown([this] { askUpgrade(); }));
    // A touch-down on the dim layer closes the card: an unseen cover over it hears it first.
    pf::Engine& e = rt.engine();
    // The extra 20 points carry the cover 10 past each visible edge.
    pf::Shape* cover = e.newRect(root, e.contentWidth() / 2, e.contentHeight() / 2,
                                 e.maxVisibleX() - e.minVisibleX() + 20, e.maxVisibleY() - e.minVisibleY() + 20);
    cover->name = "cardDimCover";
    cover->alpha = 0;
    // An object with alpha 0 is not drawn; this flag lets it receive touches all the same.
    cover->isHitTestable = true;
    cover->addTouchListener(onDown([this] { close(); }));
    // The cover was added after the content. Left in front, it would take the touches meant for
    // the buttons and close the card.
    content->toFront();

    frames_ = popup_->addFrameListener([this](const pf::FrameEvent&) { turn(); });
}

void Card::relightStars() {
    for (std::size_t i = 0; i < stars_.size(); ++i) {
        // At level 2 the stars 0 and 1 are lit and star 2 is grey at half alpha. White leaves the
        // picture's own colours unchanged.
        const bool lit = static_cast<int>(i) < item_->level;
        stars_[i]->setFillColor(lit ? pf::Color{1, 1, 1, 1} : kGreyStar);
        stars_[i]->alpha = lit ? 1 : 0.5;
    }
}

void Card::turn() {
    for (std::size_t i = 0; i < turning_.size(); ++i) turning_[i]->rotation += kTurns[i];
    // The counter goes up before the test, so the first flake comes on the fourth frame and not at
    // once.
    if (++frameCount_ % kSnowEvery == 0) snow();
}

void Card::snow() {
    Runtime& rt = *rt_;
    pf::Engine& e = rt.engine();
    const double size = 8 + std::floor(draw(rt) * 5);
    pf::Image* flake = display::newImageRect(rt, popup_->content(), "ParticleSnow.png", size, size);
    flake->name = "cardSnow";
    flake->x = picture_->x;
    flake->y = picture_->y;
    // Toward a point within 200 points of the screen's centre (the content's origin).
    const double angle = draw(rt) * 2 * M_PI, reach = draw(rt) * kSnowReach;
    const double ms = 500 + std::floor(draw(rt) * 301);
    // The flake may be removed with the card before its tween ends, so the callback keeps the id
    // and looks it up instead of holding a pointer.
    const pf::ObjectId id = flake->id();
    e.transitionTo(flake, pf::TweenDef{.time = ms,
                                       .to = {{pf::Prop::X, std::cos(angle) * reach},
                                              {pf::Prop::Y, std::sin(angle) * reach},
                                              {pf::Prop::Alpha, 0}},
                                       .onComplete = [&e, id] {
                                           if (pf::DisplayObject* o = e.findById(id)) o->removeSelf();
                                       }});
}

void Card::askUpgrade() {
    (void)customalertyesno::create(*rt_, "Upgrade your " + item_->displayName, upgradeQuestion(*rt_, *item_),
                                   [this, alive = std::weak_ptr<int>(alive_)](const std::string& answer) {
                                       if (answer == "yes" && !alive.expired()) buyLevel();
                                   });
}

void Card::buyLevel() {
    Runtime& rt = *rt_;
    // Besides ending the upgrades, this keeps the price index in range, whoever calls.
    if (item_->level >= kMaxLevel) return;
    const double price = kLevelPrices[static_cast<std::size_t>(item_->level)];
    // Exactly the price is enough: at level 1 a balance of 25,000 drops to 0 and the item reaches
    // level 2.
    if (currencymanager::getCurrencyAvailableBoostTokens(rt) < price) {
        customalert::show(rt, "Not Enough Boost Tokens", "Get more Boost Tokens by opening Team Gifts.");
        return;
    }
    // The tokens, the level and its key change together; the refreshes come after.
    currencymanager::modifyCurrencyAvailableBoostTokens(rt, -price);
    item_->level += 1;
    settings::saveVar(rt, "ShowcaseLevel" + item_->name, item_->level);
    pf::Engine& e = rt.engine();
    // These lambdas borrow local variables, so they rely on guard running them before buyLevel()
    // returns.
    e.guard("showcase stars: sound", [&] { soundmanager::playSound(rt, "buy"); });
    e.guard("showcase stars: stars", [&] {
        relightStars();
        // After the last level the buttons take the layout build() gives a card already at the
        // top.
        if (item_->level >= kMaxLevel) {
            upgrade_->isVisible = false;
            no_->x = 0;
        }
    });
    e.guard("showcase stars: income", [&] { game::recalculateCps(rt); });
}

void Card::open() {
    blocking_.emplace(*rt_);
    if (dim_) {
        dim_->alpha = 0;
        rt_->engine().transitionTo(dim_, pf::TweenDef{.time = 300, .to = {{pf::Prop::Alpha, 0.7}}});
    }
    popup_->open();
    // The delay equals the 300 ms fade-in, so the touch block lifts as the dim layer reaches full
    // strength.
    popup_->startTimer(300, [this] { blocking_.reset(); });
}

void Card::close() {
    if (closing_ || !popup_->alive()) return;
    closing_ = true;
    blocking_.emplace(*rt_);
    // This also stops the timer from open(). If it fired during an early close, it would release
    // the block taken just above, which is meant to last until the card is destroyed.
    if (frames_) popup_->stopTimersAndListeners();
    frames_ = 0;
    if (sparkles_) sparkles_->stopSparkles();
    if (dim_) {
        rt_->engine().cancelTransitions(dim_);
        rt_->engine().transitionTo(dim_, pf::TweenDef{.time = 250, .to = {{pf::Prop::Alpha, 0}}});
    }
    popup_->close();
}

Card& create(Runtime& rt, showcaseList::ShowcaseItem& item, bool canUpgrade) {
    screens::Popup& popup = screens::Popup::create(rt);
    popup.group()->name = "customalertshowcaselevel";
    // The popup's group takes ownership of the card; the popup, item and runtime are only borrowed
    // and must outlive it.
    Card& card = popup.group()->attach(std::make_unique<Card>(rt, popup, item, canUpgrade));
    card.build();
    card.open();
    return card;
}

}  // namespace dd::customalertshowcaselevel
