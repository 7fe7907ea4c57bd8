// The hall of fame's popup (`customalertplayermonth`): one month's pick with the month as the
// title, the player code in red, the name and the three favourite desserts.
#pragma once

#include <string>

#include "core/runtime.h"
#include "core/screens.h"
#include "online/playerofmonthmanager.h"
#include "platform/fwd.h"

namespace dd::customalertplayermonth {

inline constexpr double kDimOpacity = 0.7;
inline constexpr double kOpenMs = 300, kCloseMs = 250;

// A favourite's picture at the given size: the dessert's frame when the key names a dessert,
// else the theme's dessert when it names a theme. A key that names neither draws nothing (the
// cell keeps its empty frame): null.
pf::Image* newFavouritePicture(Runtime& rt, pf::Group* parent, const std::string& key, double size);

class MonthCard : public pf::Attachment {
public:
    MonthCard(Runtime& rt, screens::Popup& popup, playerofmonthmanager::Entry entry);
    void build();
    // The dim layer fades in to 0.7 while the panel grows, 300 ms; the controls answer after it.
    void open();
    // Once open: shrinks and fades the panel and the dim layer over 250 ms, then the popup goes.
    void close();
    screens::Popup& popup() const { return *popup_; }
    pf::Group* group() const { return popup_->group(); }

private:
    Runtime* rt_;
    screens::Popup* popup_;
    playerofmonthmanager::Entry entry_;
    pf::DisplayObject* dim_ = nullptr;
    bool closing_ = false;
};

// `new` (entry): builds the popup and opens it.
MonthCard& create(Runtime& rt, const playerofmonthmanager::Entry& entry);

// A sample pick of our own for the screen table and the screenshots.
playerofmonthmanager::Entry sampleEntry();

}  // namespace dd::customalertplayermonth
