/*
 * Builds a scrolling column of picture rows, each ending in a VIEW button, inside a full screen. A
 * caller creates the list, passes one definition per row with its own y position, and calls finish
 * last, because the end of the content is worked out from the lowest row added so far. The setters
 * on a row look its parts up again at each call and do nothing once the part is gone.
 */
#include "menus/viewrows.h"

#include <algorithm>
#include <memory>

#include "core/displayoverrides.h"
#include "core/globals.h"
#include "core/listkit.h"
#include "core/utilities.h"

namespace dd::viewrows {
namespace {

constexpr double kTextX = listkit::viewRowTextLeft(kPictureSize);
constexpr double kTextRight = listkit::kViewRowTextRight;
constexpr double kBadgePopMs = 400;

const pf::Color kDimmed = pf::Color::rgb255(90, 90, 90);
const pf::Color kGreyedView = pf::Color::rgb255(150, 150, 150);
const pf::Color kFullColour{1, 1, 1, 1};

}  // namespace

pf::Group* Row::group() const { return dynamic_cast<pf::Group*>(rt_->engine().findById(group_)); }
pf::Text* Row::subtitle() const { return dynamic_cast<pf::Text*>(rt_->engine().findById(subtitle_)); }
pf::Image* Row::picture() const { return dynamic_cast<pf::Image*>(rt_->engine().findById(picture_)); }
pf::Text* Row::viewText() const { return dynamic_cast<pf::Text*>(rt_->engine().findById(view_)); }

void Row::setText(const std::string& text) {
    if (pf::Text* t = subtitle()) {
        t->setText(text);
        display::shrinkToFit(t, kTextRight - kTextX);
    }
}

void Row::setImgDim(bool dim) {
    if (pf::Image* p = picture()) p->setFillColor(dim ? kDimmed : kFullColour);
}

List::List(Runtime& rt, screens::FullScreen& screen, const std::string& name)
    // The list ends above the back button so no row runs under it.
    : rt_(&rt), screen_(&screen), view_(listkit::newScreenList(rt, screen.group(), name, /*aboveBackButton=*/true)) {
    listkit::coverField(rt, screen.group());
}

List& List::create(Runtime& rt, screens::FullScreen& screen, const std::string& name) {
    return screen.group()->attach(std::make_unique<List>(rt, screen, name));
}

Row& List::addRow(RowDef def) {
    Runtime& rt = *rt_;
    const listkit::ViewRow parts = listkit::newViewRow(
        rt, &view_->content(),
        {.name = def.name,
         .y = def.yPosition,
         .red = def.locked,
         .picture = def.locked ? std::string("GameButtonsRound_locked.png") : def.imgName,
         .pictureSize = kPictureSize,
         .title = def.mainTitle,
         .subtitle = def.secondaryTitle,
         .newBadge = def.isNew && rt.globals().showNewBadges,
         .button = {.x = listkit::kViewButtonX, .y = listkit::kViewButtonY, .labelName = def.name + "View"}});
    Row& row = rows_.emplace_back(rt, parts.group);
    row.picture_ = parts.picture->id();
    row.subtitle_ = parts.lines.subtitle->id();
    row.view_ = parts.button.label->id();
    // A locked row dims its lock picture too, whatever dimImage says.
    row.setImgDim(def.locked || def.dimImage);
    if (parts.badge) showPop(rt, parts.badge, {.time = kBadgePopMs});

    pf::Image* button = parts.button.button;
    pf::Text* label = parts.button.label;
    if (def.locked) {
        button->setFillColor(display::whiteWordsTintGreyed(kGreyedView.r));
        label->setFillColor(kGreyedView);
    }
    // The handler keeps a reference to the row, valid because appending to a deque moves no
    // existing element; a vector could leave it dangling. Locked rows get the handler as well, and
    // an empty buttonFunction makes the tap do nothing.
    screen_->onTap(label, [&row, act = std::move(def.buttonFunction)] {
        if (act) act(row);
    });

    // yPosition is the tab's centre. With tabs 68 high, rows at 100 and 183 give 134, then 217;
    // taking the maximum lets rows be added in any order.
    bottom_ = std::max(bottom_, def.yPosition + listkit::kRowTabH / 2);
    return row;
}

void List::finish() { listkit::endAfter(view_, bottom_, listkit::kListBottomPadding); }

}  // namespace dd::viewrows
