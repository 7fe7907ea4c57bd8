// The member card (`viewplayerinfo`): a popup over the team page that shows one member of a
// team: the name in its colour, the team, the league badge of the season's collects, the
// season and lifetime totals, the Bakery Points and the Showcase Items, the last two with a
// VIEW button that explains them. A member row's VIEW button opens it.
#pragma once

#include <string>

#include "core/runtime.h"
#include "core/screens.h"
#include "online/multiplayerclient.h"
#include "platform/fwd.h"

namespace dd::viewplayerinfo {

// How many Showcase Items there are to have.
inline constexpr int kShowcaseItems = 16;

// The texts of the two VIEW buttons' picture popups.
std::string bakeryPointsMessage(const multiplayerManager::TeamMember& member);
std::string showcaseItemsMessage(const multiplayerManager::TeamMember& member);

class MemberCard : public pf::Attachment {
public:
    MemberCard(Runtime& rt, screens::Popup& popup, multiplayerManager::TeamMember member, std::string teamName);
    void build();

    // Opening: the dim layer fades in and the panel grows, 300 ms; the buttons answer after it.
    void open();
    // The buttons stop answering, the panel shrinks and fades while the dim layer fades, 250 ms;
    // then the card is removed.
    void close();

    screens::Popup& popup() const { return *popup_; }
    pf::Group* group() const { return popup_->group(); }
    pf::Group* panel() const { return popup_->content(); }
    const multiplayerManager::TeamMember& member() const { return member_; }

private:
    // A box of the card at (x, y) of the panel, its picture drawn at the given size.
    pf::Image* addBox(const std::string& file, double x, double y, double w, double h, const std::string& name);
    void addTierBox();
    void addTotalBox(const std::string& label, double count, double y, const std::string& name);
    void addFigureBox(const std::string& label, const std::string& value, double x, const std::string& name,
                      void (MemberCard::*onView)());
    void showBakeryPoints();
    void showShowcaseItems();

    Runtime* rt_;
    screens::Popup* popup_;
    multiplayerManager::TeamMember member_;
    std::string teamName_;
    pf::DisplayObject* dim_ = nullptr;
    bool closing_ = false;
};

// `new` (member, team name): opens the card at once and returns it.
MemberCard& create(Runtime& rt, const multiplayerManager::TeamMember& member, const std::string& teamName);

// A sample member of our own (for the screen table and the screenshots): "" an ordinary one,
// "wide" the widest name and figures, "new" one with nothing collected this season.
std::optional<multiplayerManager::TeamMember> sampleMember(const std::string& which);

}  // namespace dd::viewplayerinfo
