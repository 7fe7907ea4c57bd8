// The rows of the menu hub's row lists (the SPECIAL and Extras lists): a 310 x 68 tab with a
// 66 x 66 picture at its left, a title and a subtitle beside it, an optional NEW badge on the
// picture's top left and a VIEW button at the right end. The padded VIEW text carries the touch
// (the tap-or-drag rule), so its box is the touch area. A locked row stands on the dark tab with
// the grey lock for its picture and a greyed VIEW.
#pragma once

#include <deque>
#include <functional>
#include <string>

#include "core/listkit.h"
#include "core/runtime.h"
#include "core/screens.h"
#include "platform/display.h"
#include "platform/widgets/scroll_view.h"

namespace dd::viewrows {

inline constexpr double kRowStep = 83;
inline constexpr double kPictureSize = 66;
using listkit::kViewText;

class Row;

struct RowDef {
    std::string name;  // the row group's name; its VIEW text is "<name>View"
    std::string mainTitle, secondaryTitle;
    std::string imgName;
    double yPosition = 0;
    bool isNew = false;
    bool dimImage = false;
    bool locked = false;
    // Runs on a tap of VIEW (the list's screen taking input), with the row.
    std::function<void(Row&)> buttonFunction;
};

// The row's parts stay reachable by id, so a late answer (a popup's) finds them or nothing.
class Row {
public:
    Row(Runtime& rt, pf::Group* group) : rt_(&rt), group_(group->id()) {}
    pf::Group* group() const;
    pf::Text* subtitle() const;
    pf::Image* picture() const;
    pf::Text* viewText() const;
    // Replaces the subtitle.
    void setText(const std::string& text);
    // Greys the picture (90/255) when dim, else back to full colour.
    void setImgDim(bool dim);

private:
    friend class List;
    Runtime* rt_;
    pf::ObjectId group_ = 0, subtitle_ = 0, picture_ = 0, view_ = 0;
};

// The list: the screen's scroll list under the top bar, and its rows. It lives as long
// as the screen.
class List : public pf::Attachment {
public:
    [[nodiscard]] static List& create(Runtime& rt, screens::FullScreen& screen, const std::string& name);
    List(Runtime& rt, screens::FullScreen& screen, const std::string& name);
    pf::ScrollView* view() const { return view_; }
    Row& addRow(RowDef def);
    // Once every row is in: 50 points of empty space under the last one.
    void finish();
    const std::deque<Row>& rows() const { return rows_; }

private:
    Runtime* rt_;
    screens::FullScreen* screen_;
    pf::ScrollView* view_;
    std::deque<Row> rows_;  // rows stay where they are as more come
    double bottom_ = 0;
};

}  // namespace dd::viewrows
