// The community hub's world with teams seeded in our loopback service, and a player who opens
// Top Teams, team pages and member cards and reads what they show.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "communityworld.h"
#include "platform/fwd.h"

namespace dd::onlinetest {

using Seed = Service::MemberSeed;

class TeamsWorld : public CommunityWorld {
public:
    explicit TeamsWorld(WorldOptions o = {}) : CommunityWorld(std::move(o)) {}

    Service& service() { return online().service(); }
    // A team of these members (and `fillers` made-up ones before them); its id.
    long long seedTeam(const std::string& name, const std::vector<Seed>& members, int fillers = 0) {
        const long long id = service().addTeam(name, 1234, fillers);
        for (const Seed& m : members) service().addMember(id, m);
        return id;
    }

    // The newest screen of a module on stage, its list, and the rows of that list by name.
    pf::Group* screenOf(const std::string& module) {
        auto found = driver().findByName(module);
        return found.empty() ? nullptr : dynamic_cast<pf::Group*>(found.back());
    }
    pf::ScrollView* listOf(const std::string& module) {
        return dynamic_cast<pf::ScrollView*>(findIn(screenOf(module), module == "topteams" ? "topTeamsList" : "teamList"));
    }
    std::vector<pf::Group*> rowsOf(const std::string& module, const std::string& rowName) {
        std::vector<pf::Group*> out;
        pf::ScrollView* l = listOf(module);
        for (int i = 0; l && i < l->content().numChildren(); ++i)
            if (l->content().child(i)->name == rowName) out.push_back(dynamic_cast<pf::Group*>(l->content().child(i)));
        return out;
    }
    std::vector<pf::Group*> teamRows() { return rowsOf("topteams", "teamRow"); }
    std::vector<pf::Group*> memberRows() { return rowsOf("viewteam", "memberRow"); }

    // Waits until the screen's loading panel has gone (the service answered).
    bool answered(const std::string& module) {
        return online().runUntil([&] {
            pf::DisplayObject* panel = findIn(screenOf(module), "loadingPanel");
            return panel && panel->alpha == 0;
        });
    }
    // Top Teams from the hub's row, answered and settled.
    void openTopTeams() {
        openHub();
        view("Top Teams");
        ASSERT_TRUE(answered("topteams"));
        advance(300);
    }
    // Scrolls the row into the list's window and taps its VIEW button.
    void tapView(const std::string& module, pf::Group* row) {
        ASSERT_NE(row, nullptr);
        listOf(module)->setScrollPosition(0, -(row->y - 150));
        tap(findIn(row, "viewButton"));
    }

    static pf::Text* textIn(pf::DisplayObject* o, const std::string& name) {
        return dynamic_cast<pf::Text*>(findIn(o, name));
    }
    static std::string fileOf(pf::DisplayObject* o, const std::string& name) {
        auto* img = dynamic_cast<pf::Image*>(findIn(o, name));
        return img ? img->file() : "";
    }
};

inline void expectColour(const pf::Color& got, const pf::Color& want, const std::string& what) {
    EXPECT_NEAR(got.r, want.r, 1e-3) << what;
    EXPECT_NEAR(got.g, want.g, 1e-3) << what;
    EXPECT_NEAR(got.b, want.b, 1e-3) << what;
}

}  // namespace dd::onlinetest
