/*
 * Asks the content server for one file named by the player's support code and turns the answer
 * into currency. create lays out a status line and hidden amount rows, keeps pointers to them in a
 * View attached to the group, then sends the request. onReply either reports that nothing was
 * found or fills the rows, pays through grant and stores a setting for that request number. The
 * order of kAmounts ties the rows, the parsed amounts and the currencies together by index.
 */
#include "daily/supportgiftscreen.h"

#include <cmath>
#include <cstdlib>
#include <vector>

#include "catalogue/bakeryserver.h"
#include "core/currencymanager.h"
#include "core/displayoverrides.h"
#include "core/globals.h"
#include "core/numberformat.h"
#include "core/openscreen.h"
#include "core/settings.h"
#include "platform/json.h"
#include "platform/net/reply.h"
#include "platform/net/request_scope.h"
#include "platform/net/url.h"
#include "scene/balance.h"

namespace dd::supportgiftscreen {
namespace {

constexpr double kRowSpacing = 40;
constexpr double kCardWidth = 270;

// Fetched with rt.get, so the request helper belongs to the runtime rather than to one visit to
// the screen.
struct State {
    explicit State(Runtime& rt) : requests(rt) {}
    bakeryserver::Requests requests;
};

// What the screen shows; it lives as long as the screen's group.
struct View : pf::Attachment {
    // The pointers refer to objects inside the same group. rows and amounts are filled together,
    // one entry for each entry of kAmounts, so an index means the same currency in both.
    pf::Text* status = nullptr;
    std::vector<pf::Group*> rows;
    std::vector<pf::Text*> amounts;
};

// Percent-encoding keeps a code containing a slash or a question mark inside its one path segment
// instead of changing the address.
std::string fileUrl(Runtime& rt) {
    std::string code = settings::loadString(rt, "SupportCode", "");
    return bakeryserver::stampedUrl(rt, bakeryserver::serverDomain(rt),
                                    "SupportRequests/" + pf::percentEncode(code) + ".json");
}

// Needs five amounts in kAmounts order: Normal, Rainbow, Cupcake, Dark, Milkshake. Reordering that
// table without changing these indices would pay the wrong currency. The banner texts are reloaded
// last so that they show the new balances.
void grant(Runtime& rt, const std::vector<double>& a) {
    game::modifyCookieCount(rt, a[0]);
    currencymanager::modifyCurrencyAvailableHard(rt, a[1]);
    currencymanager::modifyCurrencyAvailablePrestige(rt, a[2]);
    game::modifyCookieCountDark(rt, a[3]);
    currencymanager::modifyCurrencyAvailableMilkshake(rt, a[4]);
    game::reloadDarkBannerHardCurrency(rt);
    game::reloadDarkBannerDarkCurrency(rt);
}

void onReply(Runtime& rt, View& view, const pf::HttpResponse& reply) {
    // Decoded where the transport runs: a large file costs the frame nothing.
    std::optional<pf::json::Json> gift = bakeryserver::decodeObject(reply);
    // A reply that does not decode to an object and an object without a usable RequestNumber both
    // end up as no number. A number of 7 passes the test below, while 7.5 differs from its floor
    // of 7 and is turned down.
    std::optional<double> number = gift ? readNumber(*gift, "RequestNumber") : std::nullopt;
    // A request is known by a whole number; anything else names none.
    if (!number || std::floor(*number) != *number) {
        view.status->setText(kNoneFound);
        return;
    }
    // Each request has its own setting: number 7 is kept under "RequestNumber7". A nonzero value
    // there means it was already granted, and the player sees the same text as when there is no
    // gift.
    const std::string key = "RequestNumber" + numberformat::numberText(*number);
    if (settings::loadNumber(rt, key, 0) != 0) {
        view.status->setText(kNoneFound);
        return;
    }
    view.status->setText(kGiven);
    std::vector<double> amounts;
    for (std::size_t i = 0; i < std::size(kAmounts); ++i) {
        // A missing or unreadable amount becomes 0 and its row is still shown, so the vector
        // always reaches grant with all five entries.
        amounts.push_back(readNumber(*gift, kAmounts[i].field).value_or(0));
        view.amounts[i]->setText(numberformat::formatNumber(amounts.back(), "Short"));
        view.rows[i]->isVisible = true;
    }
    grant(rt, amounts);
    // This is the mark that the check above looks for on the next visit, when the same file may
    // still be on the server.
    settings::saveVar(rt, key, 1);
}

}  // namespace

std::optional<double> readNumber(const nlohmann::json& record, const char* field) {
    auto it = record.find(field);
    if (it == record.end()) return std::nullopt;
    double n = 0;
    if (it->is_number()) {
        n = it->get<double>();
    } else if (it->is_string()) {
        const std::string& text = it->get_ref<const std::string&>();
        const char* begin = text.c_str();
        char* end = nullptr;
        n = std::strtod(begin, &end);
        // strtod leaves end at the start when it finds no number, as with an empty text or "abc".
        if (end == begin) return std::nullopt;
        while (*end == ' ' || *end == '\t' || *end == '\r' || *end == '\n') ++end;
        // Anything left after trailing blanks rejects the text: "12 " is 12, "12abc" is nothing.
        // Comparing with the full size also catches a zero byte in the middle, where the C string
        // would seem to end.
        if (*end != '\0' || end != begin + text.size()) return std::nullopt;
    } else {
        return std::nullopt;
    }
    // strtod accepts words such as "inf" and "nan" and overflows to infinity on "1e999"; all of
    // these are dropped here.
    if (!std::isfinite(n)) return std::nullopt;
    return n;
}

screens::FullScreen& create(Runtime& rt, screens::Side side) {
    const Globals& g = rt.globals();
    auto& s = screens::FullScreen::create(rt, {.moduleName = "supportgiftscreen",
                                               .side = side,
                                               .onBack = [&rt] { (void)screens::open(rt, "settingsscreen",
                                                                                     screens::Side::Left); },
                                               .reportsToHiddenWord = false});
    pf::Group* group = s.group();
    View& view = group->attach(std::make_unique<View>());

    // The words and the amounts stand on a card, as the other reward popups do.
    const double firstRowY = g.contentTopOfScreenOffset + 90;
    const double cardTop = g.contentTopOfScreenOffset - 12;
    // Five rows have four gaps, so the last row is 160 below the first. With the 42 of margin the
    // card ends 292 below the content top and is 304 high.
    const double cardBottom = firstRowY + kRowSpacing * static_cast<double>(std::size(kAmounts) - 1) + 42;
    pf::Image* card = display::newImageRect(rt, group, "Upgrade_background.png", kCardWidth, cardBottom - cardTop);
    card->name = "supportCard";
    card->x = g.WIDTH / 2;
    card->y = (cardTop + cardBottom) / 2;

    view.status = display::newText(rt, group,
                                   display::TextOptions{.text = kChecking,
                                                        .x = g.WIDTH / 2,
                                                        .y = g.contentTopOfScreenOffset + 20,
                                                        .width = kCardWidth - 50,
                                                        .font = g.FONT,
                                                        .fontSize = 20,
                                                        .align = pf::TextAlign::Center,
                                                        .color = g.priText});
    view.status->name = "supportStatus";

    for (std::size_t i = 0; i < std::size(kAmounts); ++i) {
        pf::Group* row = display::newGroup(rt, group);
        row->name = std::string("supportRow") + kAmounts[i].field;
        row->y = firstRowY + kRowSpacing * static_cast<double>(i);
        // Rows stay hidden until a gift is granted, so the placeholder "0" is not seen while the
        // request runs.
        row->isVisible = false;
        pf::Image* picture = display::newImageRect(rt, row, kAmounts[i].picture, 28, 28);
        picture->x = g.WIDTH / 2 - 60;
        pf::Text* amount = display::newText(rt, row,
                                            display::TextOptions{.text = "0",
                                                                 .x = g.WIDTH / 2 - 36,
                                                                 .font = g.FONT,
                                                                 .fontSize = 24,
                                                                 .color = g.secText});
        // Anchors the number at its left edge, so longer amounts grow to the right, away from the
        // picture.
        amount->anchorX = 0;
        amount->name = std::string("supportAmount") + kAmounts[i].field;
        view.rows.push_back(row);
        view.amounts.push_back(amount);
    }

    // A reply for a screen the player has already left grants nothing: the next visit asks again.
    rt.get<State>().requests.get(fileUrl(rt), bakeryserver::timeoutSeconds(rt),
                                 pf::whileAlive(*group, [&rt, &view](const pf::HttpResponse& r) {
                                     onReply(rt, view, r);
                                 }));
    s.show();
    return s;
}

}  // namespace dd::supportgiftscreen
