/*
 * Builds two fade cards that share a close band and a text helper. The first totals both
 * catalogues, then fills a scroll list by passing a running y through addHeading and addGrid,
 * common collectibles first and special ones second. Its cells tell a tap from a scroll
 * themselves, and a tap on a found one creates the second card from that cell's record. Handlers
 * hold references to records and sources, so the catalogues must outlive the cards. Found state is
 * read at build time, so an open grid keeps the pictures it started with.
 */
#include "collections/collectiblesscreen.h"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "core/displayoverrides.h"
#include "core/globals.h"
#include "core/listkit.h"
#include "core/outsidelinks.h"
#include "core/soundmanager.h"
#include "daily/outsidepages.h"
#include "platform/display.h"
#include "platform/engine.h"
#include "platform/nativeui/native_ui.h"
#include "platform/services.h"
#include "platform/widgets/scroll_view.h"
#include "scene/game.h"
#include "scene/popupform.h"

namespace dd {
namespace {

constexpr double kDimAlpha = 0.45, kCloseSize = 38;
constexpr double kListW = listkit::kListWidth, kListH = 363;
const pf::Color kNotFoundTint{0.85f, 0.85f, 0.85f, 1};
constexpr const char* kNotFoundPicture = "Collectibles/Collectible_notfound.png";

// The percentages in these two texts are written out by hand and have to agree with the factors in
// figures().
constexpr const char* kCommonInfo =
    "Common Collectibles will randomly fly past the screen every now and then. Tap on them when they go by. Each "
    "Collectible you find will give you a permanent 2% cookie boost.";
constexpr const char* kSpecialInfo =
    "Special Collectibles can only be found in daily gifts. Each Special Collectible you find will give you a "
    "permanent 10% cookie boost.";

pf::Text* line(Runtime& rt, pf::Group* parent, const std::string& text, double x, double y, double size,
               pf::Color colour) {
    return display::newText(rt, parent,
                            display::TextOptions{.text = text, .x = x, .y = y, .font = rt.globals().FONT, .fontSize = size,
                                                 .align = pf::TextAlign::Center, .color = colour});
}

// The transparent band across the top of the visible area, with the close picture in its right
// corner; a touch that begins on it runs `onClose` once.
void addCloseBand(Runtime& rt, screens::FadeCard& card, std::function<void()> onClose) {
    pf::Engine& e = rt.engine();
    pf::Group* content = card.content();
    // Content coordinates start at the content group's own position, so screen edges are converted
    // by subtracting content->x and content->y. With the visible top at 0 and the content at y
    // 240, top is -240 and the band's middle is -206.
    const double top = e.minVisibleY() - content->y;
    const double w = e.maxVisibleX() - e.minVisibleX();
    pf::Shape* band = e.newRect(content, (e.minVisibleX() + e.maxVisibleX()) / 2 - content->x,
                                top + collectiblesscreen::kBandHeight / 2, w, collectiblesscreen::kBandHeight);
    band->name = "closeBand";
    band->alpha = 0;
    // Keeps the band open to touches although its alpha is 0.
    band->isHitTestable = true;
    pf::Image* close = display::newImageRect(rt, content, "Close.png", kCloseSize, kCloseSize);
    close->name = "closeButton";
    close->x = e.maxVisibleX() - content->x - kCloseSize / 2 - 10;
    close->y = top + collectiblesscreen::kBandHeight / 2;
    // The handler is copied into two listeners, one on the band and one on the picture. A shared
    // flag makes them count as one, whereas a plain bool would be copied too and could let onClose
    // run once from each.
    auto answered = std::make_shared<bool>(false);
    auto onTouch = [answered, onClose = std::move(onClose)](const pf::TouchEvent& ev) {
        if (ev.phase == pf::Phase::Began && !*answered) {
            *answered = true;  // the band stops answering
            onClose();
        }
        return true;
    };
    band->addTouchListener(onTouch);
    close->addTouchListener(onTouch);
}

void nativeNotice(Runtime& rt, const char* title, const char* message) {
    // Without a native UI service the notice is silently dropped.
    if (pf::NativeUi* ui = rt.services().nativeUi) (void)ui->showAlert({.title = title, .message = message, .buttons = {"Dismiss"}});
}

// A cell's press: it remembers where it came down; a move of more than kCellSlop up or down hands
// the touch to the list; a release still on the cell acts.
void answerCell(screens::FadeCard& screen, pf::Image* cell, std::function<void()> act) {
    struct Press {
        bool down = false;
        int finger = 0;
        double y = 0;
    };
    // Shared so that the press recorded in Began is still there in the later calls for Moved and
    // Ended.
    auto press = std::make_shared<Press>();
    cell->addTouchListener([&screen, cell, press, act = std::move(act)](const pf::TouchEvent& e) {
        pf::Engine& engine = cell->engine();
        switch (e.phase) {
            case pf::Phase::Began:
                *press = {.down = true, .finger = e.id, .y = e.y};
                // With the focus set, the finger's later events come to this cell even when it
                // slides off, which is how Ended can notice a release outside.
                engine.setFocus(cell, e.id);
                break;
            case pf::Phase::Moved:
                // Only vertical travel counts, and it must exceed the slop: a press at y 200
                // survives a move to 205 but is handed over at 206 or 194. Sideways movement never
                // starts a scroll.
                if (press->down && e.id == press->finger && std::fabs(e.y - press->y) > collectiblesscreen::kCellSlop) {
                    press->down = false;
                    // The focus is given up before the list takes over, and only if this cell
                    // still holds it, so another object's focus isn't cleared.
                    if (engine.focus(e.id) == cell) engine.setFocus(nullptr, e.id);
                    for (pf::DisplayObject* p = cell->parent(); p; p = p->parent())
                        if (auto* view = dynamic_cast<pf::ScrollView*>(p)) {
                            // The start point is moved to where the finger is now, so the list
                            // measures its drag from here and doesn't jump by the distance already
                            // travelled. The nearest enclosing scroll view gets the event; if
                            // there is none, the press simply ends.
                            pf::TouchEvent down = e;
                            down.xStart = e.x;
                            down.yStart = e.y;
                            view->takeOver(down);
                            break;
                        }
                }
                break;
            case pf::Phase::Ended: {
                if (!press->down || e.id != press->finger) break;
                // Cleared before acting, so one press can act at most once.
                press->down = false;
                if (engine.focus(e.id) == cell) engine.setFocus(nullptr, e.id);
                const pf::Bounds b = cell->contentBounds();
                const bool onCell = e.x >= b.xMin && e.x <= b.xMax && e.y >= b.yMin && e.y <= b.yMax;
                // A release acts only inside the cell's bounds, edges included, and only while the
                // screen accepts input and is alive. That keeps a late release from opening
                // something on a card that is closing.
                if (onCell && screen.input() && screen.alive()) act();
                break;
            }
            case pf::Phase::Cancelled:
                press->down = false;
                break;
        }
        return true;
    });
}

// One catalogue's grid, last key first, from `top` (the top of its first row) in the list's
// content; returns the y below its last row.
double addGrid(Runtime& rt, screens::FadeCard& screen, pf::Group* content, const std::vector<std::string>& order,
               collectibleList::CollectibleTable& table, const std::string& prefix, double top) {
    using collectiblesscreen::kCellStep;
    // Counts the cells really placed. A key without a record is skipped without raising it, so no
    // hole appears in the grid.
    int placed = 0;
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        auto rec = table.find(*it);
        if (rec == table.end()) continue;
        const collectibleList::CollectibleRecord& r = rec->second;
        const bool found = r.found == 1;
        pf::Image* cell = display::newImageRect(rt, content, found ? r.imgName : kNotFoundPicture,
                                                collectiblesscreen::kCellSize, collectiblesscreen::kCellSize);
        if (!found) cell->setFillColor(kNotFoundTint);
        cell->name = prefix + r.name;
        // Four columns centred on the list, at -102, -34, 34 and 102 from its middle. The row
        // comes from integer division: with placed at 5 the cell is in column 1 of row 1, at y top
        // + 68 + 34.
        cell->x = kListW / 2 + (placed % collectiblesscreen::kPerRow - (collectiblesscreen::kPerRow - 1) / 2.0) * kCellStep;
        cell->y = top + (placed / collectiblesscreen::kPerRow) * kCellStep + kCellStep / 2;
        // found is copied when the cell is built, so the tap always agrees with the picture shown.
        // r refers into the table, whose records must stay in place while the cell exists.
        answerCell(screen, cell, [&rt, &r, cell, found] {
            if (found) {
                soundmanager::playSound(rt, "click");
                (void)collectibleinfo::create(rt, r);
            } else {
                popupform::showShortage(rt, cell, "Not Found!");
            }
        });
        ++placed;
    }
    // Rounds up to whole rows: 5 cells give (5 + 3) / 4 = 2 rows, and none give 0, which returns
    // top unchanged.
    const int rows = (placed + collectiblesscreen::kPerRow - 1) / collectiblesscreen::kPerRow;
    return top + rows * kCellStep;
}

// The red rule and a heading with its info icon; returns the y below them.
double addHeading(Runtime& rt, pf::Group* content, const std::string& text, const std::string& name,
                  std::function<void()> onInfo, double y) {
    pf::Image* rule = display::newImageRect(rt, content, "RedLine.png", 320, 7);
    rule->x = kListW / 2;
    rule->y = y;
    // Set 14 left of the middle because the info icon reaches 30 past the end of the text, which
    // keeps the pair roughly centred.
    pf::Text* heading = line(rt, content, text, kListW / 2 - 14, y + 26, 20, rt.globals().priText);
    heading->name = name;
    pf::Image* info = display::newImageRect(rt, content, "Info.png", 24, 24);
    info->name = name + "Info";
    // Placed from the measured text width, so the icon follows a longer or shorter heading.
    info->x = heading->x + heading->width() / 2 + 18;
    info->y = heading->y;
    info->addTouchListener([onInfo = std::move(onInfo)](const pf::TouchEvent& e) {
        if (e.phase == pf::Phase::Began) onInfo();
        return true;
    });
    return y + 48;
}

}  // namespace

namespace collectiblesscreen {

// The boost is a plain sum, not compounded: 3 common and 2 special found give 5 found and 2 * 3 +
// 10 * 2 = 26 percent. The total comes from the sizes of the two conversion tables, the same ones
// that set the grids' order.
Figures figures(Runtime& rt) {
    const int common = collectibleList::getHowManyFound(rt);
    const int special = collectibleListSpecial::getHowManyFound(rt);
    return {.found = common + special,
            .total = static_cast<int>(collectibleList::getConversionTable(rt).size() +
                                      collectibleListSpecial::getConversionTable(rt).size()),
            .boostPercent = 2 * common + 10 * special};
}

screens::FadeCard& create(Runtime& rt) {
    const Globals& g = rt.globals();
    pf::Engine& e = rt.engine();
    screens::FadeCard& s = screens::FadeCard::create(rt);
    pf::Group* group = s.group();
    group->name = "collectiblesscreen";
    pf::Group* content = s.content();
    const double top = e.minVisibleY() - content->y;

    // The dim layer leaves the top 66 points of the visible area clear.
    group->forEach([&](pf::DisplayObject& o) {
        if (o.name != "dimLayer") return;
        const double height = e.maxVisibleY() - e.minVisibleY() - g.contentTopOfScreenOffset;
        o.alpha = kDimAlpha;
        o.setHeight(height);
        // Positions are centres, so half the height up from the bottom edge keeps the layer on
        // that edge and leaves the gap at the top.
        o.y = e.maxVisibleY() - height / 2;
    });
    screens::FadeCard* screen = &s;
    addCloseBand(rt, s, [&rt, screen] {
        soundmanager::playSound(rt, "click");
        game::showAds(rt);
        const double fade = rt.globals().fadeAnimationTime;
        // Both groups fade to full alpha while the card closes. Either may be null, and is then
        // skipped.
        for (pf::Group* field : {game::getCookiesGroup(rt), game::getFallingGroup(rt)})
            if (field) rt.engine().transitionTo(field, pf::TweenDef{.time = fade, .to = {{pf::Prop::Alpha, 1}}});
        screen->close();
    });

    const Figures f = figures(rt);
    line(rt, content, "Collectibles Found: " + std::to_string(f.found) + "/" + std::to_string(f.total), 0, top + 80, 16,
         {1, 1, 1, 1})
        ->name = "collectiblesFound";
    line(rt, content, "Cookie Boost: +" + std::to_string(f.boostPercent) + "%", 0, top + 99, 16, {1, 1, 1, 1})->name =
        "collectiblesBoost";

    pf::Image* back = display::newImageRect(rt, content, "Upgrade_background.png", 320 * 0.99, 376 * 0.99);
    back->name = "collectiblesBackground";
    // Half the scaled height is added so that the picture's upper edge lands at top + 108, 4 above
    // the list that lies over it.
    back->y = top + 108 + 376 * 0.99 / 2;
    // The card's content has its x origin in the middle, hence the negative left. Inside the list
    // x starts at its left edge, so things there are centred on kListW / 2.
    pf::ScrollView* view = listkit::newList(
        rt, {.parent = content, .left = -kListW / 2, .top = top + 112, .height = kListH, .name = "collectiblesList"});
    pf::Group* list = &view->content();

    line(rt, list, "All collectibles originally come", kListW / 2, 16, 16, g.priText)->name = "introLine1";
    line(rt, list, "from our other games!", kListW / 2, 36, 16, g.priText)->name = "introLine2";
    pf::Text* check = line(rt, list, "CHECK THEM OUT!", kListW / 2 - 24, 68, 16, g.priText);
    check->name = "introLine3";
    pf::Image* more = display::newImageRect(rt, list, "GameButtons_moregames.png", 40, 40);
    more->name = "moreGamesButton";
    more->x = check->x + check->width() / 2 + 28;
    more->y = check->y;
    more->addTouchListener([&rt](const pf::TouchEvent& ev) {
        if (ev.phase == pf::Phase::Began) {
            soundmanager::playSound(rt, "click");
            outsidelinks::open(rt, outsidelinks::pageSetting(rt, moregames::kPageSetting, moregames::kDefaultPage));
        }
        return true;
    });

    // The running y starts at 96: rule at 96, heading at 122, first row from 144. With five common
    // cells placed, the grid ends at 280 and the next rule lies at 290.
    double y = addHeading(rt, list, "Common Collectibles", "commonHeading",
                          [&rt] { nativeNotice(rt, "Common", kCommonInfo); }, 96);
    y = addGrid(rt, s, list, collectibleList::getConversionTable(rt), collectibleList::collectibleTable(rt), "common_", y);
    y = addHeading(rt, list, "Special Collectibles", "specialHeading",
                   [&rt] { nativeNotice(rt, "Special", kSpecialInfo); }, y + 10);
    y = addGrid(rt, s, list, collectibleListSpecial::getConversionTable(rt), collectibleListSpecial::collectibleTable(rt),
                "special_", y);
    // Must come after both grids, since y is only now the bottom of the last row.
    view->setScrollHeight(y + 12);

    s.show();
    return s;
}

}  // namespace collectiblesscreen

namespace collectibleinfo {
namespace {

constexpr double kIconSize = 60, kStarburstTurnMs = 50000;
const pf::Color kNameColour{0.137f, 0.278f, 0.325f, 1};

std::string linkSetting(Runtime& rt, const collectibleList::CollectibleSource& source, const char* store,
                        const std::string& fallback) {
    return outsidelinks::pageSetting(rt, "collectibleSource" + source.key + store, fallback);
}

// Once, 200 ms after the card is built: the icon grows and swings side to side, then settles.
void wiggle(Runtime& rt, screens::FadeCard& card, pf::ObjectId iconId) {
    // Swings start 120 ms apart and last 100 ms, so the sixth, back to 0, ends 700 ms after the
    // first begins. The shrink at 840 therefore never overlaps a swing.
    constexpr double kSwings[] = {20, -20, 20, -20, 20, 0};
    // Looks the icon up by id on each use, because it may be gone when a timer fires; a stored
    // pointer would then dangle.
    auto icon = [&rt, iconId] { return rt.engine().findById(iconId); };
    card.startTimer(200, [&rt, &card, icon, kSwings] {
        pf::DisplayObject* o = icon();
        if (!o) return;
        // Remembered before growing, so the later tween returns to exactly this scale.
        const double scale = o->xScale;
        rt.engine().transitionTo(o, pf::TweenDef{.time = 100, .to = {{pf::Prop::XScale, scale + 0.25},
                                                                      {pf::Prop::YScale, scale + 0.25}}});
        for (std::size_t k = 0; k < std::size(kSwings); ++k)
            rt.engine().transitionTo(o, pf::TweenDef{.time = 100, .delay = 120.0 * static_cast<double>(k),
                                                     .to = {{pf::Prop::Rotation, kSwings[k]}}});
        card.startTimer(840, [&rt, icon, scale] {
            if (pf::DisplayObject* again = icon())
                rt.engine().transitionTo(again, pf::TweenDef{.time = 100, .to = {{pf::Prop::XScale, scale},
                                                                                  {pf::Prop::YScale, scale}}});
        });
    });
}

}  // namespace

std::string storeLink(Runtime& rt, const collectibleList::CollectibleSource& source) {
    const Globals& g = rt.globals();
    // The Kindle build runs on Android too; its own store comes first.
    if (g.KINDLE) return linkSetting(rt, source, "Kindle", source.kindleLink);
    if (g.ANDROID) return linkSetting(rt, source, "Android", source.androidLink);
    return linkSetting(rt, source, "Ios", source.iosLink);
}

// The record is read only while the card is being built, but the source found through it is kept
// by reference for the icon's touch and has to live as long as the card.
screens::FadeCard& create(Runtime& rt, const collectibleList::CollectibleRecord& record) {
    const Globals& g = rt.globals();
    pf::Engine& e = rt.engine();
    screens::FadeCard& card = screens::FadeCard::create(rt);
    card.group()->name = "collectibleinfo";
    pf::Group* content = card.content();

    pf::Image* back = display::newImageRect(rt, content, "Upgrade_background.png", 320 * 0.99, 376 * 0.99);
    back->name = "cardBackground";
    back->y = 14;
    pf::Image* burst = display::newImageRect(rt, content, "StarburstSmall.png", 227, 236);
    burst->name = "starburst";
    burst->xScale = burst->yScale = 1.4;
    burst->blend = pf::Blend::Add;  // its light is laid over the card
    burst->y = -45;
    pf::Image* picture = display::newImageRect(rt, content, record.imgName, 80, 80);
    picture->name = "collectiblePicture";
    picture->y = burst->y;
    pf::Text* name = line(rt, content, record.displayName, 0, -140, 30, kNameColour);
    name->name = "collectibleName";
    display::shrinkToFit(name, 280);
    const pf::ObjectId burstId = burst->id();
    const double startedAt = e.now();
    card.addFrameListener([&rt, burstId, startedAt](const pf::FrameEvent&) {
        // The angle is worked out from elapsed time rather than added up per frame, so the speed
        // doesn't depend on the frame rate. One turn takes 50000 ms: after 60000 ms the angle is
        // 432, wrapped to 72.
        if (pf::DisplayObject* o = rt.engine().findById(burstId))
            o->rotation = std::fmod((rt.engine().now() - startedAt) * 360 / kStarburstTurnMs, 360);
    });

    line(rt, content, "This collectible comes from", 0, 62, 16, g.priText)->name = "comesFrom";
    const collectibleList::CollectibleSource& source = collectibleList::getSource(record.gameName);
    pf::Image* icon = display::newImageRect(rt, content, source.icon, kIconSize, kIconSize);
    icon->name = "sourceIcon";
    icon->y = 112;
    icon->addTouchListener([&rt, &source](const pf::TouchEvent& ev) {
        if (ev.phase == pf::Phase::Began) {
            soundmanager::playSound(rt, "click");
            // The address is resolved at the touch, not when the card is built, so the setting in
            // force at that moment is used.
            outsidelinks::open(rt, storeLink(rt, source));
        }
        return true;
    });
    pf::Text* title = line(rt, content, source.title, 0, 162, 20, g.priText);
    title->name = "sourceTitle";
    display::shrinkToFit(title, 280);

    screens::FadeCard* c = &card;
    addCloseBand(rt, card, [&rt, c] {
        soundmanager::playSound(rt, "click");
        c->stopTimersAndListeners();  // the starburst stops turning
        c->close();
    });
    wiggle(rt, card, icon->id());
    card.show();
    return card;
}

}  // namespace collectibleinfo

}  // namespace dd
