// Export Save against a backup service on loopback, through the real HTTP client: the save text
// arrives whole as the form value, the mail carries the code the service answers, every reply
// that fails gives "Can't Backup", odd codes are cut to one line, and with online play off only
// the save file and the event remain.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/settings.h"
#include "settingsworld.h"
#include "support/loopbackserver.h"

using namespace dd;
using namespace dd::settingstest;

namespace {

constexpr const char* kPath = "/Backup/Save";

// A started game whose online play points at the loopback service (switched on after start-up,
// so no registration runs first).
struct ExportWorld {
    test::LoopbackServer server;
    // Every server base points here, so no request of start-up waits on a far host.
    MenuWorld w{WorldOptions{.game = {.realHttp = true}, .beforeStart = [this](test::TestGame& g) {
                                 for (const char* base : {"serverDomain", "serverTimeDomain", "rewardCodeDomain"})
                                     g.config().set(base, server.base());
                             }}};

    explicit ExportWorld(bool online = true) {
        w.gl().multiplayerDomain = server.base();
        w.gl().multiplayerEnabled = online;
    }

    std::vector<const pf::ModalRecord*> mails() {
        std::vector<const pf::ModalRecord*> out;
        for (const pf::ModalRecord& m : w.ui().modalLog())
            if (m.kind == "mail") out.push_back(&m);
        return out;
    }
    // What the backup path was sent (the service may hear other calls of the game too).
    std::vector<test::LoopbackServer::Request> backups() {
        std::vector<test::LoopbackServer::Request> out;
        for (auto& r : server.requests())
            if (r.path == kPath) out.push_back(r);
        return out;
    }
    std::filesystem::path saveFile() { return w.game().documents() / settings::kSaveFileName; }
    std::string saveFileText() {
        std::ifstream in(saveFile(), std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // Export pressed, and frames run until the service was asked and its answer was heard. The
    // save file as the press left it is kept: the game saves again while it waits.
    std::string exportedText;
    void exportAndWait() {
        // Counted before the press: on a loaded machine the answer can come while the press runs.
        const std::size_t alerts = w.alerts().size(), sent = mails().size();
        pressRow(w, "Export Save");
        exportedText = saveFileText();
        ASSERT_TRUE(test::runFramesUntil(w.game().engine(),
                                         [&] { return w.alerts().size() > alerts || mails().size() > sent; }))
            << "no answer was shown";
    }
};

// A save text holding all three Base64 signs that a form reader would change or cut at.
void makeSaveTextAwkward(MenuWorld& w) {
    for (int n = 0; n < 64; ++n) {
        settings::saveVar(w.rt(), "BakeryName", std::string(static_cast<std::size_t>(n), '?') + ">>>???~~~");
        const std::string text = settings::getExportedSave(w.rt());
        if (text.find('+') != std::string::npos && text.find('/') != std::string::npos &&
            text.find('=') != std::string::npos)
            return;
    }
    FAIL() << "no awkward save text";
}

TEST(SettingsExport, TheServiceReceivesTheExactSaveTextAndTheMailCarriesItsCode) {
    ExportWorld x;
    x.server.serve(kPath, test::servedFile(R"({"backupId": "K7Q-22XZ"})"));
    makeSaveTextAwkward(x.w);
    (void)openSettings(x.w);
    const double clicks = x.w.savedNumber("StatButtonsClicked");
    x.exportAndWait();

    auto asked = x.backups();
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].method, "POST");
    EXPECT_EQ(asked[0].body.rfind("data=", 0), 0u) << asked[0].body;
    const std::string& exported = x.exportedText;
    ASSERT_GT(exported.size(), 10u);
    EXPECT_EQ(asked[0].params["data"], exported) << "the form value decodes to the save text, + / = and all";
    EXPECT_EQ(asked[0].body.find('+'), std::string::npos) << "no sign goes raw";

    auto sent = x.mails();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0]->content["to"], nlohmann::json::array());
    EXPECT_EQ(sent[0]->content["subject"], "Dough Dynasty Save");
    EXPECT_EQ(sent[0]->content["body"],
              "**Save codes expire after 7 days**\n\n"
              "HOW TO USE THIS CODE: Highlight your save code from below and choose 'COPY'.\n\n"
              "Once copied, return to Dough Dynasty and choose 'Import Save' on the Settings screen.\n\n"
              "SAVE CODE:\n\nK7Q-22XZ");
    EXPECT_TRUE(x.w.alerts().empty());
    EXPECT_EQ(x.w.savedNumber("StatButtonsClicked"), clicks + 1);
    ASSERT_NE(x.w.lastEvent("Import_or_Export"), nullptr);
    EXPECT_EQ(x.w.lastEvent("Import_or_Export")->params.value("name", ""), "export");
}

TEST(SettingsExport, EveryReplyThatFailsOrCarriesNoTextCodeGivesCantBackup) {
    struct Case {
        const char* what;
        test::ServedReply reply;
    };
    const Case cases[] = {
        {"an error status", test::servedStatus(500, R"({"backupId": "K7Q"})")},
        {"a markup page", test::servedPage(test::kHtmlPortalPage)},
        {"an xml page", test::servedFile(test::kXmlErrorPage)},
        {"a body that is not JSON", test::servedFile("backupId=K7Q")},
        {"JSON null", test::servedFile("null")},
        {"a record without the code", test::servedFile(R"({"result": "success"})")},
        {"a code that is a number", test::servedFile(R"({"backupId": 12345})")},
        {"a code that is a record", test::servedFile(R"({"backupId": {"id": "K7Q"}})")},
        {"an empty code", test::servedFile(R"({"backupId": ""})")},
        {"not a record", test::servedFile(R"(["K7Q"])")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ExportWorld x;
        x.server.serve(kPath, c.reply);
        (void)openSettings(x.w);
        x.exportAndWait();
        ASSERT_EQ(x.w.alerts().size(), 1u);
        EXPECT_EQ(x.w.alerts().back().title, "Can't Backup");
        EXPECT_EQ(x.w.alerts().back().message, "Please check your internet connection and try again.");
        EXPECT_TRUE(x.mails().empty());
        EXPECT_TRUE(std::filesystem::exists(x.saveFile())) << "the save was written all the same";
    }
}

TEST(SettingsExport, AReplyCutOffHalfWayGivesCantBackup) {
    ExportWorld x;
    x.server.serve(kPath, test::ServedReply{.body = R"({"backupId": "K7Q-22XZ"})", .drop = true});
    (void)openSettings(x.w);
    x.exportAndWait();
    EXPECT_EQ(x.w.lastAlertTitle(), "Can't Backup");
    EXPECT_TRUE(x.mails().empty());
}

TEST(SettingsExport, ALongOrMultiLineCodeReachesTheMailAsOneLineOfAtMost200Bytes) {
    struct Case {
        std::string code, mailed;
    };
    const std::string longCode(150, 'A');
    const Case cases[] = {
        {"AB12\nCD34\r\n", "AB12 CD34  "},
        {longCode + "\xC3\xA9" + std::string(100, 'B'), longCode + "\xC3\xA9" + std::string(48, 'B')},
        {std::string(199, 'C') + "\xC3\xA9", std::string(199, 'C')},  // cut before a split character
    };
    for (const Case& c : cases) {
        ExportWorld x;
        x.server.serve(kPath, test::servedFile(nlohmann::json{{"backupId", c.code}}.dump()));
        (void)openSettings(x.w);
        x.exportAndWait();
        auto sent = x.mails();
        ASSERT_EQ(sent.size(), 1u);
        const std::string body = sent[0]->content["body"];
        const std::string mailed = body.substr(body.rfind("SAVE CODE:\n\n") + 12);
        EXPECT_EQ(mailed, c.mailed);
        EXPECT_LE(mailed.size(), 200u);
    }
}

TEST(SettingsExport, WithOnlinePlayOffTheFileIsWrittenTheEventLoggedAndNothingElseHappens) {
    ExportWorld x(false);
    x.server.serve(kPath, test::servedFile(R"({"backupId": "K7Q"})"));
    (void)openSettings(x.w);
    settings::saveVar(x.w.rt(), "BakeryName", "Offline Ovens");
    std::filesystem::remove(x.saveFile());
    const double clicks = x.w.savedNumber("StatButtonsClicked");
    pressRow(x.w, "Export Save");
    x.w.advance(300);
    ASSERT_TRUE(std::filesystem::exists(x.saveFile()));
    EXPECT_NE(x.saveFileText(), "");
    EXPECT_EQ(x.w.savedNumber("StatButtonsClicked"), clicks + 1);
    EXPECT_EQ(x.w.events("Import_or_Export"), 1);
    EXPECT_TRUE(x.backups().empty());
    EXPECT_TRUE(x.mails().empty());
    EXPECT_TRUE(x.w.alerts().empty());
}

}  // namespace
