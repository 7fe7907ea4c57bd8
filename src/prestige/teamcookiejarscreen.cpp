/*
 * Turns a finger resting on the panel into a stream of single-cookie gifts. Touches go through
 * track to held_, whose tick runs sendTick: it takes the payment, raises the totals and launches a
 * flying cookie. The server's figures arrive later, through the request made in open, and are
 * merged with what was given meanwhile. Leaving stops the ticks, stores the total and drops the
 * key listener, and close then reports the gifts. Callbacks that may outlive the Jar check a weak
 * pointer to alive_, and closing_ lets only one exit run.
 */
#include "prestige/teamcookiejarscreen.h"

#include <cmath>
#include <cstdlib>

#include "catalogue/cookielist.h"
#include "core/currencymanager.h"
#include "core/customalert.h"
#include "core/displayoverrides.h"
#include "core/globals.h"
#include "core/legacyform.h"
#include "core/numberformat.h"
#include "core/openscreen.h"
#include "core/settings.h"
#include "core/soundmanager.h"
#include "core/utilities.h"
#include "platform/engine.h"
#include "scene/balance.h"

namespace dd::teamcookiejarscreen {
namespace {

// The first three are measured down from the panel's top edge, kJarTextBelow from its centre.
constexpr double kTitleY = 28, kTeamLineY = 56, kYourLineY = 76;
constexpr double kInnerCloud = 160, kOuterCloud = 180, kJarTextBelow = 112, kJarTextWidth = 200;
constexpr double kInnerTurnMs = 5000, kOuterTurnMs = 7000;
const pf::Color kWhite{1, 1, 1, 1};

// Each turn is one transition whose end starts the next. The target builds on the current
// rotation, so it grows from 360 to 720 and on, and negative degrees turn the other way. The
// object is looked up by id each time, so the chain ends by itself once the object is gone.
void turnForever(Runtime& rt, pf::DisplayObject* o, double degrees, double ms) {
    const pf::ObjectId id = o->id();
    pf::Engine* e = &rt.engine();
    e->transitionTo(o, pf::TweenDef{.time = ms,
                                    .to = {{pf::Prop::Rotation, o->rotation + degrees}},
                                    .onComplete = [&rt, e, id, degrees, ms] {
                                        if (pf::DisplayObject* again = e->findById(id)) turnForever(rt, again, degrees, ms);
                                    }});
}

double readSaved(Runtime& rt, const char* key) { return portal::readCount(rt, key); }

}  // namespace

// Finds all four markers first, then reads the text between them.
// "bakery12total500needed1000team40" has its markers at 0, 8, 16 and 26 and gives 12, 500, 1000
// and 40.
std::optional<Figures> parseReply(const std::string& reply) {
    static constexpr const char* kMarkers[] = {"bakery", "total", "needed", "team"};
    std::size_t at[4];
    std::size_t from = 0;
    for (int i = 0; i < 4; ++i) {
        at[i] = reply.find(kMarkers[i], from);
        if (at[i] == std::string::npos) return std::nullopt;
        // The search goes on behind the marker just found, so one that stands too early is not
        // accepted.
        from = at[i] + std::string_view(kMarkers[i]).size();
    }
    double v[4];
    for (int i = 0; i < 4; ++i) {
        const std::size_t start = at[i] + std::string_view(kMarkers[i]).size();
        // The last figure has no marker after it and takes everything up to the end of the reply.
        const std::size_t end = i < 3 ? at[i + 1] : reply.size();
        std::optional<double> d = legacyform::readNumber(std::string_view(reply).substr(start, end - start));
        // One unreadable figure rejects the whole reply, so the caller never gets a partly filled
        // Figures.
        if (!d) return std::nullopt;
        v[i] = *d;
    }
    return Figures{.yours = v[0], .total = v[1], .needed = v[2], .team = v[3]};
}

// units_ changes in memory with each gift and reaches the save only through store. The callback
// given to storeBeforeSave_ is one of the ways there, and it does nothing once the card is no
// longer alive.
Jar::Jar(Runtime& rt, upcard::UpCard& card)
    : rt_(&rt),
      card_(&card),
      particles_(rt),
      held_(rt),
      storeBeforeSave_(rt, [this] {
          if (card_->alive()) store();
      }) {}

Jar::~Jar() {
    // The key listener captures this, so it must not outlive the Jar. leave sets the id to 0,
    // which keeps this from removing it a second time.
    if (keyListener_) rt_->engine().removeKeyListener(keyListener_);
}

// Loads the saved names and total, then creates the display objects. It must run before open,
// which reads team_ and code_ and starts the ticks on the surface set here.
void Jar::build() {
    Runtime& rt = *rt_;
    const Globals& g = rt.globals();
    pf::Group* group = card_->group();
    team_ = settings::loadString(rt, "TeamName", "");
    code_ = settings::loadString(rt, "PlayerServerCode", "");
    units_ = readSaved(rt, kUnitsKey);
    // Falls back to sheet 0 when no sheet holds the picture.
    cookie_ = {"Cookie_rainbowfull", cookieList::sheetHolding(rt, "Cookie_rainbowfull").value_or(0)};

    surface_ = upcard::newPanel(rt, group);
    surface_->name = "jarSurface";
    held_.setSurface(surface_);
    surface_->addTouchListener([this](const pf::TouchEvent& e) {
        track(e);
        return true;
    });
    const double top = surface_->y - upcard::kPanelH / 2;
    const double cx = surface_->x;
    // Shared by the clouds, the particles and the flying cookies, which all use this point.
    centre_ = {cx, surface_->y};

    pf::Text* title = display::newText(rt, group,
                                       display::TextOptions{.text = "Cookie Jar", .x = cx, .y = top + kTitleY,
                                                            .font = g.FONT, .fontSize = 22,
                                                            .align = pf::TextAlign::Center, .color = g.priText});
    title->name = "jarTitle";
    info_ = display::newImageRect(rt, group, "Info.png", 24, 24);
    info_->name = "infoButton";
    // Needs the title's measured width, so the title comes first: a width of 100 puts the icon's
    // centre 70 left of the middle.
    info_->x = cx - title->width() / 2 - 20;
    info_->y = title->y;
    info_->addTouchListener([this](const pf::TouchEvent& e) {
        if (e.phase != pf::Phase::Began) return true;
        customalert::show(*rt_, "Community Cookie Jar",
                          "Put your Rainbow Cookies into the Cookie Jar and help fill it up!\n\nIf it gets filled by "
                          "the target date, the next update will get even more content!");
        soundmanager::playSound(*rt_, "click");
        return true;
    });
    // Makes an empty line; rewrite at the end of build gives both lines their first text.
    auto line = [&](double y, const char* name) {
        pf::Text* t = display::newText(rt, group,
                                       display::TextOptions{.text = "", .x = cx, .y = top + y, .font = g.FONT,
                                                            .fontSize = 15, .align = pf::TextAlign::Center,
                                                            .color = g.secText});
        t->name = name;
        return t;
    };
    teamLine_ = line(kTeamLineY, "teamContribution");
    yourLine_ = line(kYourLineY, "yourContribution");

    pf::Image* outer = display::newImageRect(rt, group, "thunderbolt-cloud.png", kOuterCloud, kOuterCloud);
    outer->name = "outerCloud";
    outer->alpha = 0.8;
    pf::Image* inner = display::newImageRect(rt, group, "thunderbolt-cloud.png", kInnerCloud, kInnerCloud);
    inner->name = "innerCloud";
    for (pf::Image* c : {outer, inner}) {
        c->x = centre_.x;
        c->y = centre_.y;
    }
    // The two clouds turn against each other, the outer once in 7 seconds and the inner once in 5.
    turnForever(rt, outer, 360, kOuterTurnMs);
    turnForever(rt, inner, -360, kInnerTurnMs);

    jarText_ = display::newText(rt, group,
                                display::TextOptions{.text = kNoFigures, .x = cx, .y = centre_.y + kJarTextBelow,
                                                     .width = kJarTextWidth, .font = g.FONT, .fontSize = 15,
                                                     .align = pf::TextAlign::Center, .color = g.priText});
    jarText_->name = "jarText";

    close_ = display::newImageRect(rt, group, "GameButtons_no.png", 57, 57);
    close_->name = "closeButton";
    close_->x = g.maxVisibleX - g.menuCloseButtonOffset;
    close_->y = g.maxVisibleY - g.menuCloseButtonOffset;
    close_->addTouchListener([this](const pf::TouchEvent& e) {
        if (e.phase == pf::Phase::Began) close();
        return true;
    });
    keyListener_ = rt.engine().addKeyListener([this](const pf::KeyEvent& k) {
        // A key press arrives as a down and an up; only the phase named in androidBackRespond
        // closes the jar. Anything else returns false and is left to other listeners.
        const std::string phase = k.phase == pf::KeyPhase::Up ? "up" : "down";
        if (k.keyName != "back" || phase != rt_->globals().androidBackRespond) return false;
        close();
        return true;
    });
    rewrite();
}

// Starts the ticks and slides the card up without waiting for the server, so cookies can be given
// before the figures are there.
void Jar::open() {
    Runtime& rt = *rt_;
    if (code_.empty())
        giveServerCode(rt, [this, alive = std::weak_ptr<int>(alive_)](const std::string& code) {
            if (!alive.expired() && !code.empty()) code_ = code;
        });
    // Judged at once. A code that is delivered after this line still lands in code_, where report
    // reads it.
    const bool canAccess = !team_.empty() && !code_.empty();
    if (canAccess) {
        std::weak_ptr<int> alive = alive_;
        legacyform::post(rt, rt.globals().serverDomain, kGetPage, {{"name", team_}, {"bakeryname", code_}},
                         [this, alive](const std::optional<std::string>& reply) {
                             // The reply can come after the Jar is gone or while it is leaving;
                             // neither may touch the texts or raise an alert.
                             if (alive.expired() || closing_) return;
                             if (!reply) {
                                 customalert::show(*rt_, "Can't Connect",
                                                   "Using the Cookie Jar requires an online connection.\n\nMake "
                                                   "sure you're connected and then reopen this screen!");
                                 return;
                             }
                             std::optional<Figures> f = parseReply(*reply);
                             // An unreadable reply leaves the lines as they are.
                             if (!f) return;
                             figures_ = f;
                             // Adds the gifts made while the request was under way: a reply of 10
                             // for yours after 3 gifts shows 13. The target is not raised.
                             // figures_ keeps the server's own numbers.
                             shown_ = Figures{.yours = f->yours + given_, .total = f->total + given_,
                                              .needed = f->needed, .team = f->team + given_};
                             rewrite();
                         },
                         legacyform::Test::Length);
    }
    startStuff();
    card_->animateOn();
    game::scrollDarkBannerToSpot(rt, 2, 200);
    if (!canAccess) {
        std::weak_ptr<int> alive = alive_;
        // Without a name or code no figures are requested, and any answer to this alert leaves for
        // the community screen.
        customalert::create(rt, "Can't Access",
                            "You need to have a Team Name and Friend Code to use this feature.\n\nChange your team "
                            "name by tapping above your bakery name.\n\nGet your friend code at the bottom of the "
                            "settings screen.",
                            [this, alive](const std::string&) {
                                if (alive.expired() || closing_) return;
                                // The same way out as close, but without the click and the report.
                                // Setting closing_ first makes a later close return early.
                                closing_ = true;
                                leave();
                                (void)screens::open(*rt_, "communityscreen");
                                game::scrollDarkBannerToSpot(*rt_, 1, 200);
                            });
    }
}

void Jar::rewrite() {
    // Figures show once the server gave them or a cookie was given here.
    if (!figures_ && given_ == 0) {
        teamLine_->setText("Team Contribution: N/A");
        yourLine_->setText("Your Contribution: N/A");
        jarText_->setText(kNoFigures);
        return;
    }
    teamLine_->setText("[" + team_ + "] Contribution: " + numberformat::formatNumber(shown_.team));
    // Team names vary in length, so the line is fitted after its text is set, with 10 units to
    // spare on each side.
    display::shrinkToFit(teamLine_, upcard::kPanelW - 20);
    yourLine_->setText("Your Contribution: " + numberformat::formatNumber(shown_.yours));
    jarText_->setText(numberformat::formatNumber(shown_.total) + "\nout of\n" + numberformat::formatNumber(shown_.needed));
}

// A closing jar lets a finger go but takes no new one.
void Jar::track(const pf::TouchEvent& e) {
    // The total is stored when held_ reports true rather than on every gift.
    if (held_.track(e, !closing_)) store();
}

// Writes the running total over the saved one; nothing is added here, so calling it twice does no
// harm.
void Jar::store() {
    settings::saveVar(*rt_, kUnitsKey, units_);
}

// One gift. It does nothing without a finger or with less than one cookie left; otherwise the
// payment is taken before anything is counted. At a tick of 50 ms, two seconds of holding give up
// to 40 cookies.
void Jar::sendTick() {
    const std::optional<pf::Point>& finger = held_.finger();
    if (!finger) return;
    Runtime& rt = *rt_;
    if (currencymanager::getCurrencyAvailableHard(rt) < 1) return;
    currencymanager::modifyCurrencyAvailableHard(rt, -1);
    // units_ continues the saved total, while given_ starts at 0 with each Jar and is what open
    // adds to the server's figures.
    units_ += 1;
    given_ += 1;
    shown_.yours += 1;
    shown_.team += 1;
    shown_.total += 1;
    // Counted with its payment, so a report lost with the game still goes with the next one.
    settings::saveVar(rt, kUnreportedKey, readSaved(rt, kUnreportedKey) + 1);
    game::reloadDarkBannerHardCurrency(rt);
    rewrite();
    soundmanager::playSound(rt, "getcookie");
    // The flight may end after the Jar has been destroyed, and the callback uses its particle
    // layer for the "+1".
    std::weak_ptr<int> alive = alive_;
    portal::launchFlyingCookie(rt, particles_.movers(), cookie_, *finger, centre_, [this, alive](pf::Point at) {
        if (alive.expired()) return;
        Runtime& r = *rt_;
        const Globals& g = r.globals();
        pf::Text* plus = display::newText(r, particles_.texts(),
                                          display::TextOptions{.text = "+1", .x = at.x, .y = at.y, .font = g.FONT,
                                                               .fontSize = 14, .align = pf::TextAlign::Center,
                                                               .color = kWhite});
        plus->name = "floatingGift";
        portal::floatAway(r, plus);
    });
}

void Jar::addParticle() {
    portal::spawnParticle(*rt_, particles_.movers(), cookie_, centre_, {.minMs = 1000, .maxMs = 1500});
}

void Jar::startStuff() {
    // Gifts and particles run on separate ticks, so each rate can be changed without the other.
    held_.start(kSendTickMs, [this] { sendTick(); }, kParticleTickMs, [this] { addParticle(); });
    particles_.show();
}

void Jar::stopStuff() {
    // The ticks stop before the store, so no gift can change units_ after it was written.
    held_.stop();
    store();
    particles_.hide();
}

// Shared by close and the alert in open. Both set closing_ before calling it.
void Jar::leave() {
    stopStuff();
    if (keyListener_) rt_->engine().removeKeyListener(keyListener_);
    keyListener_ = 0;
    card_->animateOff();
}

// The close acts once, whatever reaches it (a touch-down, the back key, a second finger).
void Jar::close() {
    // The card can be gone without close having run, so both conditions are checked.
    if (closing_ || !card_->alive()) return;
    closing_ = true;
    Runtime& rt = *rt_;
    soundmanager::playSound(rt, "click");
    leave();
    (void)screens::open(rt, "communityscreen");
    game::scrollDarkBannerToSpot(rt, 1, 200);
    report();
}

void Jar::report() {
    Runtime& rt = *rt_;
    // The server needs both names; without them the unreported amount stays in the save.
    if (team_.empty() || code_.empty()) return;
    // Takes the whole saved amount, which may include gifts from earlier visits, rather than
    // given_.
    const double amount = readSaved(rt, kUnreportedKey);
    // The reply may come after the Jar is gone, so the callback holds the Runtime and the amount
    // and never this.
    Runtime* r = &rt;
    legacyform::post(rt, rt.globals().serverDomain, kGivePage,
                     {{"name", team_}, {"amount", numberformat::numberText(amount)}, {"bakeryname", code_}},
                     [r, amount](const std::optional<std::string>& reply) {
                         if (!reply) return;  // kept: it goes again with the next report
                         // Subtracts instead of clearing, because more may have been given since:
                         // with 30 sent and 35 saved by now, 5 remain. If two reports carried the
                         // same 30, the second would reach -30 and is held at 0.
                         const double left = readSaved(*r, kUnreportedKey) - amount;
                         settings::saveVar(*r, kUnreportedKey, left > 0 ? left : 0);
                     });
}

// The card's group owns the Jar; the reference is valid only as long as that group keeps it.
Jar& create(Runtime& rt) {
    upcard::UpCard& card = upcard::UpCard::create(rt, kModuleName);
    Jar& jar = card.group()->attach(std::make_unique<Jar>(rt, card));
    jar.build();
    jar.open();
    return jar;
}

}  // namespace dd::teamcookiejarscreen
