// Form and URL encoding, the failed-reply rule, JSON number round trips and atomic writes.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cfloat>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>

#include <nlohmann/json.hpp>

#include "platform/files.h"
#include "platform/net/reply.h"
#include "platform/net/url.h"
#include "platform/utf8.h"
#include "support/diskfull.h"
#include "support/testgame.h"

namespace {

// The two encoders differ on the space, which is a plus in forms and %20 elsewhere, and on "-._~",
// which only the form encoder escapes. Each row is also decoded back to its input. The row with a
// NUL gives its length explicitly, since a plain literal would stop at the NUL.
TEST(Encoding, FormAndPercentEncodingTable) {
    struct Case {
        std::string in, form, percent;
    };
    for (const Case& c : {Case{"abcXYZ019", "abcXYZ019", "abcXYZ019"},
                          Case{"a b", "a+b", "a%20b"},
                          Case{"a&b=c", "a%26b%3Dc", "a%26b%3Dc"},
                          Case{"100%", "100%25", "100%25"},
                          Case{"x+y", "x%2By", "x%2By"},
                          Case{"-._~", "%2D%2E%5F%7E", "-._~"},
                          Case{"/?#", "%2F%3F%23", "%2F%3F%23"},
                          Case{"\xC3\xA9", "%C3%A9", "%C3%A9"},
                          Case{std::string("a\0b", 3), "a%00b", "a%00b"},
                          Case{"", "", ""}}) {
        EXPECT_EQ(pf::formEncode(c.in), c.form) << c.in;
        EXPECT_EQ(pf::percentEncode(c.in), c.percent) << c.in;
        // By default the decoder reads a plus as a space, as form text needs. The second argument
        // turns that off, so "a+b" stays as it is.
        EXPECT_EQ(pf::percentDecode(c.form), c.in);
        EXPECT_EQ(pf::percentDecode(c.percent, false), c.in);
    }
    // An escape cut short or with non-hex digits makes the whole decode fail instead of passing
    // through as literal text.
    EXPECT_FALSE(pf::percentDecode("%4"));
    EXPECT_FALSE(pf::percentDecode("%zz"));
    EXPECT_EQ(pf::percentDecode("a+b", false), "a+b");
}

TEST(Encoding, FormBodyRoundTrip) {
    pf::FormBody body{{"name", "AB 12"}, {"savestring", "x=y&z"}};
    body.add("empty", "");
    // Fields keep the order they were added in. The "=" and "&" inside the value are escaped, so
    // they cannot be taken for separators when the body is split again.
    EXPECT_EQ(body.str(), "name=AB+12&savestring=x%3Dy%26z&empty=");
    auto fields = pf::parseForm(body.str());
    ASSERT_TRUE(fields);
    ASSERT_EQ(fields->size(), 3u);
    EXPECT_EQ((*fields)[1], (std::pair<std::string, std::string>{"savestring", "x=y&z"}));
    // An empty value is still a field: "empty=" comes back as a pair and is not dropped.
    EXPECT_EQ((*fields)[2].second, "");
    // One bad escape refuses the whole form, not just its field.
    EXPECT_FALSE(pf::parseForm("a=%G1"));
}

TEST(Encoding, QueryIsAppendedBeforeAnyFragment) {
    EXPECT_EQ(pf::withQuery("https://h/News.json", "timeStamp", "1798372800"), "https://h/News.json?timeStamp=1798372800");
    // The address already has a query, so the new pair joins with "&", and it goes before "#top",
    // because a fragment is not sent to the server. The space in the value becomes %20, not a
    // plus.
    EXPECT_EQ(pf::withQuery("https://h/p?a=1#top", "b", "x y"), "https://h/p?a=1&b=x%20y#top");
}

TEST(Encoding, OnlyWebAddressesCount) {
    // The scheme is matched without regard to case.
    for (const char* ok : {"http://example.com", "https://example.com/a?b", "HTTPS://EXAMPLE.COM"}) EXPECT_TRUE(pf::isWebUrl(ok)) << ok;
    for (const char* bad : {"javascript:alert(1)", "file:///etc/passwd", "doughdynasty://code", "https://", "http:///x",
                            "ftp://example.com", "", " https://example.com", "mailto:a@b.c"})
        EXPECT_FALSE(pf::isWebUrl(bad)) << bad;
}

TEST(Encoding, LoopbackAddressesAreTheMachinesOwn) {
    for (const char* own : {"http://127.0.0.1:8080/Events.json", "http://127.3.4.5/", "https://localhost:9/x",
                            "HTTP://LocalHost", "http://[::1]:5000/a", "http://user@127.0.0.1:1/"})
        EXPECT_TRUE(pf::isLoopbackUrl(own)) << own;
    for (const char* other : {"http://128.0.0.1/", "http://127.0.0.1.example.com/", "https://example.com/127.0.0.1",
                              "http://localhost.example.com", "file://127.0.0.1/etc", "127.0.0.1", "http://[::2]/",
                              "http://127.0.0.256/", "http://example.com?host=localhost"})
        EXPECT_FALSE(pf::isLoopbackUrl(other)) << other;
}

// Text is treated in three ways: malformed bytes and NUL become U+FFFD, other control characters
// vanish, and tabs become spaces. Line breaks stay unless one line is asked for.
TEST(Encoding, ServerTextBecomesBoundedPlainText) {
    using pf::utf8::plainText;
    const std::string bad = "\xEF\xBF\xBD";  // U+FFFD
    // `max` counts bytes, not characters. "café" is five bytes, so a limit of 4 would split the
    // last character and it is left out whole. The four-byte emoji fits a limit of 4 and gives
    // nothing at 3.
    struct Row {
        std::string in;
        size_t max;
        bool oneLine;
        std::string out;
    };
    // An overlong form, a surrogate or a value past the Unicode range yields one replacement mark
    // for the whole sequence, not one per byte. With one line asked for, "\r\n" becomes two
    // spaces. Some literals are split in two because a hex escape would otherwise swallow a
    // following letter such as "b".
    const Row rows[] = {
        {"Fresh cookies", 200, false, "Fresh cookies"},
        {"caf\xC3\xA9", 200, false, "caf\xC3\xA9"},
        {"caf\xC3\xA9", 4, false, "caf"},                                // never half a character
        {"a\xFF" "b", 200, false, "a" + bad + "b"},                        // stray byte
        {"\xC0\x80", 200, false, bad},                                     // overlong NUL
        {"\xED\xA0\x80", 200, false, bad},                                 // a surrogate
        {"\xF4\x90\x80\x80", 200, false, bad},                             // past U+10FFFF
        {std::string("a\0b", 3), 200, false, "a" + bad + "b"},
        {"two\nlines\r\n", 200, false, "two\nlines\r\n"},
        {"two\nlines\r\n", 200, true, "two lines  "},
        {"a\x7F" "b\x01" "c\x1B[2Jd", 200, false, "abc[2Jd"},              // DEL and C0 controls go
        {"e\xC2\x85" "f\xC2\x9B" "g", 200, true, "efg"},                 // so do C1 controls
        {"tab\tstop", 200, false, "tab stop"},
        {"\xF0\x9F\x8D\xAA!", 4, false, "\xF0\x9F\x8D\xAA"},
        {"\xF0\x9F\x8D\xAA!", 3, false, ""},
    };
    for (const Row& r : rows) EXPECT_EQ(plainText(r.in, r.max, r.oneLine), r.out) << r.in;
}

// `failed` and `json` are separate answers: plain text or broken JSON is a good reply that merely
// does not decode, while a failed reply never decodes, even when its body is valid JSON.
TEST(Replies, FailureRuleTable) {
    struct Case {
        bool isError;
        int status;
        std::string body;
        bool failed, json;
    };
    // A transport error fails whatever the status says. Without one, 200 to 299 pass, and so does
    // 0. A body opening with an XML, doctype or PHP mark fails even at 200, also after white space
    // or a byte order mark; "<b>" does not. Bytes after a NUL still count, so they spoil the JSON
    // before them. The last row is balanced, but nested 100000 deep, and is refused as JSON
    // without failing the reply.
    for (const Case& c : {Case{false, 200, "{\"a\":1}", false, true},
                          Case{false, 200, "day3time12:30", false, false},
                          Case{false, 200, "", false, false},
                          Case{true, 0, "", true, false},
                          Case{true, 200, "{\"a\":1}", true, false},
                          Case{false, 404, "{\"a\":1}", true, false},
                          Case{false, 503, "busy", true, false},
                          Case{false, 200, "<?xml version=\"1.0\"?>", true, false},
                          Case{false, 200, "<!DOCTYPE html>", true, false},
                          Case{false, 200, "\n  <!doctype html>", true, false},
                          Case{false, 200, "\xEF\xBB\xBF<?php error", true, false},
                          Case{false, 200, "<b>bold</b>", false, false},
                          Case{false, 200, "[1, 2", false, false},
                          Case{false, 0, "[1, 2]", false, true},
                          Case{false, 199, "{\"a\":1}", true, false},
                          Case{false, 299, "{\"a\":1}", false, true},
                          Case{false, 304, "{\"a\":1}", true, false},
                          Case{false, 399, "{\"a\":1}", true, false},
                          Case{false, 200, std::string("{\"a\":1}\0<html></html>", 20), false, false},
                          Case{false, 200, "{\"data\":" + std::string(100000, '[') + std::string(100000, ']') + "}",
                               false, false}}) {
        pf::HttpResponse r;
        r.isError = c.isError;
        r.status = c.status;
        r.body = c.body;
        EXPECT_EQ(pf::replyFailed(r), c.failed) << c.body << " / " << c.status;
        EXPECT_EQ(pf::decodeJsonReply(r).has_value(), c.json) << c.body << " / " << c.status;
        // The text form exists exactly when the reply did not fail, even for an empty body.
        EXPECT_EQ(pf::textReply(r).has_value(), !c.failed);
    }
}

TEST(Replies, ABodyTheTransportDecodedIsHandedOverOnce) {
    pf::HttpResponse r;
    r.status = 200;
    r.body = R"({"from":"body"})";
    // The decoded value and the body differ on purpose, so the checks below can tell which one was
    // used.
    r.decoded = std::make_shared<pf::DecodedBody>(pf::DecodedBody{nlohmann::json{{"from", "transport"}}});
    // This call takes the ready-made value out of the reply. The same call repeated therefore
    // parses the body, and its result differs.
    EXPECT_EQ(pf::decodeJsonReply(r), (nlohmann::json{{"from", "transport"}}));
    EXPECT_EQ(pf::decodeJsonReply(r), (nlohmann::json{{"from", "body"}}));  // taken: read again
    r.status = 500;
    r.decoded = pf::decodeOffThread(r);
    EXPECT_EQ(r.decoded, nullptr);  // a failed reply is never read as JSON
    EXPECT_EQ(pf::decodeJsonReply(r), std::nullopt);
}

// The list covers the largest, smallest normal and denormal doubles, neighbours one step apart,
// and both zeros, where a printer that drops digits would show.
TEST(Json, DoublesReadBackBitForBit) {
    const double values[] = {1e308,
                             DBL_MAX,
                             -DBL_MAX,
                             1.7976931348623157e308,
                             DBL_MIN,
                             std::numeric_limits<double>::denorm_min(),
                             5e-324,
                             1e-300,
                             2.2250738585072009e-308,
                             0.1,
                             1.0 / 3.0,
                             2.0 / 3.0 * 1e72,
                             123456789012345678.0,
                             9007199254740993.0,
                             std::nextafter(1.0, 2.0),
                             std::nextafter(1e308, 0.0),
                             -0.0,
                             0.0,
                             42.0};
    for (double v : values) {
        nlohmann::json table = {{"MasterLifetimeCurrency", v}, {"list", {v, v}}};
        std::string text = table.dump();
        nlohmann::json back = nlohmann::json::parse(text);
        double got = back["MasterLifetimeCurrency"].get<double>();
        // Bytes are compared because == would call -0.0 and 0.0 equal and miss a lost sign.
        EXPECT_EQ(std::memcmp(&got, &v, sizeof v), 0) << text;
        double inList = back["list"][1].get<double>();
        EXPECT_EQ(std::memcmp(&inList, &v, sizeof v), 0) << text;
    }
}

TEST(Json, NonFiniteNumbersDoNotSurviveAsNumbers) {
    // The library writes infinity and NaN as null, so they come back as something other than a
    // number.
    nlohmann::json j = {{"a", std::numeric_limits<double>::infinity()}, {"b", std::nan("")}};
    nlohmann::json back = nlohmann::json::parse(j.dump());
    EXPECT_FALSE(back["a"].is_number());
    EXPECT_FALSE(back["b"].is_number());
    // Text that overflows a double is refused by the parser rather than read as infinity.
    EXPECT_TRUE(nlohmann::json::parse("[1e400]", nullptr, false).is_discarded());
}

// Each test starts with "old save" already on disk, so it can tell a replaced file from an
// untouched one. `files` is built from `dir`, and `save` from `files`, so the members must stay in
// this order.
class AtomicWrite : public ::testing::Test {
protected:
    dd::test::TempDir dir;
    pf::Files files{dir.path() / "Documents", dir.path() / "tmp"};
    std::filesystem::path save = files.documentPath("savefile2.qvd");
    void SetUp() override { ASSERT_TRUE(files.writeAtomic(save, "old save")); }
};

TEST_F(AtomicWrite, ReplacesTheFileAndLeavesNoTemporary) {
    EXPECT_TRUE(files.writeAtomic(save, "new save"));
    EXPECT_EQ(files.readWhole(save), "new save");
    // The save is the only name allowed in the folder, so a leftover temporary under whatever name
    // fails the test.
    for (const auto& e : std::filesystem::directory_iterator(files.documentsDir()))
        EXPECT_EQ(e.path().filename(), "savefile2.qvd");
}

TEST_F(AtomicWrite, FailedWriteLeavesTheOldFileWholeAndNoTemporary) {
    {
        // The limit lasts only for this block, so the checks after it run without it. The new text
        // is longer than four bytes and the write breaks off partway.
        dd::test::FileSizeLimit full(4);  // the disk fills up after four bytes
        EXPECT_FALSE(files.writeAtomic(save, "new save that must not land"));
    }
    EXPECT_EQ(files.readWhole(save), "old save");
    for (const auto& e : std::filesystem::directory_iterator(files.documentsDir()))
        EXPECT_EQ(e.path().filename(), "savefile2.qvd");
}

TEST_F(AtomicWrite, LinksPlantedBesideTheSaveAreLeftAloneAndTheSaveLands) {
    // This file stands outside the documents folder. A save that opened the link below as its
    // temporary and followed it would overwrite this text.
    const auto elsewhere = dir.path() / "elsewhere.txt";
    std::ofstream(elsewhere) << "not yours";
    std::filesystem::path oldName = save;
    oldName += ".tmp";
    std::filesystem::create_symlink(elsewhere, oldName);
    std::filesystem::path dangling = save;
    dangling += ".tmp-1";
    // The target does not exist, so writing through this link would create it. That is what the
    // check on "nowhere" looks for.
    std::filesystem::create_symlink(dir.path() / "nowhere", dangling);

    // Twenty saves in a row give the writer many chances to run into the planted names.
    for (int i = 0; i < 20; ++i) ASSERT_TRUE(files.writeAtomic(save, "save " + std::to_string(i)));
    EXPECT_EQ(files.readWhole(save), "save 19");
    EXPECT_EQ(files.readWhole(elsewhere), "not yours");
    EXPECT_TRUE(std::filesystem::is_symlink(oldName));
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "nowhere"));
    // Had a planted link been renamed over the save, the save itself would now be a link.
    EXPECT_FALSE(std::filesystem::is_symlink(save));
}

TEST_F(AtomicWrite, OnlyRegularFilesAreRead) {
    const auto folder = files.documentPath("folder");
    const auto pipe = files.documentPath("pipe");
    std::filesystem::create_directory(folder);
    // Nobody opens this pipe for writing, so an ordinary blocking open for reading would hang the
    // test.
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0644), 0);
    EXPECT_EQ(files.readWhole(folder), std::nullopt);
    EXPECT_EQ(files.readWhole(pipe), std::nullopt);  // at once: a pipe is not waited on
    // Folders and pipes are reported as present but not as files, which keeps them apart from a
    // path where nothing exists.
    EXPECT_EQ(files.kindOf(folder), pf::PathKind::Other);
    EXPECT_EQ(files.kindOf(pipe), pf::PathKind::Other);
    EXPECT_EQ(files.kindOf(save), pf::PathKind::File);
    EXPECT_EQ(files.kindOf(files.documentPath("absent")), pf::PathKind::None);
}

TEST(DocumentsLock, OneHolderAtATimeUntilItsProcessEndsHoweverItEnds) {
    dd::test::TempDir dir;
    const auto docs = dir.path() / "Documents";
    std::string why;
    {
        // The lock belongs to the object, not the process: a second one in the same process is
        // turned away. Both go at the end of the block, and the child below must then be able to
        // take the folder.
        pf::Files first(docs, dir.path() / "tmp");
        pf::Files second(docs, dir.path() / "tmp");
        EXPECT_EQ(first.lockDocuments(why), pf::DocumentsLock::Held);
        EXPECT_EQ(second.lockDocuments(why), pf::DocumentsLock::InUse);
    }
    // A game killed while it holds the folder leaves it free.
    int ready[2];
    // The pipe tells the parent when the child has tried for the lock; without it the parent might
    // test the folder too early.
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // The child must never return into the test runner, or the remaining tests would run twice. It
    // exits at once if it cannot report, and otherwise sleeps holding the lock until it is killed,
    // so no destructor releases it.
    if (child == 0) {
        pf::Files holder(docs, dir.path() / "tmp");
        std::string w;
        const char c = holder.lockDocuments(w) == pf::DocumentsLock::Held ? 'y' : 'n';
        if (::write(ready[1], &c, 1) != 1) _exit(1);
        for (;;) ::pause();
    }
    char c = 0;
    ASSERT_EQ(::read(ready[0], &c, 1), 1);
    ASSERT_EQ(c, 'y');
    pf::Files later(docs, dir.path() / "tmp");
    EXPECT_EQ(later.lockDocuments(why), pf::DocumentsLock::InUse);
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    // The wait above ensures the child is gone before this attempt. The same object was refused a
    // moment ago, so a refusal does not stop it from trying again.
    EXPECT_EQ(later.lockDocuments(why), pf::DocumentsLock::Held);
    ::close(ready[0]);
    ::close(ready[1]);
}

TEST(DocumentsLock, TheHolderClearsTemporariesOfKilledSavesAndNothingElse) {
    dd::test::TempDir dir;
    pf::Files files(dir.path() / "Documents", dir.path() / "tmp");
    // The two names differ only in their ending: this one has numbers after ".tmp-", the other
    // stops at ".tmp". Only the first form is cleared, so a file that merely looks similar is
    // kept.
    const auto leftover = files.documentPath("savefile2.qvd.tmp-4242-1-99");
    const auto planted = files.documentPath("savefile2.qvd.tmp");
    std::ofstream(leftover) << "half a save";
    std::ofstream(planted) << "someone else's";
    ASSERT_TRUE(files.writeAtomic(files.documentPath("savefile2.qvd"), "save"));
    files.clearLeftoverTemporaries();  // without the lock: nothing
    EXPECT_TRUE(std::filesystem::exists(leftover));
    std::string why;
    ASSERT_EQ(files.lockDocuments(why), pf::DocumentsLock::Held);
    // The folder is now held, so no other holder can be halfway through a save whose temporary
    // would be deleted here.
    files.clearLeftoverTemporaries();
    EXPECT_FALSE(std::filesystem::exists(leftover));
    EXPECT_TRUE(std::filesystem::exists(planted));
    // Clearing must not touch the finished save, whose name is the start of both others.
    EXPECT_EQ(files.readWhole(files.documentPath("savefile2.qvd")), "save");
}

TEST_F(AtomicWrite, WriteIntoAMissingFolderFailsCleanly) {
    // The missing folder is not created for the caller; the write reports false and does not
    // throw.
    EXPECT_FALSE(files.writeAtomic(files.documentsDir() / "no-such-folder" / "savefile2.qvd", "x"));
    EXPECT_EQ(files.readWhole(save), "old save");
}

TEST_F(AtomicWrite, FailedWriteIntoAReadOnlyFolderLeavesTheOldFile) {
    // Root passes permission checks, so the write would succeed and the test would prove nothing.
    if (::geteuid() == 0) GTEST_SKIP() << "root writes into read-only folders";
    // Creating or renaming an entry needs write permission on the folder, not on the file. Read
    // and execute stay, so the folder can still be listed and entered.
    std::filesystem::permissions(files.documentsDir(), std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    bool wrote = files.writeAtomic(save, "new save");
    // The rights are restored before anything is checked, so the temporary folder can be removed
    // whatever the outcome.
    std::filesystem::permissions(files.documentsDir(), std::filesystem::perms::owner_all);
    EXPECT_FALSE(wrote);
    EXPECT_EQ(files.readWhole(save), "old save");
}

}  // namespace
