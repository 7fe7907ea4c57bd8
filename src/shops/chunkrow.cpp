/*
 * Lays out one shop row and keeps its texts, bar, price and buy button in step with what the
 * owning list sets. The constructor builds the parts once, back to front, and the setters then
 * change them in place. A new price goes through setCost(), then redrawPrice() to write and fit
 * it, and colourPrice() to compare it with a balance. The finished flag overrides the rest: while
 * it is set, the button and price stay hidden whatever showBuying() is asked.
 */
#include "shops/chunkrow.h"

#include <memory>

#include "core/displayoverrides.h"
#include "core/globals.h"
#include "core/numberformat.h"
#include "core/spritemanager.h"
#include "platform/engine.h"

namespace dd::shops {
namespace {

// Where the texts begin: right of the picture.
constexpr double kTextLeft = -kRowWidth / 2 + kPictureSize + 8;
// With a 290 wide row and a 56 wide picture this is -114, so the picture spans -142 to -86 and the
// texts start 5 units further right, at -81.
constexpr double kPictureX = -kRowWidth / 2 + kPictureSize / 2 + 3;
constexpr double kInfoWrap = 135;
constexpr double kBarWidth = 80, kBarHeight = 5;
constexpr double kBarY = 22;
constexpr double kFinishedSize = 30;
constexpr double kPricePadding = 5;

pf::Text* leftText(Runtime& rt, pf::Group* parent, const std::string& text, double y, double size, pf::Color colour,
                   double wrap = 0) {
    pf::Text* t = display::newText(rt, parent,
                                   display::TextOptions{.text = text, .x = kTextLeft, .y = y, .width = wrap,
                                                        .font = rt.globals().FONT, .fontSize = size,
                                                        .align = pf::TextAlign::Left, .color = colour});
    // Anchored at its left edge, so x is where the text starts and a longer text grows to the
    // right only.
    t->anchorX = 0;
    return t;
}

}  // namespace

pf::Color rowColour() { return pf::Color::rgb255(226, 188, 156); }

pf::Color cantAffordColour(Runtime& rt) {
    // The global holds just the strength of the red channel; green and blue stay 0.
    const float red = static_cast<float>(rt.globals().cantAffordRedText);
    return pf::Color{red, 0, 0, 1};
}

ChunkRow::ChunkRow(Runtime& rt, pf::Group* group, ChunkRowDef def) : rt_(&rt), group_(group), def_(std::move(def)) {
    const Globals& gl = rt.globals();
    pf::Engine& e = rt.engine();

    background_ = e.newRoundedRect(group_, 0, 0, kRowWidth, kRowHeight, 10);
    background_->name = "rowBackground";
    background_->setFillColor(rowColour());

    // The picture, alone or on its round frame.
    const bool framed = def_.framedPictureSize > 0;
    // A framed picture takes the size from the definition, while its frame keeps the full 56; both
    // are centred on kPictureX.
    const double size = framed ? def_.framedPictureSize : kPictureSize;
    if (framed) {
        frame_ = display::newImageRect(rt, group_, kPictureFrame, kPictureSize, kPictureSize);
        frame_->name = "pictureFrame";
        frame_->x = kPictureX;
    }
    // A sheet wins over a file when both are given. The test is for a sheet being present, so
    // sheet number 0 counts.
    picture_ = def_.sheet ? spritemanager::newFrameImage(rt, group_, def_.sheet, def_.frame, size, size)
                          : display::newImageRect(rt, group_, def_.file, size, size);
    picture_->name = "rowPicture";
    picture_->x = kPictureX;

    // The buy button, with the price on it.
    const double buttonW = def_.buttonWidth > 0 ? def_.buttonWidth : gl.btnChunkWidth;
    const double buttonX = gl.btnChunkXOffset - def_.buttonShiftLeft;
    buttonW_ = buttonW;
    buttonX_ = buttonX;
    button_ = helper::makeBasicButton(rt, group_, "GenericButton", buttonW, gl.btnChunkHeight, def_.onButton);
    button_->name = "buyButton";
    button_->x = buttonX;
    // Made after the button so that it is drawn on top of it. It reads "0" until redrawPrice()
    // runs.
    price_ = &helper::makeCurrencyTextSmall(rt, group_, def_.currencyIcon, "", "0");
    price_->group()->name = "priceLabel";
    price_->group()->x = buttonX;

    // The bar and its label under the info text.
    bar_ = &progressbar::create(rt,
                                progressbar::ProgressBarDef{.barW = kBarWidth, .barH = kBarHeight,
                                                            .backGradient = {pf::Color::rgb255(120, 120, 120),
                                                                             pf::Color::rgb255(150, 150, 150)},
                                                            .cornerRadius = 1,
                                                            .colorR = 36, .colorG = 156, .colorB = 198},
                                group_);
    bar_->group()->name = "progressBar";
    // The bar is placed by its centre, half its width right of the text edge: -81 + 40 = -41. Its
    // label then starts 5 units past the bar's end, at 4.
    bar_->group()->x = kTextLeft + kBarWidth / 2;
    bar_->group()->y = kBarY;
    barLabel_ = leftText(rt, group_, "", kBarY, 12, gl.secText);
    barLabel_->x = kTextLeft + kBarWidth + 5;
    barLabel_->name = "barLabel";

    // Title and info text.
    titleWidth_ = buttonX - buttonW / 2 - 4 - kTextLeft;
    title_ = leftText(rt, group_, def_.displayName, -18, gl.chunkTitleSize, gl.secText);
    title_->name = "rowTitle";
    display::shrinkToFit(title_, titleWidth_);
    info_ = leftText(rt, group_, "", -8, 10, pf::Color{1, 1, 1, 1}, kInfoWrap);
    // Anchored at the top, so wrapped lines grow downward from y = -8 instead of spreading up into
    // the title.
    info_->anchorY = 0;
    info_->name = "rowInfo";

    // finishedMark_ stays null on rows that cannot finish, so its users must check it.
    if (def_.canFinish) {
        finishedMark_ = display::newImageRect(rt, group_, kFinishedMark, kFinishedSize, kFinishedSize);
        finishedMark_->name = "finishedMark";
        finishedMark_->x = buttonX;
        finishedMark_->isVisible = false;
    }
}

void ChunkRow::setTitle(const std::string& text) {
    if (title_->text() == text) return;
    title_->setText(text);
    // Back to full size before fitting; otherwise a short title set after a long one would keep
    // the long one's reduced size.
    title_->setFontSize(rt_->globals().chunkTitleSize);
    display::shrinkToFit(title_, titleWidth_);
}

void ChunkRow::setInfo(const std::string& text) {
    // An unchanged text is left alone, so a list can call this repeatedly without setting it
    // again.
    if (info_->text() != text) info_->setText(text);
}

void ChunkRow::setProgress(double percent, const std::string& label) {
    bar_->setProgress(percent);
    if (barLabel_->text() != label) barLabel_->setText(label);
}

void ChunkRow::redrawPrice() {
    price_->setText("", helper::formatNumber(cost_, "Short"));
    // A long price ("220.85 c") is set smaller to stay on its button, about the same centre.
    pf::Group* g = price_->group();
    // Undoes an earlier shrink first, because a price that fits returns below without touching
    // scale or position.
    g->xScale = g->yScale = 1;
    g->x = buttonX_;
    const pf::Bounds b = g->childrenBounds();
    const double room = buttonW_ - 2 * kPricePadding;
    if (b.width() <= room) return;
    const double scale = room / b.width();
    const double centre = (b.xMin + b.xMax) / 2;
    g->xScale = g->yScale = scale;
    // Scaling works about the group's origin, so the shift keeps the content's centre in place.
    // With children from -40 to 60 and room for 60, the scale is 0.6 and the centre 10: the group
    // moves by 4, and 4 + 0.6 * 10 is 10 again.
    g->x = buttonX_ + centre * (1 - scale);
}

void ChunkRow::setFinished(bool finished) {
    finished_ = finished;
    if (finishedMark_) finishedMark_->isVisible = finished;
    // Setting false only takes the mark away; the button and price return when showBuying(true) is
    // called after it.
    if (finished) showBuying(false);
}

void ChunkRow::showBuying(bool shown) {
    // The finished state wins over the request, so a list may ask to show buying on each row
    // without testing for it.
    const bool visible = shown && !finished_;
    button_->isVisible = visible;
    price_->group()->isVisible = visible;
}

void ChunkRow::colourPrice(double balance) {
    if (finished_) {
        showBuying(false);
        return;
    }
    // Uses the price last given to setCost(), so that must be current. At a cost of 100, a balance
    // of 99 gives red and 100 gives the normal colour.
    const pf::Color c = balance < cost_ ? cantAffordColour(*rt_) : rt_->globals().secText;
    price_->setTextColor(c.r, c.g, c.b);
}

ChunkRow& makeChunkRow(Runtime& rt, pf::Group* parent, double x, double y, ChunkRowDef def) {
    pf::Group* g = display::newGroup(rt, parent);
    g->name = "chunkRow";
    g->x = x;
    g->y = y;
    // The group owns the row, so the reference must not be used once the group is gone.
    return g->attach(std::make_unique<ChunkRow>(rt, g, std::move(def)));
}

}  // namespace dd::shops
