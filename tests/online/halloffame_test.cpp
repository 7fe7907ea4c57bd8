// The hall of fame played headless against a loopback content server: the grid a good file
// gives, the popup a cell opens, every kind of failed or untrustworthy reply leaving "Can't
// Connect" and the kept list, and a reply that comes after the player left.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include <nlohmann/json.hpp>

#include "core/customalert.h"
#include "core/main.h"
#include "online/customalertplayermonth.h"
#include "online/playerofmonthmanager.h"
#include "online/playerofmonthscreen.h"
#include "platform/display.h"
#include "platform/driver.h"
#include "platform/services.h"
#include "platform/standins/analytics.h"
#include "platform/widgets/scroll_view.h"
#include "support/loopbackserver.h"
#include "support/testgame.h"

using namespace dd;
namespace pm = playerofmonthmanager;

namespace {

std::string sampleFile() {
    // Read as binary, so that the server sends the bytes exactly as they are on disk. A file that
    // can't be opened gives an empty text, not an error.
    std::ifstream in(std::string(DD_SOURCE_DIR) + "/assets/server/PlayerOfMonth.json", std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

nlohmann::json entry(const std::string& month, const std::string& first = "ChocolateChip") {
    // Six texts in the order the manager reads them: code, three favourites, name, month. The
    // broken entries below are built by changing this order or number.
    return {"CODE1", first, "d2", "d3", "Baker", month};
}

class HallOfFame : public ::testing::Test {
protected:
    HallOfFame() {
        // The settings are written before runMain starts the game, so the download goes to the
        // loopback server.
        game.config().set("contentServerTimeout", "1");
        game.config().set("serverDomain", server.base());
        runMain(game.rt());
        game.advance(100);
    }
    // Opens the screen and runs until its download has answered.
    playerofmonthscreen::HallScreen& open() {
        auto& h = playerofmonthscreen::create(game.rt());
        // answered() also turns true for a failed reply, so this helper serves the error cases
        // too. EXPECT is used because ASSERT can't stand in a function that returns a value.
        EXPECT_TRUE(test::runFramesUntil(game.engine(), [&] { return h.answered(); }));
        game.advance(300);
        return h;
    }
    bool visible(const std::string& name) {
        // Several objects can share a name, and one visible one is enough. A name that isn't found
        // counts as not visible.
        for (pf::DisplayObject* o : driver.findByName(name))
            if (o->isVisible) return true;
        return false;
    }
    std::vector<std::string> labels() {
        std::vector<std::string> out;
        for (pf::DisplayObject* o : driver.findByName("cellLabel")) out.push_back(static_cast<pf::Text*>(o)->text());
        return out;
    }
    void tap(pf::DisplayObject* o) {
        ASSERT_NE(o, nullptr);
        pf::Point c = pf::Driver::centre(*o);
        driver.tap(c.x, c.y);
        game.advance(400);
    }
    // The server is declared before the game, so it is built first and destroyed last, and the
    // game doesn't outlive the server it talks to.
    test::LoopbackServer server;
    test::TestGame game{test::TestGameOptions{.realHttp = true}};
    pf::Driver driver{game.engine()};
};

TEST_F(HallOfFame, AGoodFileFillsTheGridFourToARowAndACellOpensItsMonth) {
    server.serve("/PlayerOfMonth.json", test::servedFile(sampleFile()));
    // Created directly and not through open(), which would wait for the answer. The checks that
    // follow need the screen as it is before the reply.
    auto& h = playerofmonthscreen::create(game.rt());
    EXPECT_TRUE(visible("cantConnect")) << "shown from the start";
    EXPECT_FALSE(visible("hallOfFameHeading"));
    ASSERT_TRUE(test::runFramesUntil(game.engine(), [&] { return !h.cells().empty(); }));
    game.advance(300);
    EXPECT_TRUE(pm::getConnected(game.rt()));
    ASSERT_EQ(server.count("/PlayerOfMonth.json"), 1);
    for (const auto& r : server.requests())
        if (r.path == "/PlayerOfMonth.json") {
            EXPECT_EQ(r.params.at("timeStamp"), "1798372800");
        }
    EXPECT_FALSE(visible("cantConnect"));
    EXPECT_TRUE(visible("hallOfFameHeading"));
    EXPECT_TRUE(visible("hallOfFameInfo"));

    EXPECT_EQ(labels(), (std::vector<std::string>{"June '15", "July '15", "August '15", "September '15",
                                                  "October '15", "November '15", "December '15", "January '16",
                                                  "February '16"}));
    // Four to a row at their middles, the fifth alone at the left of the second row.
    const auto& cells = h.cells();
    // The remainder gives the column and the whole division gives the row. Cell 5 stands at the
    // second middle, 95 below the first row; cell 8 is back at the first middle, 190 below.
    for (std::size_t i = 0; i < cells.size(); ++i) {
        EXPECT_EQ(cells[i]->x, playerofmonthscreen::kCellMiddles[i % 4]) << i;
        EXPECT_DOUBLE_EQ(cells[i]->y, playerofmonthscreen::kFirstRowY + 95.0 * static_cast<double>(i / 4)) << i;
    }
    // The fourth month's first favourite is a theme: its dessert is drawn.
    EXPECT_EQ(driver.findByName("favourite_Easter").size(), 1u);

    const int clicks = game.timesPlayed("click");
    tap(h.cells()[0]->child(0));
    EXPECT_EQ(game.timesPlayed("click"), clicks + 1);
    const pf::AnalyticsEvent* ev = game.rt().services().analytics->last("View_PlayerOfMonth");
    ASSERT_NE(ev, nullptr);
    EXPECT_EQ(ev->params.at("timePeriod"), "June2015");
    auto text = [&](const char* name) { return static_cast<pf::Text*>(driver.firstByName(name))->text(); };
    // Must come before the texts are read, because the lambda above uses what it finds without a
    // null check.
    ASSERT_NE(driver.firstByName("customalertplayermonth"), nullptr);
    EXPECT_EQ(text("monthTitle"), "June 2015");
    EXPECT_EQ(text("playerCode"), "BAKE42");
    EXPECT_EQ(text("playerName"), "Crumb Captain");
    EXPECT_EQ(text("favouritesLine"), "Crumb Captain's\nfavourite cookies!");
    EXPECT_EQ(driver.findByName("favourite_Halloween").size(), 1u);

    // The dim layer closes it once it is open.
    const pf::ObjectId popup = driver.firstByName("customalertplayermonth")->id();
    driver.tap(5, 300);
    game.advance(400);
    EXPECT_EQ(game.engine().findById(popup), nullptr);

    // The info icon's notice.
    tap(driver.firstByName("hallOfFameInfo"));
    const auto& shown = game.rt().get<customalert::Log>().shown;
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.back().title, "");
    EXPECT_EQ(shown.back().message, playerofmonthscreen::kNotice);
}

TEST_F(HallOfFame, EveryFailedOrUntrustworthyReplyLeavesCantConnectAndKeepsTheList) {
    server.serve("/PlayerOfMonth.json", test::servedFile(sampleFile()));
    // A first good visit gives the manager nine kept entries. The screen is then removed, so what
    // is visible later belongs to the case being run.
    open().screen().group()->removeSelf();
    ASSERT_EQ(pm::getPlayers(game.rt()).entries.size(), 9u);

    nlohmann::json five;
    // Five good entries, from which most of the bad replies are made. Had one of those been
    // accepted, the kept list would no longer have nine, so the count shows a refusal.
    for (int n = 1; n <= 5; ++n) five["Entry" + std::to_string(n)] = entry("May2020");
    nlohmann::json shortList = five;
    // One bad entry among five is enough to refuse the whole reply: here it has five texts, below
    // a number as the name, then a single text in place of a list.
    shortList["Entry3"] = {"CODE", "d2", "d3", "d4", "Name"};
    nlohmann::json notText = five;
    notText["Entry2"][4] = 17;
    nlohmann::json notList = five;
    notList["Entry1"] = "CODE1,d2,d3,d4,Baker,May2020";
    struct Case {
        const char* kind;
        test::ServedReply reply;
    } cases[] = {
        {"missing", test::servedStatus(404)},
        {"server error", test::ServedReply{.status = 500, .body = five.dump()}},
        {"html page", test::servedPage(test::kHtmlPortalPage)},
        {"not json", test::servedFile("Entry1=June2015")},
        {"a list", test::servedFile("[" + five.dump() + "]")},
        {"an entry of five texts", test::servedFile(shortList.dump())},
        {"a name that is a number", test::servedFile(notText.dump())},
        {"an entry that is one text", test::servedFile(notList.dump())},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        server.serve("/PlayerOfMonth.json", c.reply);
        auto& h = open();
        EXPECT_TRUE(h.cells().empty());
        EXPECT_TRUE(visible("cantConnect"));
        EXPECT_FALSE(visible("hallOfFameHeading"));
        // The flag was true after the good visit, so it follows the latest reply while the list
        // keeps the last good one.
        EXPECT_FALSE(pm::getConnected(game.rt()));
        EXPECT_EQ(pm::getPlayers(game.rt()).entries.size(), 9u) << "the kept list stays";
        // Without this the old screen's objects would still be found by name in the next case.
        h.screen().group()->removeSelf();
    }
}

TEST_F(HallOfFame, TheGridStopsAtTheFirstGapAndServerTextsArePlainAndBounded) {
    nlohmann::json body;
    body["Entry1"] = entry("June2015");
    body["Entry2"] = {"C\nD", "Halloween", "nothing at all", "../../etc/passwd", "A very long name, far past twenty",
                      "Mar2021"};
    // Entry3 is left out on purpose. The grid ends at this gap and shows two cells, but the
    // manager keeps this entry too, hence three in its list.
    body["Entry4"] = entry("April2016");
    server.serve("/PlayerOfMonth.json", test::servedFile(body.dump()));
    auto& h = open();
    EXPECT_EQ(h.cells().size(), 2u);
    EXPECT_EQ(labels(), (std::vector<std::string>{"June '15", "Mar '21"}));
    // The entries are looked up by their number in the file, so 2 means Entry2 and not the third
    // in a row.
    const pm::Entry& second = pm::getPlayers(game.rt()).entries.at(2);
    EXPECT_EQ(second.code, "C D");
    // Cut to 20 characters, in the middle of the word "far".
    EXPECT_EQ(second.name, "A very long name, fa");
    EXPECT_EQ(pm::getPlayers(game.rt()).entries.size(), 3u);

    // A favourite that is neither a dessert nor a theme leaves the frame empty and names no file.
    tap(h.cells()[1]->child(0));
    EXPECT_EQ(driver.findByName("favourite_Halloween").size(), 2u) << "the cell and the popup";
    EXPECT_TRUE(driver.findByName("favourite_nothing at all").empty());
    EXPECT_TRUE(driver.findByName("favourite_../../etc/passwd").empty());
}

TEST_F(HallOfFame, AReplyThatComesAfterThePlayerLeftChangesNothingOnScreen) {
    // The reply is held back so that the player can leave before it comes. For the same reason the
    // screen isn't opened through open().
    server.serve("/PlayerOfMonth.json", test::ServedReply{.body = sampleFile(), .delayMs = 300});
    auto& h = playerofmonthscreen::create(game.rt());
    const pf::ObjectId screen = h.screen().group()->id();
    game.advance(300);
    tap(h.screen().backButton());
    EXPECT_EQ(game.engine().findById(screen), nullptr);
    ASSERT_NE(driver.firstByName("communityscreen"), nullptr);
    // The manager still takes the late reply and marks itself connected. The frames after it give
    // a wrongly added cell or popup the chance to appear.
    ASSERT_TRUE(test::runFramesUntil(game.engine(), [&] { return pm::getConnected(game.rt()); }));
    game.advance(100);
    EXPECT_TRUE(driver.findByName("hallCell1").empty());
    EXPECT_TRUE(driver.findByName("customalertplayermonth").empty());
}

TEST(HallOfFameTexts, MonthLabelsAndTitles) {
    // The last four characters are taken as the year and the rest as the month, so "May12" splits
    // into "M" and "ay12". Texts of four characters or fewer stay unchanged. The two-byte letter
    // stays whole because the cut is counted from the end. Its literal is written in two parts
    // because the hex escape would otherwise swallow the digits of the year.
    struct Case {
        const char* month;
        const char* label;
        const char* title;
    } cases[] = {
        {"June2015", "June '15", "June 2015"},
        {"September2015", "September '15", "September 2015"},
        {"May12", "M '12", "M ay12"},
        {"Ma12", "Ma12", "Ma12"},
        {"2015", "2015", "2015"},
        {"X2015", "X '15", "X 2015"},
        {"Mai\xc3\xa9" "2015", "Mai\xc3\xa9 '15", "Mai\xc3\xa9 2015"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(pm::cellLabel(c.month), c.label) << c.month;
        EXPECT_EQ(pm::popupTitle(c.month), c.title) << c.month;
    }
}

}  // namespace
