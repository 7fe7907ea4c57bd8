// Desserts appear on the field: the four spawn timers ask the dessert maker for one each tick,
// and it picks a bought dessert by the variety level, places it inside the field's margins and
// rolls its special kinds (firework, unstable, critical, clockwork), then lets it pop in.
#include <algorithm>

#include "catalogue/cookielist.h"
#include "catalogue/masterylist.h"
#include "catalogue/themelist.h"
#include "core/globals.h"
#include "core/spritemanager.h"
#include "platform/display.h"
#include "scene/field.h"
#include "scene/field_util.h"
#include "scene/game.h"
#include "scene/game_state.h"
#include "scene/resets.h"

namespace dd::game {
namespace {

using fieldutil::roll;

// The picture of a dessert: its own frame, except the first dessert, which wears the current
// theme's main dessert.
struct Picture {
    std::string_view frame;
    int sheet = 0;
};

Picture pictureOf(Runtime& rt, const cookieList::CookieRecord& r) {
    if (r.name == "ChocolateChip") {
        GameState& s = state(rt);
        const themeList::ThemeRecord* theme = s.display.themeName ? themeList::find(rt, *s.display.themeName) : nullptr;
        if (theme) return {theme->cookieName, theme->cookieSheetNumber.value_or(0)};
        return {s.construction.themeCookieName, 0};
    }
    return {r.imgName, r.sheetNumber};
}

}  // namespace

void expectDessertSheets(Runtime& rt) {
    for (int i = 1; i <= cookieList::kDessertCount; ++i) {
        const cookieList::CookieRecord& r = cookieList::atIndex(rt, i);
        if (r.bought != 1) continue;
        const std::optional<int> sheet = spritemanager::getCookieSheet(rt, pictureOf(rt, r).sheet);
        if (const pf::SheetInfo* info = sheet ? rt.engine().sheet(*sheet) : nullptr) rt.engine().expectPicture(info->file);
    }
}

namespace {

// The "Silly" theme's slide: across the field, back to the starting side, across again, for as
// long as the dessert lives.
void slideAcross(Runtime& rt, pf::ObjectId id, double fromX, double toX) {
    pf::DisplayObject* o = fieldutil::live(rt, id);
    FieldDessert* d = fieldutil::findDessert(rt, id);
    if (!o || !d) return;
    o->x = fromX;
    const double time = roll(rt, 1500, 3000);
    d->trans = rt.engine().transitionTo(o, pf::TweenDef{.time = time,
                                                        .to = {{pf::Prop::X, toX}},
                                                        .onComplete = [&rt, id, fromX, toX] {
                                                            slideAcross(rt, id, fromX, toX);
                                                        }});
}

// What emptying the field (a reset) leaves of the records: nothing.
void forgetDesserts(Runtime& rt) {
    Field& f = state(rt).field;
    f.desserts.clear();
    f.fingerPoint.xPos.reset();
}

}  // namespace

void makeCookie(Runtime& rt, bool force) {
    GameState& s = state(rt);
    Field& f = s.field;
    pf::Group* group = s.display.cookiesGroup;
    if (!group) return;
    // A full field takes no more, unless the dessert is forced.
    if (f.fieldDessertCount >= f.maxDesserts && !force) return;
    const pf::Engine& e = rt.engine();
    const Globals& g = rt.globals();

    // The dessert and its picture.
    expectDessertSheets(rt);
    cookieList::CookieRecord& record = cookieList::getSingleCookie(rt, static_cast<int>(f.minimumCookieSpawn));
    const Picture picture = pictureOf(rt, record);

    // Its place.
    const double size = f.cookieSize;
    pf::Image* image = spritemanager::newFrameImage(rt, group, spritemanager::getCookieSheet(rt, picture.sheet),
                                                    spritemanager::getCookieSheetImage(rt, picture.frame, picture.sheet),
                                                    size, size);
    image->x = roll(rt, e.minVisibleX() + 25 + f.innerSpawn, e.maxVisibleX() - 25 - f.innerSpawn);
    image->y = roll(rt, e.minVisibleY() + f.innerSpawn + 100, e.maxVisibleY() - f.innerSpawn - f.edgeOffsetBottom);
    image->rotation = roll(rt, 1, 360);

    // The Shadow theme draws the dessert dark and faint.
    if (fieldutil::themeIs(s, "Shadow")) {
        image->setFillColor(0.1f, 0.1f, 0.1f);
        image->alpha = roll(rt, 20, 50) / 100.0;
    }

    // The record, named by its catalogue key, listening for touches.
    record.currentRank = std::string(masteryList::getRankForCollectCount(rt, record.collectCount));
    const pf::ObjectId id = image->id();
    image->name = record.name;
    FieldDessert& d = f.desserts[id];
    d = FieldDessert{.id = id, .record = &record, .value = record.value * g.eventCookieValue};
    d.listener = image->addTouchListener([&rt, id](const pf::TouchEvent& touch) {
        if (FieldDessert* dessert = fieldutil::findDessert(rt, id)) moveFinger(rt, *dessert, touch);
        return false;  // every dessert under the finger collects, and the field still hears it
    });

    // Firework.
    if (roll(rt, 1, 20000) <= f.fireworkChance) d.isFirework = true;
    // Unstable.
    if (roll(rt, 1, 1000) <= f.unstableCookieChance) {
        d.isBlurred = true;
        image->fillEffect = "filter.zoomBlur";
        d.value *= f.unstableCookieBoost;
    }
    // Critical: one chance in critCollectChance, never on an unstable dessert.
    if (roll(rt, 1, f.critCollectChance) == 2 && !d.isBlurred) {
        d.isCrit = true;
        d.value *= f.critBonus;
    }
    // While the shadow boost runs the dessert is tinted blue; the secret unstable boost blurs every one.
    if (s.income.shadowActive == 1) image->setFillColor(pf::Color::rgb255(109, 141, 236));
    if (f.secretUnstableActive == 1) d.isBlurred = true;
    // Clockwork, stacking with the kinds above.
    if (s.options.isClockworkEnabled == 1 && roll(rt, 1, 1500) <= f.clockworkAmount) {
        d.isClockwork = true;
        if (roll(rt, 1, 10) > 5) {
            d.isClockworkPremium = true;
            d.value *= 50;
        } else {
            d.value *= 10;
        }
    }

    // The field keeps it in spawn order.
    f.fieldDesserts.push_back(id);

    // The themes' quirks.
    if (fieldutil::invisibleTheme(s)) {
        image->alpha = 0;
        image->isHitTestable = true;
    } else if (fieldutil::themeIs(s, "Silly") && s.options.animationsActive == 1) {
        const bool fromLeft = roll(rt, 1, 2) == 1;
        const double left = e.minVisibleX() - image->width(), right = e.maxVisibleX() + image->width();
        image->y = roll(rt, e.minVisibleY() + f.innerSpawn + 75, e.maxVisibleY() - f.innerSpawn - f.edgeOffsetBottom);
        slideAcross(rt, id, fromLeft ? left : right, fromLeft ? right : left);
    }

    // It pops in, when animations are on.
    if (s.options.animationsActive == 1) {
        image->xScale = image->yScale = 0.1;
        rt.engine().transitionTo(image, pf::TweenDef{.time = 100, .easing = pf::Easing::OutBack,
                                                     .to = {{pf::Prop::XScale, 1}, {pf::Prop::YScale, 1}}});
    }
    f.fieldDessertCount += 1;
}

void startSpawnBurst(Runtime& rt) {
    SpawnBurst& b = state(rt).field.spawnBurst;
    b.active = true;
    b.counter = 0;
    setSpawnTimer(rt);
    setMaxCookies(rt);
}

void setUpField(Runtime& rt) {
    Field& f = state(rt).field;
    f.fieldParticles.reserve(64);
    f.fieldDesserts.reserve(128);
    f.desserts.reserve(128);
    state(rt).loop.timeWarpRollingAverage.reserve(31);
    addFieldEmptiedHook(rt, forgetDesserts);
    setUpPowerUps(rt);
}

void doSuckAllCookies(Runtime&) {}

void autoCollectTick(Runtime& rt) {
    GameState& s = state(rt);
    const std::vector<pf::ObjectId>& desserts = s.field.fieldDesserts;
    if (s.options.isAutoCollectEnabled != 1 || !fieldutil::fieldShown(s) || desserts.empty()) return;
    const int pick = roll(rt, 1, static_cast<double>(desserts.size()));
    sendFakeTouch(rt, {.target = desserts[static_cast<size_t>(pick - 1)], .customName = "fakeclicker"});
}

}  // namespace dd::game
