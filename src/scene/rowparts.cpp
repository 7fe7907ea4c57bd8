/*
 * Builds the parts a tiered row is put together from, and decides whether a touch on a control was
 * a tap or a drag. The framed picture, the button and the price each get a display group of their
 * own from a make function, which attaches the object to that group, so the reference handed back
 * is good only while the group lives. Later calls such as setOwned, setLocked, setSubLabel or
 * setPrice change the children already built instead of making new ones. The touch rule hangs on
 * its control in the same way, and a listener feeds it each phase of a touch.
 */
#include "scene/rowparts.h"

#include <cmath>
#include <memory>

#include "core/displayoverrides.h"
#include "core/globals.h"
#include "core/helper.h"
#include "core/numberformat.h"
#include "core/spritemanager.h"
#include "platform/engine.h"

namespace dd::tieredrows {

// ---- the tap-or-drag rule ----------------------------------------------------------------------

namespace {

// One press from touch-down to release, kept as state on the control itself. The two questions are
// asked at different times: takesTouch_ at touch-down, where a no leaves the touch to others, and
// takesInput_ at release, where a no merely drops the action.
class TapOrDrag : public pf::Attachment {
public:
    TapOrDrag(pf::DisplayObject* control, std::function<bool()> takesTouch, std::function<bool()> takesInput,
              std::function<void()> act)
        : control_(control),
          takesTouch_(std::move(takesTouch)),
          takesInput_(std::move(takesInput)),
          act_(std::move(act)) {}

    bool onTouch(const pf::TouchEvent& e) {
        switch (e.phase) {
            case pf::Phase::Began:
                if (takesTouch_ && !takesTouch_()) {
                    // Clears a press that may be left over, so the later phases of this refused
                    // touch cannot act.
                    pressed_ = false;
                    return false;
                }
                pressed_ = true;
                dragged_ = false;
                startX_ = e.x;
                startY_ = e.y;
                // With the focus, the control goes on getting this touch even when the finger
                // slides off it, so the release is seen.
                control_->engine().setFocus(control_, e.id);
                return true;
            case pf::Phase::Moved:
                // Each axis is measured alone here. A move of 8 across and 8 down stays within the
                // slop of 10 and keeps the focus, yet its straight distance of about 11.3 makes
                // the release fail the stricter test under Ended.
                if (pressed_ && (std::fabs(e.x - startX_) > kTapSlop || std::fabs(e.y - startY_) > kTapSlop)) {
                    // Stays set until the next touch-down, so a finger that wanders off and comes
                    // back to its start still does not act.
                    dragged_ = true;
                    if (control_->engine().focus(e.id) == control_) control_->engine().setFocus(nullptr, e.id);
                }
                return true;
            case pf::Phase::Ended: {
                // takesInput_ comes last and is asked only when the touch counts as a tap; an
                // empty one lets the tap through.
                const bool act = pressed_ && !dragged_ && std::hypot(e.x - startX_, e.y - startY_) < kTapSlop &&
                                 (!takesInput_ || takesInput_());
                // The press and the focus are settled before the action runs, as no member may be
                // touched once the action has removed the control.
                pressed_ = false;
                if (control_->engine().focus(e.id) == control_) control_->engine().setFocus(nullptr, e.id);
                if (act) {
                    // The action may remove the control with its row: it runs last, on a copy.
                    auto fn = act_;
                    fn();
                }
                return true;
            }
            case pf::Phase::Cancelled:
                pressed_ = false;
                return true;
        }
        return true;
    }

private:
    // Not owned: this object is attached to that control and goes with it.
    pf::DisplayObject* control_;
    std::function<bool()> takesTouch_;
    std::function<bool()> takesInput_;
    std::function<void()> act_;
    bool pressed_ = false, dragged_ = false;
    double startX_ = 0, startY_ = 0;
};

// Every text in these pieces is made here, so they share one font and centred alignment; callers
// that need left alignment change anchorX afterwards.
pf::Text* newLabel(Runtime& rt, pf::Group* parent, const std::string& text, double x, double y, double size,
                pf::Color colour) {
    return display::newText(rt, parent,
                            display::TextOptions{.text = text, .x = x, .y = y, .font = rt.globals().FONT,
                                                 .fontSize = size, .align = pf::TextAlign::Center, .color = colour});
}

const pf::Color kWhite{1, 1, 1, 1};

}  // namespace

// Taken from the bounds, not from x and y, so it holds whatever the anchor is: a row background is
// anchored at its corner, a button at its middle.
pf::Point centreOf(const pf::DisplayObject* o) {
    const pf::Bounds b = o->contentBounds();
    return {(b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2};
}

// The null takesTouch becomes an empty function, which the rule reads as taking every touch-down.
void onTapOrDrag(pf::DisplayObject* control, std::function<bool()> takesInput, std::function<void()> act) {
    onTapOrDrag(control, nullptr, std::move(takesInput), std::move(act));
}

void onTapOrDrag(pf::DisplayObject* control, std::function<bool()> takesTouch, std::function<bool()> takesInput,
                 std::function<void()> act) {
    auto& rule = control->attach(
        std::make_unique<TapOrDrag>(control, std::move(takesTouch), std::move(takesInput), std::move(act)));
    // The listener holds the rule by reference; the control owns both, so the rule is there for as
    // long as touches reach it.
    control->addTouchListener([&rule](const pf::TouchEvent& e) { return rule.onTouch(e); });
}

// ---- backgrounds -------------------------------------------------------------------------------

pf::Image* newRowBackground(Runtime& rt, pf::Group* parent, double w, double h) {
    pf::Image* bg = display::newImageRect(rt, parent, kLightBackground, w, h);
    bg->anchorX = bg->anchorY = 0;
    bg->name = "rowBackground";
    return bg;
}

// The picture file is the only record of the state, which isDark reads back. Setting the look it
// already has leaves the image alone.
void setDark(pf::Image* background, bool dark) {
    const char* file = dark ? kDarkBackground : kLightBackground;
    if (background->file() != file) background->setFile(file);
}

bool isDark(const pf::Image* background) { return background->file() == kDarkBackground; }

// ---- the framed picture --------------------------------------------------------------------------

namespace {

const pf::Color kGoldPicture = pf::Color::rgb255(231, 193, 17);
const pf::Color kGoldFrame = pf::Color::rgb255(255, 220, 49);
const pf::Color kPlatinumPicture = pf::Color::rgb255(202, 217, 231);
const pf::Color kPlatinumFrame = pf::Color::rgb255(165, 201, 247);
const pf::Color kLockedFrame{0.2f, 0.2f, 0.2f, 1};
constexpr const char* kMonotone = "filter.monotone";

void monotone(pf::DisplayObject* o, pf::Color tint) {
    o->fillEffect = kMonotone;
    o->fillEffectIntensity = 1;
    o->setFillColor(tint);
}

}  // namespace

// Children are added from back to front: frame, picture, banner, count. With the default frame of
// 58 the banner's centre sits at 58 / 2 + 2 = 31, on the frame's lower edge. The record is read
// only here, for its image name, and is not kept.
FramedPicture::FramedPicture(Runtime& rt, pf::Group* group, const buildingList::StructureRecord& record,
                             const FramedPictureDef& def)
    : rt_(&rt), group_(group), def_(def) {
    const Globals& gl = rt.globals();
    frame_ = display::newImageRect(rt, group_, "GameUpgrades_blanklarge.png", def.frameSize, def.frameSize);
    frame_->name = "pictureFrame";
    picture_ = spritemanager::newFrameImage(rt, group_, spritemanager::getStructuresSheet(rt),
                                            spritemanager::getStructuresSheetImage(rt, record.imgName), def.pictureW,
                                            def.pictureH);
    picture_->name = "structurePicture";
    banner_ = display::newImageRect(rt, group_, "ButtonBlackBanner.png", def.bannerW, def.bannerH);
    banner_->y = def.frameSize / 2 + 2;
    banner_->name = "ownedBanner";
    owned_ = newLabel(rt, group_, "0", 0, banner_->y, 11, gl.bannerText);
    owned_->name = "ownedText";
}

void FramedPicture::setOwned(const std::string& text) {
    owned_->setText(text);
    // Back to full size first, or a count shrunk for a long text would stay small after a shorter
    // one.
    owned_->setFontSize(11);
    display::shrinkToFit(owned_, def_.bannerW - 6);
}

// Resets effect and colour on both images, which also takes off an earlier gold or platinum look.
// Call it before applyGoldLook, never after, or the look is lost.
void FramedPicture::setLocked(bool locked) {
    const std::string& effect = display::defaultFillEffect(*rt_);
    for (pf::DisplayObject* o : {static_cast<pf::DisplayObject*>(picture_), static_cast<pf::DisplayObject*>(frame_)}) {
        o->fillEffect = effect;
        o->fillEffectIntensity = 0.9;
    }
    picture_->setFillColor(locked ? pf::Color{0, 0, 0, 1} : kWhite);
    frame_->setFillColor(locked ? kLockedFrame : kWhite);
}

// Adds to what setLocked left and undoes nothing: None keeps an earlier look, and Gold sets only
// the frame's colour, not its effect. To change from one look to another, call setLocked first.
void FramedPicture::applyGoldLook(GoldLook look) {
    switch (look) {
        case GoldLook::None: return;
        case GoldLook::Gold:
            monotone(picture_, kGoldPicture);
            frame_->setFillColor(kGoldFrame);
            return;
        case GoldLook::Platinum:
            monotone(picture_, kPlatinumPicture);
            monotone(frame_, kPlatinumFrame);
            return;
    }
}

FramedPicture& makeFramedPicture(Runtime& rt, pf::Group* parent, const buildingList::StructureRecord& record,
                                 const FramedPictureDef& def) {
    pf::Group* g = display::newGroup(rt, parent);
    g->name = "framedPicture";
    return g->attach(std::make_unique<FramedPicture>(rt, g, record, def));
}

// The structure's own gold version is checked first, so one without it, or with it unbought, gets
// None even when allGold is true.
GoldLook goldLookOf(Runtime& rt, const buildingList::StructureRecord& record, bool allGold) {
    const buildingList::StructureRecord* gold = buildingList::findGold(rt, record.name);
    if (!gold || gold->bought != 1) return GoldLook::None;
    return allGold ? GoldLook::Platinum : GoldLook::Gold;
}

// ---- buttons ---------------------------------------------------------------------------------------

Button::Button(Runtime& rt, pf::Group* group, const ButtonDef& def) : group_(group), maxWidth_(def.width - 8) {
    picture_ = display::newImageRect(rt, group_, def.picture, def.width, def.height);
    if (def.picture == "GenericButton.png") display::forWhiteWords(picture_);
    picture_->name = "buttonPicture";
    // A second line pushes the label up by half its size plus 1. With a label of 15 and a second
    // line of 10, they stand at -6 and 8.5; a lone label stands at -1.
    const bool twoLines = def.subLabelSize > 0;
    label_ = newLabel(rt, group_, def.label, 0, twoLines ? -def.subLabelSize / 2 - 1 : -1, def.labelSize, kWhite);
    label_->name = "buttonLabel";
    display::shrinkToFit(label_, maxWidth_);
    if (twoLines) {
        subLabel_ = newLabel(rt, group_, "", 0, def.labelSize / 2 + 1, def.subLabelSize, kWhite);
        subLabel_->name = "buttonSubLabel";
    }
}

// Does nothing on a one-line button, whose second label was never made, or when the text is
// already shown.
void Button::setSubLabel(const std::string& text) {
    if (!subLabel_ || subLabel_->text() == text) return;
    subLabel_->setText(text);
    display::shrinkToFit(subLabel_, maxWidth_);
}

Button& makeButton(Runtime& rt, pf::Group* parent, const ButtonDef& def) {
    pf::Group* g = display::newGroup(rt, parent);
    g->name = "button";
    return g->attach(std::make_unique<Button>(rt, g, def));
}

// Nothing is attached here: the caller gets plain pointers to children the group owns, valid only
// as long as the group.
WideBuy makeWideBuy(Runtime& rt, pf::Group* parent, const std::string& name) {
    pf::Group* g = display::newGroup(rt, parent);
    g->name = name;
    pf::Image* button = display::newImageRect(rt, g, "GenericButton.png", 90, 35);
    display::forWhiteWords(button);
    button->name = "buyButton";
    pf::Text* label = newLabel(rt, g, kWideBuyLabel, 0, -1, 17, kWhite);
    label->name = "buyLabel";
    display::shrinkToFit(label, 88);
    return {g, label};
}

// ---- prices ------------------------------------------------------------------------------------------

ChunkPrice::ChunkPrice(Runtime& rt, pf::Group* group, const PriceDef& def) : def_(def), group_(group) {
    const Globals& gl = rt.globals();
    icon_ = display::newImageRect(rt, group_, helper::currencyIconFile(rt, def.iconKind), def.iconSize, def.iconSize);
    icon_->name = "priceIcon";
    mantissa_ = newLabel(rt, group_, "", 0, 0, def.mantissaSize, gl.secText);
    mantissa_->anchorX = 0;
    mantissa_->name = "priceMantissa";
    suffix_ = newLabel(rt, group_, "", 0, 0, def.suffixSize, gl.secText);
    suffix_->anchorX = 0;
    suffix_->name = "priceSuffix";
}

// With the default sizes the texts start at x = 16 / 2 + 2 = 10, just right of the icon centred on
// 0. On two lines the mantissa is at -10 / 2 - 0.5 = -5.5 and the suffix at 13 / 2 + 0.5 = 7; on
// one line the mantissa drops to 0, level with the icon.
void ChunkPrice::place(bool twoLines) {
    const double x = def_.iconSize / 2 + 2;
    mantissa_->x = suffix_->x = x;
    mantissa_->y = twoLines ? -def_.suffixSize / 2 - 0.5 : 0;
    suffix_->y = def_.mantissaSize / 2 + 0.5;
    suffix_->isVisible = twoLines;
}

void ChunkPrice::setPrice(double price) {
    auto [mantissa, suffix] = numberformat::formatNumberChunk(price, "Short");
    // Unchanged text is not laid out again. When it does change, the size goes back to the full
    // one before shrinking, so a short price after a long one is not left small.
    if (mantissa_->text() != mantissa) {
        mantissa_->setText(mantissa);
        mantissa_->setFontSize(def_.mantissaSize);
        display::shrinkToFit(mantissa_, def_.maxWidth);
    }
    if (suffix_->text() != suffix) suffix_->setText(suffix);
    // Runs even when the mantissa is the same, since the suffix may have come or gone, or a word
    // may have stood here before.
    place(!suffix.empty());
}

void ChunkPrice::setWord(const std::string& word) {
    if (mantissa_->text() != word) {
        mantissa_->setText(word);
        mantissa_->setFontSize(def_.mantissaSize);
        display::shrinkToFit(mantissa_, def_.maxWidth);
    }
    // Emptied as well as hidden, so the next setPrice compares against what is really there.
    suffix_->setText("");
    place(false);
}

void ChunkPrice::setColor(pf::Color c) {
    mantissa_->setFillColor(c);
    suffix_->setFillColor(c);
}

ChunkPrice& makeChunkPrice(Runtime& rt, pf::Group* parent, const PriceDef& def) {
    pf::Group* g = display::newGroup(rt, parent);
    g->name = "chunkPrice";
    return g->attach(std::make_unique<ChunkPrice>(rt, g, def));
}

}  // namespace dd::tieredrows
