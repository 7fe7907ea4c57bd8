#include "menus/viewrows.h"

#include <algorithm>
#include <memory>

#include "core/displayoverrides.h"
#include "core/globals.h"
#include "core/utilities.h"
#include "online/screenlist.h"

namespace dd::viewrows {
namespace {

constexpr double kMiddle = online::kListWidth / 2;
constexpr double kTabW = 310, kTabH = 68;
constexpr double kPictureX = kMiddle - kTabW / 2 + 6 + kPictureSize / 2;
constexpr double kTextX = kPictureX + kPictureSize / 2 + 8;
constexpr double kTextRight = kMiddle + kTabW / 2 - 8;
constexpr double kTitleY = -20, kSubtitleY = -5.5;
constexpr double kViewW = 90, kViewH = 35, kViewY = 19;
constexpr double kViewX = kMiddle + kTabW / 2 - 8 - kViewW / 2;
constexpr double kBadgeW = 37, kBadgeH = 17;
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

namespace {

// The list stands under the top bar, 420 points high plus whatever a taller screen adds, and
// ends above the back button so no row runs under it.
pf::ScrollView* newList(Runtime& rt, pf::Group* parent, const std::string& name) {
    const Globals& g = rt.globals();
    const double top = g.contentTopOfScreenOffset + g.scrollViewTopOfScreenOffset;
    const double extra = std::max(0.0, (g.maxVisibleY - g.minVisibleY) - 480);
    const double aboveBack = g.maxVisibleY - g.menuCloseButtonOffset - g.menuCloseButtonSize / 2 - 4;
    return pf::ScrollView::create(rt.engine(), parent,
                                  pf::ScrollViewDef{.left = g.WIDTH / 2 - online::kListWidth / 2,
                                                    .top = top,
                                                    .width = online::kListWidth,
                                                    .height = std::min(online::kListHeight + extra, aboveBack - top),
                                                    .vertical = true,
                                                    .horizontal = false,
                                                    .hideBackground = true,
                                                    .name = name});
}

}  // namespace

List::List(Runtime& rt, screens::FullScreen& screen, const std::string& name)
    : rt_(&rt), screen_(&screen), view_(newList(rt, screen.group(), name)) {
    online::coverField(rt, screen.group());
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

    pf::Image* tab =
        display::newImageRect(rt, group, def.locked ? "Upgrade_itemtab3.png" : "Upgrade_itemtab1.png", kTabW, kTabH);
    tab->name = "rowBackground";
    tab->x = kMiddle;

    pf::Image* picture = display::newImageRect(rt, group, def.locked ? std::string("GameButtonsRound_locked.png") : def.imgName,
                                               kPictureSize, kPictureSize);
    picture->name = "rowPicture";
    picture->x = kPictureX;
    row.picture_ = picture->id();
    row.setImgDim(def.locked || def.dimImage);

    online::newRowLine(rt, group, {.text = def.mainTitle, .left = kTextX, .right = kTextRight, .y = kTitleY,
                                   .fontSize = g.chunkTitleSize, .color = g.priText, .name = "rowTitle"});
    pf::Text* subtitle =
        online::newRowLine(rt, group, {.text = def.secondaryTitle, .left = kTextX, .right = kTextRight, .y = kSubtitleY,
                                       .fontSize = g.chunkCostSize, .color = g.secText, .name = "rowSubtitle"});
    row.subtitle_ = subtitle->id();

    if (def.isNew && g.showNewBadges) {
        pf::Image* badge = display::newImageRect(rt, group, "Badge_new.png", kBadgeW, kBadgeH);
        badge->name = "newBadge";
        badge->x = kPictureX - kPictureSize / 2 + kBadgeW / 2 - 4;
        badge->y = -kPictureSize / 2 + kBadgeH / 2 - 2;
        showPop(rt, badge, {.time = kBadgePopMs});
    }

    pf::Image* button = display::newImageRect(rt, group, "GenericButton.png", kViewW, kViewH);
    display::forWhiteWords(button);
    button->name = "viewButton";
    button->x = kViewX;
    button->y = kViewY;
    pf::Text* label = display::newText(rt, group,
                                       display::TextOptions{.text = kViewText, .x = kViewX, .y = kViewY, .font = g.FONT,
                                                            .fontSize = 17, .align = pf::TextAlign::Center});
    label->name = def.name + "View";
    row.view_ = label->id();
    if (def.locked) {
        button->setFillColor(display::whiteWordsTintGreyed(kGreyedView.r));
        label->setFillColor(kGreyedView);
    }
    screen_->onTap(label, [&row, act = std::move(def.buttonFunction)] {
        if (act) act(row);
    });

    bottom_ = std::max(bottom_, def.yPosition + kTabH / 2);
    return row;
}

void List::finish() { view_->setScrollHeight(bottom_ + online::kListBottomPadding); }

}  // namespace dd::viewrows
