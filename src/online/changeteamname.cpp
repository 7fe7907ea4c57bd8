/*
 * Takes the player from typing a team name to being on that team. The dialog's yes handler cuts
 * the name to the limit and hands it to lookUp, whose player count decides between offering to
 * found the team, refusing, and offering to join by passcode. Founding charges the price first and
 * gives it back on failure; founding and joining both store the membership in settings. The flow
 * is copied into each callback, so the later steps do not depend on the name dialog, which closes
 * as soon as the lookup has been sent.
 */
#include "online/changeteamname.h"

#include <cmath>

#include "core/currencymanager.h"
#include "core/customalert.h"
#include "core/displayoverrides.h"
#include "core/globals.h"
#include "core/settings.h"
#include "core/soundmanager.h"
#include "core/utilities.h"
#include "online/enterteampasscode.h"
#include "online/multiplayerclient.h"
#include "platform/engine.h"
#include "platform/utf8.h"
#include "scene/balance.h"

namespace dd::changeteamname {
namespace {

// What the flow after the dialog carries along: the name as typed, the team the player was
// on when the dialog opened, and the caller's callback.
struct Flow {
    std::string name;
    std::string ownTeam;
    OnDone onDone;
    // An empty optional means the flow moved on, while the dialog's No button passes "no" instead.
    // On the dialog's path this runs when the name is submitted and again after a successful
    // create or join, so a callback must cope with two calls.
    void done() const {
        if (onDone) onDone(std::nullopt);
    }
};

void alert(Runtime& rt, const std::string& title, const std::string& message) { customalert::show(rt, title, message); }

// Red text at the screen's centre that pops, waits a second, then rises and fades away.
void showShortage(Runtime& rt, const std::string& text) {
    Globals& gl = rt.globals();
    pf::Text* t = display::newText(rt, nullptr, display::TextOptions{.text = text, .x = gl.WIDTH / 2, .y = gl.HEIGHT / 2,
                                                                      .font = gl.FONT, .fontSize = 24,
                                                                      .align = pf::TextAlign::Center,
                                                                      .color = pf::Color::rgb255(200, 0, 0)});
    t->name = "shortageText";
    // A text wider than the screen shrinks until it fits, with a margin each side.
    const double room = rt.engine().maxVisibleX() - rt.engine().minVisibleX() - 20;
    // On a screen 320 wide the room is 300; a text 400 wide at size 24 drops to 24 * 300 / 400 =
    // 18. Rounding down keeps the result from ending up wider than the room.
    if (t->width() > room) t->setFontSize(std::floor(24 * room / t->width()));
    showPop(rt, t);
    // The text may be removed during the second's wait or during the fade, so only its id is
    // carried and each later step looks it up again.
    pf::ObjectId id = t->id();
    rt.engine().performWithDelay(1000, [&rt, id] {
        auto* o = rt.engine().findById(id);
        if (!o) return;
        rt.engine().transitionTo(o, pf::TweenDef{.time = 1000,
                                                 .to = {{pf::Prop::Y, o->y - 50}, {pf::Prop::Alpha, 0}},
                                                 .onComplete = [&rt, id] {
                                                     if (auto* gone = rt.engine().findById(id)) gone->removeSelf();
                                                 }});
    });
    soundmanager::playSound(rt, "notenough");
}

// The reply must hold both a team code and a team id, as both are dereferenced; the callers come
// here only on "success". The name saved is the one the flow carried, not one from the reply.
void keepTeam(Runtime& rt, const Flow& flow, const multiplayerManager::TeamAccessReply& reply) {
    settings::saveVar(rt, "CurrentTeamPassword", *reply.teamCode);
    settings::saveVar(rt, "CurrentTeamID", *reply.teamId);
    settings::saveVar(rt, "TeamName", flow.name);
}

void create(Runtime& rt, const Flow& flow) {
    // The balance is checked after the player has agreed to create the team, not when the question
    // is put. A balance equal to the price is enough. Falling short ends the flow here, with no
    // request sent and no call to done.
    if (currencymanager::getCurrencyAvailableHard(rt) < kTeamPrice) {
        showShortage(rt, "Not enough rainbow cookies!");
        return;
    }
    // The price leaves before the request, so the same cookies can't be spent elsewhere while the
    // answer is pending. A failure adds the price to the balance as it then stands: at a price of
    // 5,000, a balance of 6,000 falls to 1,000, 20 earned meanwhile make it 1,020, and the refund
    // leaves 6,020.
    currencymanager::modifyCurrencyAvailableHard(rt, -kTeamPrice);
    game::reloadDarkBannerHardCurrency(rt);
    soundmanager::playSound(rt, "buy");
    multiplayerManager::createTeam(rt, flow.name, [&rt, flow](const std::optional<multiplayerManager::TeamAccessReply>& r) {
        // A missing reply and any result other than "success" are treated alike, and both lead to
        // the refund below.
        if (r && r->result == "success") {
            alert(rt, "Success!", "Your Team was successfully created!");
            keepTeam(rt, flow, *r);
            flow.done();
            return;
        }
        // Nothing was founded, so nothing was bought: the price goes back (as a refund, not
        // as Rainbow Cookies earned).
        currencymanager::setCurrencyAvailableHard(rt, currencymanager::getCurrencyAvailableHard(rt) + kTeamPrice);
        game::reloadDarkBannerHardCurrency(rt);
        alert(rt, "Oops!",
              "Something went wrong when trying to make the Team.\n\nPlease check your connection and try again.");
    });
}

void join(Runtime& rt, const Flow& flow, long long passcode) {
    multiplayerManager::joinTeam(rt, flow.name, passcode, [&rt, flow](const std::optional<multiplayerManager::TeamAccessReply>& r) {
        if (!r) {
            alert(rt, "Oops!", "Something went wrong when trying to join Team " + flow.name +
                                   ".\n\nPlease check your connection and try again.");
        } else if (r->result == "failurebadcode") {
            alert(rt, "Wrong Code", "The passcode was incorrect.\n\nAsk a player that's already on Team " + flow.name +
                                        " for the passcode!");
        } else if (r->result == "success") {
            alert(rt, "Success!", "You're now a member of Team " + flow.name + ".");
            // Save before calling done: the team line's callback redraws from the "TeamName"
            // setting and would otherwise show the old name. Creating a team keeps the same order.
            keepTeam(rt, flow, *r);
            flow.done();
        }
    });
}

teamdialog::Dialog& passcodeThenJoin(Runtime& rt, const Flow& flow) {
    return enterteampasscode::create(rt, flow.name, [&rt, flow](const enterteampasscode::Answer& a) {
        // Declining, or an answer without a passcode, ends the flow without a request and without
        // calling done.
        if (!a.no && a.passcode) join(rt, flow, *a.passcode);
    });
}

void lookUp(Runtime& rt, const Flow& flow) {
    multiplayerManager::getTeamSize(rt, flow.name, [&rt, flow](std::optional<long long> count) {
        const std::string& name = flow.name;
        // The count carries three meanings: -1 is a failed connection, an empty optional is a team
        // that doesn't exist, and other values are the number of players. The -1 has to be caught
        // first, or it would pass the size test below as a team with room.
        if (count && *count == -1) {
            alert(rt, "Unable To Connect", "Please check your internet connection and try again.");
        } else if (!count) {
            // The 5,000 is written into the text and not taken from kTeamPrice, so a change of
            // price has to be made in both places.
            customalertyesno::create(rt, "Create New Team?",
                                     "Team " + name + " doesn't exist.\n\nDo you want to create it for 5,000 Rainbow Cookies?",
                                     [&rt, flow](const std::string& answer) {
                                         if (answer == "yes") create(rt, flow);
                                     });
        } else if (*count >= rt.globals().maxTeamPlayerAmount) {
            // The limit itself counts as full: with a limit of 10, a team of 10 is refused and a
            // team of 9 goes on to the next test.
            alert(rt, "Team Is Full", "Team " + name + " already has " + std::to_string(rt.globals().maxTeamPlayerAmount) +
                                          " players on it.\n\nPlease join a different team.");
        } else if (name == flow.ownTeam) {
            alert(rt, "Alread Joined", "You're already on Team " + name + ".");
        } else {
            customalertyesno::create(rt, "Join Team?",
                                     "Do you want to join Team " + name + " with " + std::to_string(*count) +
                                         " players on it?",
                                     [&rt, flow](const std::string& answer) {
                                         if (answer == "yes") (void)passcodeThenJoin(rt, flow);
                                     });
        }
    });
}

}  // namespace

// The redrawn flag matters only while no team name is stored: newTeamLine passes false for the
// first wording, and the redraw after the dialog passes true.
std::string teamLineText(Runtime& rt, bool redrawn) {
    std::string team = settings::loadString(rt, "TeamName", "");
    if (!team.empty()) return "[" + team + "]";
    return redrawn ? "[Tap here to change team name]" : "[Tap here to create/join a team]";
}

pf::Text* newTeamLine(Runtime& rt, pf::Group* parent, double x, double y) {
    Globals& gl = rt.globals();
    pf::Text* line = display::newText(rt, parent, display::TextOptions{.text = teamLineText(rt, false), .x = x, .y = y,
                                                                       .font = gl.FONT, .fontSize = 14,
                                                                       .align = pf::TextAlign::Center,
                                                                       .color = gl.priText});
    line->name = "teamLine";
    // Visibility is set once, from the flag as it stands when the line is built; redrawing the
    // text does not revisit it.
    line->isVisible = gl.multiplayerEnabled;
    line->addTouchListener([&rt, line](const pf::TouchEvent& e) {
        if (e.phase == pf::Phase::Ended) (void)openFromTeamLine(rt, *line);
        return true;
    });
    return line;
}

teamdialog::Dialog& openFromTeamLine(Runtime& rt, pf::Text& line) {
    // The argument is ignored, so the line is redrawn after No as well. After a submitted name the
    // first call still finds the old setting, and the call after a successful create or join
    // brings in the new name. The id lookup covers a line removed in the meantime.
    return create(rt, Def{.onDone = [&rt, id = line.id()](const std::optional<std::string>&) {
        if (auto* t = dynamic_cast<pf::Text*>(rt.engine().findById(id))) t->setText(teamLineText(rt, true));
    }});
}

teamdialog::Dialog& askPasscode(Runtime& rt, const std::string& teamName, OnDone onDone) {
    // Enters the flow at the passcode step, skipping the lookup and so its tests for a full team
    // and for the player's own team. Here onDone runs only after a successful join.
    return passcodeThenJoin(rt, Flow{.name = teamName, .ownTeam = settings::loadString(rt, "TeamName", ""),
                                     .onDone = std::move(onDone)});
}

teamdialog::Dialog& create(Runtime& rt, Def def) {
    Globals& gl = rt.globals();
    // The handlers below need the dialog before it exists, so they share this holder, which is
    // filled once the dialog has been made.
    auto dialog = std::make_shared<teamdialog::DialogRef>(rt);
    auto flow = std::make_shared<Flow>(Flow{.ownTeam = settings::loadString(rt, "TeamName", ""),
                                            .onDone = std::move(def.onDone)});
    // Clamping at zero matters because a negative limit cast to size_t would become enormous and
    // switch the cut off. The limit is applied in bytes: with a limit of 4, "café" takes 5 bytes
    // in UTF-8 and is cut to "caf", since half of the last letter can't be kept.
    const size_t maxBytes = static_cast<size_t>(std::max(0, gl.maxTeamNameLength));
    teamdialog::Def d{
        .title = def.title.value_or("Team Name"),
        .message = def.message.value_or("Use the same Team Name as friends!\n\n" + std::to_string(gl.maxTeamNameLength) +
                                        " characters max."),
        .field = pf::TextFieldDef{.fontSize = 14, .textColor = gl.priText,
                                  .returnKey = gl.KINDLE ? "default" : "done",
                                  .autocorrection = false, .spellChecking = false},
        .onEdit =
            [&rt, maxBytes](pf::TextField& edited) {
                // A moment after each edit, a name over the limit is cut at its last whole character.
                rt.engine().performWithDelay(1, [&rt, id = edited.id(), maxBytes] {
                    // The field can be gone by the time the delay ends, hence the lookup by id.
                    // Text within the limit is not set again.
                    auto* f = dynamic_cast<pf::TextField*>(rt.engine().findById(id));
                    if (f && f->text().size() > maxBytes) f->setText(std::string(pf::utf8::prefixBytes(f->text(), maxBytes)));
                });
            },
        .onYes =
            [&rt, dialog, flow, maxBytes] {
                teamdialog::Dialog& self = *dialog->get();
                self.endEditing();
                pf::TextField* f = self.field();
                std::string typed = f ? f->text() : std::string();
                if (typed.empty()) {
                    // The field stays hidden while the alert is up and comes back when the alert
                    // is answered, unless the dialog has gone or is closing by then. The name
                    // dialog itself stays open for another try.
                    self.showField(false);
                    soundmanager::playSound(rt, "notenough");
                    customalert::show(rt, "Invalid", "Please enter a team name.", [dialog](const std::string&) {
                        if (teamdialog::Dialog* d = dialog->get(); d && !d->closing()) d->showField(true);
                    });
                    return;
                }
                soundmanager::playSound(rt, "click");
                // The name is cut again here because Yes can be tapped before the delayed cut
                // after the last edit has run.
                flow->name = std::string(pf::utf8::prefixBytes(typed, maxBytes));
                self.removeField();
                flow->done();
                lookUp(rt, *flow);
                self.close();
            },
        .onNo =
            [&rt, dialog, flow] {
                soundmanager::playSound(rt, "click");
                if (flow->onDone) flow->onDone(std::string("no"));
                dialog->get()->close();
            },
    };
    teamdialog::Dialog& made = teamdialog::create(rt, std::move(d));
    // Must come before any button is tapped, as the yes and no handlers dereference the held
    // dialog without a null test.
    dialog->set(made);
    return made;
}

}  // namespace dd::changeteamname
