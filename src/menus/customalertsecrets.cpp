/*
 * Draws a panel of four secret cards in a two-by-two grid. create makes the box and a dark inner
 * panel, then has buildCard add each card on top, and shows the panel once it is complete. Whether
 * a secret is found is read from the settings while its card is built, so an open panel does not
 * follow later changes.
 */
#include "menus/customalertsecrets.h"

#include <string>

#include "core/displayoverrides.h"
#include "core/globals.h"
#include "core/helper.h"
#include "core/settings.h"
#include "menus/menustyle.h"
#include "platform/engine.h"

namespace dd::customalertsecrets {
namespace {

constexpr double kWidth = 280, kHeight = 300, kCardWidth = 119, kCardHeight = 50;

// n counts from 1: card 3 uses kCards[2] and the setting "SecretFound3". A setting that is missing
// or 0 counts as not found, and then both texts are grey and the card gets its plate.
void buildCard(Runtime& rt, pf::Group* parent, int n, double x, double y) {
    const Globals& g = rt.globals();
    const Card& card = kCards[n - 1];
    const bool found = settings::loadNumber(rt, "SecretFound" + std::to_string(n), 0) != 0;
    pf::Group* group = display::newGroup(rt, parent);
    group->name = "secretCard" + std::to_string(n);
    group->x = x;
    group->y = y;
    pf::Shape* back = rt.engine().newRoundedRect(group, 0, 0, kCardWidth, kCardHeight, 8);
    back->name = "cardBack";
    back->setFillColor(found ? pf::Color::rgb255(249, 232, 216) : pf::Color{0.9f, 0.9f, 0.9f, 1});
    if (!found) {
        // The grey words of a secret not found read on a dark plate inside the grey card.
        pf::Shape* plate = rt.engine().newRoundedRect(group, 0, 0, kCardWidth - 6, kCardHeight - 6, 6);
        plate->name = "cardPlate";
        plate->setFillColor(pf::Color::rgb255(24, 22, 20));
    }
    pf::Text* title = display::newText(rt, group, display::TextOptions{.text = card.title, .y = -kCardHeight / 4,
                                                                        .font = g.FONT, .fontSize = 14,
                                                                        .align = pf::TextAlign::Center,
                                                                        .color = found ? g.priText : pf::Color{0.5f, 0.5f, 0.5f, 1}});
    title->name = "cardTitle";
    // The title stays on one line and is made smaller if it is wider than 113, while the hint
    // below wraps at that same width.
    display::shrinkToFit(title, kCardWidth - 6);
    pf::Text* hint = display::newText(rt, group, display::TextOptions{.text = card.hint, .y = kCardHeight / 4 - 1,
                                                                       .width = kCardWidth - 6, .font = g.FONT,
                                                                       .fontSize = 10, .align = pf::TextAlign::Center,
                                                                       .color = found ? g.secText : pf::Color{0.6f, 0.6f, 0.6f, 1}});
    hint->name = "cardHint";
}

}  // namespace

screens::MenuPanel& create(Runtime& rt, screens::HalfSlider* parent) {
    auto& panel = screens::MenuPanel::create(rt, {.parent = parent});
    pf::Group* group = panel.group();
    group->name = "customalertsecrets";
    const double top = menustyle::makeBox(rt, group, kWidth, kHeight, "Secrets").belowTitle + 3;
    const double bottom = kHeight / 2 - 10;
    // The inner panel fills the space from just under the title to 140, ten above the box's lower
    // edge, so its centre is the mean of the two.
    pf::Shape* inner = menustyle::makeInnerPanel(rt, group, 0, (top + bottom) / 2, kWidth - 20, bottom - top);
    // Darker than the cards, so a found card stands out from its panel as a greyed one does.
    inner->setFillColor(menustyle::kDarkInner);
    for (int n = 1; n <= 4; ++n) {
        // Odd numbers go left and even ones right; 1 and 2 form the upper row. Card 3 is therefore
        // at x -64, 29.5 below the panel's centre. Centres 128 and 59 apart leave a gap of 9
        // between cards both ways.
        const double x = (n % 2 == 1 ? -1 : 1) * 64.0, y = inner->y + (n <= 2 ? -29.5 : 29.5);
        buildCard(rt, group, n, x, y);
    }
    menustyle::answerBackButton(panel, [&rt] { helper::buttonHaptics(rt); });
    panel.show();
    return panel;
}

}  // namespace dd::customalertsecrets
