// The pieces every row of the tiered structure lists is made of: the tap-or-drag rule of a
// control inside a scrolling list, the light and dark row backgrounds, the framed structure
// picture with its owned banner (and its locked, gold and platinum looks), buttons with a label
// and an optional second line, and a price beside its currency icon, written as a short
// mantissa over its suffix.
//
// Pieces are built into a parent group at (0, 0) and placed by the row. Rows lay themselves out
// from their top-left corner; the pieces are centred on their own origin. They stand with the
// scene, whose Rainbow oven panel is made of them too.
#pragma once

#include <functional>
#include <string>

#include "catalogue/buildinglist.h"
#include "core/listkit.h"
#include "core/runtime.h"
#include "platform/display.h"
#include "platform/events.h"

namespace dd::tieredrows {

// ---- the tap-or-drag rule ----------------------------------------------------------------------
// A control takes the touch on touch-down. Once the finger has moved more than 10 points from
// there, along x or y, the control lets it go (a list the control stands in scrolls by itself);
// on release it acts only when the finger is less than 10 points, in a straight line, from
// where it went down, and only while `takesInput` answers true (no answer: always).
inline constexpr double kTapSlop = 10;
void onTapOrDrag(pf::DisplayObject* control, std::function<bool()> takesInput, std::function<void()> act);
// The same for a control that takes the touch-down only while `takesTouch` answers true; a touch
// it does not take is the list's alone (the expand control of a structure row, while its list is
// locked or still sliding in).
void onTapOrDrag(pf::DisplayObject* control, std::function<bool()> takesTouch, std::function<bool()> takesInput,
                 std::function<void()> act);

// The centre of an object on the screen.
[[nodiscard]] pf::Point centreOf(const pf::DisplayObject* o);

// What a locked row says across itself.
inline constexpr const char* kLockedRowTitle = "Buy the previous Structure first!";

// ---- backgrounds -------------------------------------------------------------------------------
inline constexpr const char* kLightBackground = listkit::kRowTab;
inline constexpr const char* kDarkBackground = listkit::kRowTabShort;
// A row background of w x h whose top-left corner is at (0, 0) of `parent`.
pf::Image* newRowBackground(Runtime& rt, pf::Group* parent, double w, double h);
void setDark(pf::Image* background, bool dark);
[[nodiscard]] bool isDark(const pf::Image* background);

// ---- the framed picture --------------------------------------------------------------------------
// A structure's gold look: none, its gold version bought, or every gold version of its tier.
enum class GoldLook { None, Gold, Platinum };

struct FramedPictureDef {
    double frameSize = 58;
    double pictureW = 45, pictureH = 45;  // the structure's picture inside the frame
    double bannerW = 52, bannerH = 15;    // the owned banner under the frame
};

// The circular frame "GameUpgrades_blanklarge.png" around the structure's picture (a frame of
// the structure sheet), with a small black banner under it holding the count owned.
class FramedPicture : public pf::Attachment {
public:
    FramedPicture(Runtime& rt, pf::Group* group, const buildingList::StructureRecord& record,
                  const FramedPictureDef& def);
    pf::Group* group() const { return group_; }
    pf::Image* frame() const { return frame_; }
    pf::Image* picture() const { return picture_; }
    pf::Text* owned() const { return owned_; }
    double pictureW() const { return def_.pictureW; }
    double pictureH() const { return def_.pictureH; }

    void setOwned(const std::string& text);
    // Locked: the picture filled black and the frame dark grey (0.2); unlocked: both in their
    // own colours again (a gold look is applied afterwards).
    void setLocked(bool locked);
    // Gold: the picture in a monotone gold tint and the frame gold; platinum: the picture in a
    // pale blue monotone tint and the frame in a blue monotone tint. None changes nothing.
    void applyGoldLook(GoldLook look);

private:
    Runtime* rt_;
    pf::Group* group_;
    FramedPictureDef def_;
    pf::Image* frame_ = nullptr;
    pf::Image* picture_ = nullptr;
    pf::Image* banner_ = nullptr;
    pf::Text* owned_ = nullptr;
};

FramedPicture& makeFramedPicture(Runtime& rt, pf::Group* parent, const buildingList::StructureRecord& record,
                                 const FramedPictureDef& def = {});

// The look a structure's gold version gives it: platinum once `allGold`, gold while its own
// gold version is bought.
[[nodiscard]] GoldLook goldLookOf(Runtime& rt, const buildingList::StructureRecord& record, bool allGold);

// ---- buttons ---------------------------------------------------------------------------------------
struct ButtonDef {
    std::string picture = "GenericButton.png";
    double width = 60, height = 34;
    std::string label;
    double labelSize = 15;
    double subLabelSize = 0;  // > 0: a second, smaller line under the label
};

// A picture with a white label (and a second line under it), the whole group taking the touches.
class Button : public pf::Attachment {
public:
    Button(Runtime& rt, pf::Group* group, const ButtonDef& def);
    pf::Group* group() const { return group_; }
    pf::Image* picture() const { return picture_; }
    pf::Text* label() const { return label_; }
    pf::Text* subLabel() const { return subLabel_; }
    void setSubLabel(const std::string& text);

private:
    pf::Group* group_;
    double maxWidth_;
    pf::Image* picture_ = nullptr;
    pf::Text* label_ = nullptr;
    pf::Text* subLabel_ = nullptr;
};

Button& makeButton(Runtime& rt, pf::Group* parent, const ButtonDef& def);

// The wide BUY of the gold and bakery lists: "       BUY       " (17 pt, white; the spaces
// widen what takes the touch) over a 90 x 35 "GenericButton.png", in a group named `name`.
struct WideBuy {
    pf::Group* group;
    pf::Text* label;
};
inline constexpr const char* kWideBuyLabel = "       BUY       ";
WideBuy makeWideBuy(Runtime& rt, pf::Group* parent, const std::string& name);

// ---- prices ------------------------------------------------------------------------------------------
struct PriceDef {
    std::string iconKind = "normal";  // "normal" (cookies), "rainbow", "dark"
    double iconSize = 16;
    double mantissaSize = 13, suffixSize = 10;
    double maxWidth = 38;  // the mantissa shrinks to fit
};

// A currency icon with the price left-aligned beside it: the mantissa over its suffix as
// formatNumberChunk gives them in the short style (numbers below seven digits have no suffix and
// sit on the icon's line), or a plain word such as "Bought".
class ChunkPrice : public pf::Attachment {
public:
    ChunkPrice(Runtime& rt, pf::Group* group, const PriceDef& def);
    pf::Group* group() const { return group_; }
    pf::Image* icon() const { return icon_; }
    pf::Text* mantissa() const { return mantissa_; }
    pf::Text* suffix() const { return suffix_; }

    void setPrice(double price);
    void setWord(const std::string& word);
    void setColor(pf::Color c);

private:
    void place(bool twoLines);
    PriceDef def_;
    pf::Group* group_;
    pf::Image* icon_ = nullptr;
    pf::Text* mantissa_ = nullptr;
    pf::Text* suffix_ = nullptr;
};

ChunkPrice& makeChunkPrice(Runtime& rt, pf::Group* parent, const PriceDef& def = {});

}  // namespace dd::tieredrows
