/*
 * Sells the named cookies from one scrolling list that slides up over a grey layer. The cookies
 * are put together on first use from a table of names, a price ladder and pictures of the dessert
 * catalogue, and stay in State, which also notes the open list. create builds the sheet and slides
 * it up. A tap on a row goes by the cookie's name to attempt, which takes the price, marks and
 * saves the cookie as bought and then refreshes the game's settings and the rows. close slides the
 * sheet away, asks for the upgrades screen at once and destroys the list when the slide ends.
 */
#include "shops/singlelistdesserts.h"

#include <cmath>
#include <memory>

#include "catalogue/cookielist.h"
#include "core/customalert.h"
#include "core/displayoverrides.h"
#include "core/globals.h"
#include "core/helper.h"
#include "core/listkit.h"
#include "core/openscreen.h"
#include "core/settings.h"
#include "core/shake.h"
#include "core/soundmanager.h"
#include "core/spritemanager.h"
#include "platform/engine.h"
#include "platform/widgets/scroll_view.h"
#include "scene/game.h"
#include "scene/popupform.h"
#include "scene/setters.h"

namespace dd::singlelistdesserts {
namespace {

constexpr double kListTop = 10, kListBottomRoom = 70;
// These offsets and the label offsets below are measured from the row's centre, where each row
// group has its origin.
constexpr double kPictureX = -122, kTextLeft = -86;
constexpr double kLabelX = 118, kBuyY = -16, kUpgradeY = 18, kLabelW = 70;
constexpr double kCloseSize = 57, kCloseAlpha = 0.7;
constexpr double kChipSize = 16;
const pf::Color kBuyGreen = pf::Color::rgb255(46, 160, 40);
const pf::Color kUpgradeBlue = pf::Color::rgb255(20, 95, 175);

// name is the key for lookups and for the saved "Bought" value, so changing one loses that
// purchase; displayName is just shown. An entry's place in the table sets its price, its pay and
// its picture, so moving it changes all three.
struct Literal {
    const char* name;
    const char* displayName;
};
// Our names for the cookies; prices and values follow a ladder of our own (below).
constexpr Literal kCookies[] = {
    {"ChocolateChip", "Chocolate Chip"}, {"PeanutButter", "Peanut Butter"}, {"DarkChocolate", "Dark Chocolate"},
    {"Blueberry", "Blueberry"},          {"WhiteChocolate", "White Chocolate"}, {"ChocolateFilled", "Chocolate Filled"},
    {"Rasberry", "Raspberry Swirl"},     {"Swirl", "Double Swirl"},         {"Split", "Split Cookie"},
    {"Rainbow", "Rainbow Sprinkle"},     {"Pumpkin", "Pumpkin Spice"},      {"Pecan", "Pecan Crunch"},
    {"Coconut", "Coconut Cream"},        {"Square", "Square Shortbread"},   {"Star", "Star Sugar"},
    {"Animal", "Animal Cracker"},        {"Shamrock", "Lucky Shamrock"},    {"Gingerbread", "Gingerbread"},
    {"Bacon", "Maple Bacon"},            {"Caramel", "Salted Caramel"},     {"Fortune", "Fortune Cookie"},
    {"Peppermint", "Peppermint Bark"},   {"Oatmeal", "Oatmeal Raisin"},     {"Jam", "Jam Thumbprint"},
    {"Funky", "Funky Fudge"},            {"Twist", "Butter Twist"},         {"Checkerboard", "Checkerboard"},
    {"Cinnamon", "Cinnamon Roll"},       {"Waffle", "Waffle Crisp"},        {"Pixel", "Pixel Cookie"},
    {"Cactus", "Cactus Candy"},          {"Cash", "Golden Coin"},           {"Mech", "Clockwork Cookie"},
    {"Plasma", "Plasma Glaze"},          {"UltimateGem", "Ultimate Gem"},   {"Sticky", "Sticky Toffee"},
    {"Hypernova", "Hypernova"},          {"BlueMoon", "Blue Moon"},         {"Diamond", "Diamond Dust"},
    {"Platinum", "Platinum Crumble"},    {"Magic", "Magic Macaron"},
};

// Cookie n (0 first) costs 250 x 3^(n - 1), kept to two leading figures; the first is free.
double costOf(int n) {
    // The formula would give 250 / 3 here, so the free cookie is handled apart.
    if (n == 0) return 0;
    const double raw = 250 * std::pow(3.0, n - 1);
    // The unit is the size of the second leading figure. For n = 3 the raw price is 2250, log10
    // gives 3 after flooring, the unit is 100, and 22.5 is floored to 22, which makes 2200.
    const double unit = std::pow(10.0, std::floor(std::log10(raw)) - 1);
    return std::floor(raw / unit) * unit;
}
// What one collect pays: 1 for the first, then half again for each next cookie, whole numbers.
double valueOf(int n) { return std::floor(std::pow(1.6, n)); }

// open does not own the list: the SingleList constructor sets it and the destructor clears it.
// Pointers from find reach into cookies, so they hold only while nothing is added to or removed
// from it.
struct State {
    std::vector<NamedCookie> cookies;
    SingleList* open = nullptr;
};

void loadCookies(Runtime& rt, State& s) {
    const int count = static_cast<int>(std::size(kCookies));
    s.cookies.reserve(static_cast<std::size_t>(count));
    // The pictures: the cookies of the dessert catalogue in its order, then its other desserts.
    std::vector<const cookieList::CookieRecord*> looks;
    // The first pass takes records in the "cookies" category or with none, the second takes the
    // rest, so each record lands in looks once. The catalogue must hold at least as many desserts
    // as the table has cookies, because looks is indexed by place in the table.
    for (bool cookies : {true, false})
        for (int i = 1; i <= cookieList::kDessertCount; ++i) {
            const cookieList::CookieRecord& r = cookieList::atIndex(rt, i);
            if ((r.category == "cookies" || r.category.empty()) == cookies) looks.push_back(&r);
        }
    for (int n = 0; n < count; ++n) {
        const cookieList::CookieRecord& look = *looks[static_cast<std::size_t>(n)];
        // The pay is floored: cookie 0 gives 1, cookie 2 gives 2 (from 2.56) and cookie 3 gives 4
        // (from 4.096).
        NamedCookie c{.name = kCookies[n].name,
                      .displayName = kCookies[n].displayName,
                      .cost = costOf(n),
                      .value = valueOf(n),
                      .sheetNumber = look.sheetNumber,
                      .imgName = look.imgName};
        // The condition covers both tests: the first cookie counts as bought whatever is saved,
        // and another one only when its saved number is exactly 1.
        c.bought = n == 0 || settings::loadNumber(rt, "Bought" + c.name, 0) == 1 ? 1 : 0;
        s.cookies.push_back(std::move(c));
    }
}

// Loads the cookies on the first call and again only if the vector is empty, so callers need no
// set-up step.
State& state(Runtime& rt) {
    State& s = rt.get<State>();
    if (s.cookies.empty()) loadCookies(rt, s);
    return s;
}

pf::Image* cookiePicture(Runtime& rt, pf::Group* parent, const NamedCookie& c) {
    namespace sm = spritemanager;
    const sm::InfoSheet* info = sm::getInfoSheet(rt, c.sheetNumber);
    // When the sheet has no info, or no frame of that name, the chocolate chip picture is used
    // instead, so each row gets a picture.
    if (const std::optional<int> frame = info ? info->getFrameIndex(c.imgName) : std::nullopt)
        return sm::newFrameImage(rt, parent, sm::getCookieSheet(rt, c.sheetNumber), frame, c.imgW, c.imgH);
    return display::newImageRect(rt, parent, "Cookie_chocolatechip.png", c.imgW, c.imgH);
}

pf::Text* leftLine(Runtime& rt, pf::Group* parent, const std::string& words, double x, double y, double size,
                   const char* name) {
    const Globals& g = rt.globals();
    pf::Text* t = display::newText(rt, parent, {.text = words, .font = g.FONT, .fontSize = size,
                                                .align = pf::TextAlign::Left, .color = g.secText});
    // Anchored at the left edge, x is where the words begin, and a longer price or value grows to
    // the right.
    t->anchorX = 0;
    t->x = x;
    t->y = y + g.fontOffset;
    t->name = name;
    return t;
}

}  // namespace

const std::vector<std::string>& cookieOrder() {
    // Built on the first call and kept, so the returned reference stays valid between calls.
    static const std::vector<std::string> keys = [] {
        std::vector<std::string> k;
        for (const Literal& l : kCookies) k.emplace_back(l.name);
        return k;
    }();
    return keys;
}

std::vector<NamedCookie>& namedCookies(Runtime& rt) { return state(rt).cookies; }

// Returns the shared record itself, so a change made through the pointer is seen by later readers.
// An unknown name gives null.
NamedCookie* find(Runtime& rt, std::string_view name) {
    for (NamedCookie& c : namedCookies(rt))
        if (c.name == name) return &c;
    return nullptr;
}

double valueBonus(Runtime& rt, const NamedCookie& c) { return c.value * game::amountOf(rt, "ValueBoost"); }

SingleList::SingleList(Runtime& rt, pf::Group* group) : Screen(rt, group) { state(rt).open = this; }

SingleList::~SingleList() {
    State& s = state(*rt_);
    // Cleared only if it still points here, so a newer list that has taken the place keeps it.
    if (s.open == this) s.open = nullptr;
}

void SingleList::build() {
    Runtime& rt = *rt_;
    const Globals& g = rt.globals();
    pf::Engine& e = rt.engine();
    // The extra 20 points let the layer reach past the edges of the visible area.
    const double w = e.maxVisibleX() - e.minVisibleX() + 20, h = e.maxVisibleY() - e.minVisibleY() + 20;
    grey_ = e.newRect(group_, e.contentWidth() / 2, e.contentHeight() / 2, w, h);
    grey_->name = "greyLayer";
    grey_->setFillColor(pf::Color{0.5f, 0.5f, 0.5f, 1});
    grey_->alpha = kGreyAlpha;
    // Returning true takes the touch, so it does not go on to what lies under the layer.
    grey_->addTouchListener([](const pf::TouchEvent&) { return true; });

    sheet_ = display::newGroup(rt, group_);
    sheet_->name = "dessertSheet";
    list_ = listkit::newList(rt, {.parent = sheet_,
                                  .top = g.minVisibleY + kListTop,
                                  .height = g.maxVisibleY - g.minVisibleY - kListTop - kListBottomRoom,
                                  .name = "dessertList",
                                  .width = kRowW});
    int index = 0;
    for (NamedCookie& c : namedCookies(rt)) addRow(c, index++);
    // index now equals the number of rows, so the scrolled height is that many row steps plus 2.
    list_->setScrollHeight(2 + index * kRowStep);
    // addRow leaves the price and value texts empty; this fills them and sets each row's look.
    reloadRows();

    pf::Image* close = display::newImageRect(rt, sheet_, "GameButtons_fullreset.png", kCloseSize, kCloseSize);
    close->name = "closeButton";
    close->alpha = kCloseAlpha;
    close->x = g.WIDTH / 2;
    // The button's edges lie 6 and 63 points above the bottom of the visible area, inside the 70
    // that kListBottomRoom keeps free under the list.
    close->y = g.maxVisibleY - kCloseSize / 2 - 6;
    // The local variable close hides the method of that name, so the call needs this->.
    onPress(close, [this] { this->close(); });
    close_ = close;
}

void SingleList::addRow(NamedCookie& c, int index) {
    Runtime& rt = *rt_;
    const Globals& g = rt.globals();
    Row r{.name = c.name};
    r.group = display::newGroup(rt, &list_->content());
    r.group->name = "cookie" + c.name;
    r.group->x = kRowW / 2;
    r.group->y = kRowH / 2 + 1 + index * kRowStep;
    r.background = listkit::newRowTab(rt, r.group, {.x = 0, .width = kRowW, .height = kRowH});
    pf::Image* picture = cookiePicture(rt, r.group, c);
    picture->name = "rowPicture";
    picture->x = kPictureX;
    // The title may take the space up to the BUY label's left edge less a gap of 4: 118 - 35 + 86
    // - 4 = 165 points.
    display::shrinkToFit(leftLine(rt, r.group, c.displayName, kTextLeft, -20, 17, "rowTitle"),
                         kLabelX - kLabelW / 2 - kTextLeft - 4);
    pf::Image* chip = display::newImageRect(rt, r.group, "Cookie_chocolatechip.png", kChipSize, kChipSize);
    chip->name = "priceIcon";
    chip->x = kTextLeft + kChipSize / 2;
    chip->y = 4;
    r.price = leftLine(rt, r.group, "", kTextLeft + kChipSize + 4, 4, 13, "rowPrice");
    r.value = leftLine(rt, r.group, "", kTextLeft, 24, 12, "rowValue");
    r.buy = display::newText(rt, r.group, {.text = "BUY", .x = kLabelX, .y = kBuyY + g.fontOffset, .font = g.FONT,
                                           .fontSize = 18, .align = pf::TextAlign::Center, .color = kBuyGreen});
    r.buy->name = "buyLabel";
    pf::Text* upgrade = display::newText(rt, r.group, {.text = "UPGRADE", .x = kLabelX, .y = kUpgradeY + g.fontOffset,
                                                       .font = g.FONT, .fontSize = 15, .align = pf::TextAlign::Center,
                                                       .color = kUpgradeBlue});
    upgrade->name = "upgradeLabel";
    display::shrinkToFit(upgrade, kLabelW);
    // The handlers keep a copy of the name and look the cookie and its row up at each tap, so they
    // hold no pointers into either vector.
    const std::string name = c.name;
    onTap(r.background, [this, name] { attempt(name); });
    onTap(r.buy, [this, name] { attempt(name); });
    rows_.push_back(r);
}

// The pointer reaches into rows_, so it holds only until another row is added.
SingleList::Row* SingleList::row(const std::string& name) {
    for (Row& r : rows_)
        if (r.name == name) return &r;
    return nullptr;
}

void SingleList::reloadRows() {
    Runtime& rt = *rt_;
    const double balance = game::getCookieCount(rt);
    for (Row& r : rows_) {
        const NamedCookie* c = find(rt, r.name);
        if (!c) continue;
        const bool bought = c->bought == 1;
        r.price->setText(bought ? "Bought" : helper::formatNumber(c->cost));
        r.value->setText("+" + helper::formatNumber(valueBonus(rt, *c)));
        r.buy->setText(bought ? "BOUGHT" : "BUY");
        // An earlier pass may have shrunk the text to fit the longer "BOUGHT", so the size starts
        // from 18 again before it is fitted.
        r.buy->setFontSize(18);
        display::shrinkToFit(r.buy, kLabelW);
        // Only a cookie that is not yet bought can count as too dear, and a balance equal to the
        // price is enough.
        r.background->setFile(listkit::rowTabFile(!bought && c->cost > balance));
    }
}

void SingleList::attempt(const std::string& name) {
    Runtime& rt = *rt_;
    pf::Engine& e = rt.engine();
    NamedCookie* c = find(rt, name);
    Row* r = row(name);
    if (!c || !r) return;
    // Checked before the price, so a bought cookie gets this answer even when the balance is below
    // its cost.
    if (c->bought == 1) {
        soundmanager::playSound(rt, "notenough");
        customalert::show(rt, "Bought", "You've already purchased the " + c->displayName + " cookie.");
        return;
    }
    if (c->cost > game::getCookieCount(rt)) {
        popupform::showShortage(rt, r->group, "Not enough cookies!");
        return;
    }
    e.guard("one-list dessert: sound", [&] { soundmanager::playSound(rt, "buy"); });
    e.guard("one-list dessert: shake", [&] { shake::cancel(rt); });
    // The price and the cookie change together, whatever the refreshes after them do.
    game::modifyCookieCount(rt, -c->cost);
    c->bought = 1;
    // loadCookies reads this same key and tests for 1, so the cookie is still bought when the
    // saved values are next loaded.
    settings::saveVar(rt, "Bought" + c->name, 1);
    // These steps follow the purchase, so reloadRows reads the lowered balance and the new bought
    // mark. Each has its own guard, to keep trouble in one from stopping the rest.
    e.guard("one-list dessert: spawn timers", [&] { game::setSpawnTimer(rt); });
    e.guard("one-list dessert: dessert cap", [&] { game::setMaxCookies(rt); });
    e.guard("one-list dessert: dessert value", [&] { game::setCookieValueBoost(rt); });
    e.guard("one-list dessert: rows", [&] { reloadRows(); });
}

void SingleList::slideUp() {
    Runtime& rt = *rt_;
    const Globals& g = rt.globals();
    beginMove();
    // The sheet starts one visible height lower, below the visible area, and slides to 0. Until it
    // arrives input_ is not raised, so close does nothing.
    sheet_->y = g.maxVisibleY - g.minVisibleY;
    rt.engine().transitionTo(sheet_, pf::TweenDef{.time = g.menuTransitionTime,
                                                  .easing = g.menuEasingStyleIn,
                                                  .to = {{pf::Prop::Y, 0}},
                                                  .onComplete = [this] {
                                                      input_ = true;
                                                      endMove();
                                                  }});
}

void SingleList::close() {
    // Needs the slide up to have ended and runs once: the flags cleared below make a second press
    // return here.
    if (!input_ || !alive_) return;
    Runtime& rt = *rt_;
    const Globals& g = rt.globals();
    soundmanager::playSound(rt, "click");
    input_ = false;
    alive_ = false;
    beginMove();
    stopTimersAndListeners();
    // The list must live until the slide ends, because the callback holds this and the sheet is
    // its own. The call below opens the upgrades screen without waiting for that.
    rt.engine().transitionTo(sheet_, pf::TweenDef{.time = g.menuTransitionTime,
                                                  .easing = g.menuEasingStyleOut,
                                                  .to = {{pf::Prop::Y, g.maxVisibleY - g.minVisibleY}},
                                                  .onComplete = [this] { destroy(); }});
    (void)screens::open(rt, "upgradesscreennew");
}

SingleList& create(Runtime& rt) {
    pf::Group* g = display::newGroup(rt);
    g->name = "singlelistdesserts";
    // The group owns the list, so the returned reference holds only until the list is destroyed
    // after closing.
    SingleList& s = g->attach(std::make_unique<SingleList>(rt, g));
    // build must come before slideUp, which moves the sheet that build makes.
    s.build();
    g->alpha = rt.globals().menuAlpha;
    s.slideUp();
    return s;
}

// Reads State directly, so asking does not load the cookies. It gives null when no list exists,
// and a closing list is still returned until it is destroyed.
SingleList* current(Runtime& rt) { return rt.get<State>().open; }

}  // namespace dd::singlelistdesserts
