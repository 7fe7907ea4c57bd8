// The old team list: a team's name, members, total cookies and the time to the weekly reset
// from the old form pages, then one row per member ranked by this season's giving. Its back
// leads to the community hub; without a team name or a friend code it says "Can't Access".
#pragma once

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/runtime.h"
#include "core/screens.h"
#include "platform/fwd.h"

namespace dd::teammembersscreen {

// One member as the list keeps it: every field read from the server's row, never trusted.
struct Member {
    std::string code;  // its first 6 characters
    double currentgiven = 0, totalgiven = 0;
    int textcolor = 0;
};
// A row of the getteamplayers reply; numbers or numeric texts, anything else 0.
Member readMember(const nlohmann::json& row);
// "%01dd %02dh %02dm" of a number of seconds.
std::string seasonEnds(double seconds);

class MemberList : public pf::Attachment {
public:
    MemberList(Runtime& rt, screens::FullScreen& screen) : rt_(&rt), screen_(&screen) {}
    void build(const std::string& teamName, bool masked);

    pf::Text* members() const { return members_; }
    pf::Text* total() const { return total_; }
    pf::Text* ends() const { return ends_; }
    const std::vector<Member>& rows() const { return rows_; }
    // The name shown on row i (0-based).
    std::string shownName(std::size_t i) const;
    pf::DisplayObject* loading() const;
    void fillRows(const std::string& reply);

private:
    void cantConnect();
    bool alive() const;
    Runtime* rt_;
    screens::FullScreen* screen_;
    pf::ObjectId groupId_ = 0, loadingId_ = 0;
    std::string ownCode_;
    pf::Text *members_ = nullptr, *total_ = nullptr, *ends_ = nullptr;
    pf::ScrollView* list_ = nullptr;
    std::vector<Member> rows_;
    std::vector<pf::Text*> names_;
};

MemberList& create(Runtime& rt, std::optional<std::string> teamName = std::nullopt, bool masked = false);

}  // namespace dd::teammembersscreen
