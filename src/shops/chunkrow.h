// The row every shop list is made of (`chunkRow`): a 290 x 62 card with the record's picture on
// the left, its title and info text, a slim progress bar with its label, the buy button on the
// right with the price centred on it, and, for records that can be finished, the finished mark
// in the button's place.
//
// The row keeps what a purchase attempt reads: the record's key and name, the price last
// computed (or the finished state), and, on lists that lock rows, the lock flag. What the texts
// say and how the price is computed belong to each tab; the row only shows them.
//
// A row's group is centred on the card: (0, 0) is the middle of the row.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "core/helper.h"
#include "core/progressbar.h"
#include "core/runtime.h"
#include "platform/display.h"
#include "platform/events.h"

namespace dd::shops {

inline constexpr double kRowWidth = 290, kRowHeight = 62;
inline constexpr double kPictureSize = 56;
inline constexpr const char* kPictureFrame = "GameUpgrades_blanklarge.png";
inline constexpr const char* kFinishedMark = "FullUpgradeIcon.png";

// The row card's colour, shared with the bars that stand beside the lists.
[[nodiscard]] pf::Color rowColour();
// The price of what the player cannot afford.
[[nodiscard]] pf::Color cantAffordColour(Runtime& rt);

struct ChunkRowDef {
    std::string name;         // the record's key
    std::string displayName;  // its title
    // The record's picture: a frame of a packed sheet, or a file when no sheet is given.
    std::optional<int> sheet, frame;
    std::string file;
    // Shown on the frame picture at this size, or alone at 56 x 56 when 0.
    double framedPictureSize = 0;
    std::string currencyIcon = "normal";  // "normal" on COMMON tabs, "rainbow" on EPIC tabs
    // The buy button: its width (0: btnChunkWidth) and how far left of btnChunkXOffset it sits.
    double buttonWidth = 0, buttonShiftLeft = 0;
    bool canFinish = false;  // a levelled upgrade at its top, a bought dessert
    // Hears the buy button's touch phases.
    helper::ButtonHandler onButton;
};

class ChunkRow : public pf::Attachment {
public:
    ChunkRow(Runtime& rt, pf::Group* group, ChunkRowDef def);

    // ---- the parts -------------------------------------------------------------------------
    pf::Group* group() const { return group_; }  // mainGroup
    pf::Shape* background() const { return background_; }
    pf::Image* picture() const { return picture_; }  // img: what a purchase attempt reads
    pf::Image* pictureFrame() const { return frame_; }
    pf::Group* buyButton() const { return button_; }
    progressbar::ProgressBar& bar() const { return *bar_; }
    pf::Text* barLabel() const { return barLabel_; }
    pf::Text* title() const { return title_; }
    pf::Text* info() const { return info_; }
    helper::CurrencyText& price() const { return *price_; }
    pf::Image* finishedMark() const { return finishedMark_; }

    // ---- purchase data ---------------------------------------------------------------------
    const std::string& name() const { return def_.name; }
    const std::string& displayName() const { return def_.displayName; }
    double cost() const { return cost_; }
    void setCost(double cost) { cost_ = cost; }
    bool finished() const { return finished_; }
    // forceDarkBackground: true while the row is locked (only lists that lock rows set it).
    bool locked = false;

    // ---- drawing ---------------------------------------------------------------------------
    void setTitle(const std::string& text);
    void setInfo(const std::string& text);
    // The bar at `percent` of its length, with its label.
    void setProgress(double percent, const std::string& label);
    // A new price label: the stored price written in the "Short" style beside the currency icon,
    // set smaller when it is wider than its button.
    void redrawPrice();
    // Finished: the mark shows in the buy button's place, the button and the price hide.
    void setFinished(bool finished);
    // The buy button and the price shown or hidden together (a locked row hides both).
    void showBuying(bool shown);
    // The affordability colour from the stored price: red while `balance` is below it, secText
    // otherwise (an equal price is affordable). A finished row keeps its button hidden.
    void colourPrice(double balance);

private:
    Runtime* rt_;
    pf::Group* group_;
    ChunkRowDef def_;
    pf::Shape* background_ = nullptr;
    pf::Image* frame_ = nullptr;
    pf::Image* picture_ = nullptr;
    pf::Group* button_ = nullptr;
    progressbar::ProgressBar* bar_ = nullptr;
    pf::Text* barLabel_ = nullptr;
    pf::Text* title_ = nullptr;
    pf::Text* info_ = nullptr;
    helper::CurrencyText* price_ = nullptr;
    pf::Image* finishedMark_ = nullptr;
    double cost_ = 0;
    bool finished_ = false;
    double titleWidth_ = 0;
    double buttonW_ = 0, buttonX_ = 0;
};

// A row in `parent`, centred at (x, y).
[[nodiscard]] ChunkRow& makeChunkRow(Runtime& rt, pf::Group* parent, double x, double y, ChunkRowDef def);

}  // namespace dd::shops
