#include "menus/viewrows.h"

#include <algorithm>
#include <memory>

#include "core/displayoverrides.h"
#include "core/globals.h"
#include "core/listkit.h"
#include "core/utilities.h"

namespace dd::viewrows {
namespace {

constexpr double kPictureX = listkit::viewRowPictureX(kPictureSize);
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
    const Globals& g = rt.globals();
    pf::Group* group = display::newGroup(rt, &view_->content());
    group->name = def.name;
    group->y = def.yPosition;
    Row& row = rows_.emplace_back(rt, group);

    listkit::newRowTab(rt, group, {.red = def.locked});

    pf::Image* picture = display::newImageRect(rt, group, def.locked ? std::string("GameButtonsRound_locked.png") : def.imgName,
                                               kPictureSize, kPictureSize);
    picture->name = "rowPicture";
    picture->x = kPictureX;
    row.picture_ = picture->id();
    row.setImgDim(def.locked || def.dimImage);

    row.subtitle_ =
        listkit::newTitleLines(rt, group, {.title = def.mainTitle, .subtitle = def.secondaryTitle, .left = kTextX})
            .subtitle->id();

    if (def.isNew && g.showNewBadges) {
        showPop(rt, listkit::newBadge(rt, group, kPictureX, kPictureSize), {.time = kBadgePopMs});
    }

    const auto [button, label] = listkit::newWordButton(
        rt, group, {.x = listkit::kViewButtonX, .y = listkit::kViewButtonY, .labelName = def.name + "View"});
    row.view_ = label->id();
    if (def.locked) {
        button->setFillColor(display::whiteWordsTintGreyed(kGreyedView.r));
        label->setFillColor(kGreyedView);
    }
    screen_->onTap(label, [&row, act = std::move(def.buttonFunction)] {
        if (act) act(row);
    });

    bottom_ = std::max(bottom_, def.yPosition + listkit::kRowTabH / 2);
    return row;
}

void List::finish() { listkit::endAfter(view_, bottom_, listkit::kListBottomPadding); }

}  // namespace dd::viewrows
