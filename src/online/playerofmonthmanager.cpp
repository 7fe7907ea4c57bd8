/*
 * Fetches the list, checks it and keeps the result in a State reached through the Runtime. The
 * reply to downloadPlayers passes through decodeJsonReply and then readRecord, and only a record
 * that gets through both replaces the kept one. getPlayers hands out a reference into that state,
 * so a later download or keepPlayers changes what the reference shows. cellLabel and popupTitle
 * turn an entry's month text into what is displayed.
 */
#include "online/playerofmonthmanager.h"

#include <optional>
#include <string_view>

#include "catalogue/bakeryserver.h"
#include "platform/net/reply.h"
#include "platform/utf8.h"

namespace dd::playerofmonthmanager {
namespace {

struct State {
    explicit State(Runtime& rt) : requests(rt) {}
    bakeryserver::Requests requests;
    Record record;
    // Tells of the last download only: after a failure it is false while `record` can still hold
    // an earlier good list.
    bool connected = false;
};

State& state(Runtime& rt) { return rt.get<State>(); }

// The month text is the last field; the year is its last four characters.
constexpr std::size_t kYearChars = 4;

}  // namespace

std::optional<Record> readRecord(const nlohmann::json& body) {
    if (!body.is_object()) return std::nullopt;
    Record record;
    for (int n = 1; n <= kMaxEntries; ++n) {
        auto it = body.find("Entry" + std::to_string(n));
        // A missing number is no error and leaves a gap: with Entry1 and Entry3 in the body, the
        // record holds keys 1 and 3.
        if (it == body.end()) continue;
        const nlohmann::json& list = *it;
        if (!list.is_array() || list.size() != 6) return std::nullopt;
        for (const nlohmann::json& field : list)
            if (!field.is_string()) return std::nullopt;
        // Runs only after the checks above, as get_ref throws on a field that is not a string.
        auto text = [&](std::size_t i, std::size_t bytes) {
            return pf::utf8::plainText(list[i].get_ref<const std::string&>(), bytes, true);
        };
        record.entries[n] = Entry{.code = text(0, kMaxTextBytes),
                                  .favourites = {text(1, kMaxTextBytes), text(2, kMaxTextBytes), text(3, kMaxTextBytes)},
                                  .name = text(4, kMaxNameBytes),
                                  .month = text(5, kMaxTextBytes)};
    }
    return record;
}

void downloadPlayers(Runtime& rt, std::function<void(bool)> done) {
    const std::string url =
        bakeryserver::stampedUrl(rt, bakeryserver::serverDomain(rt), "PlayerOfMonth.json");
    // The reply comes after this call has returned, so the callback keeps a pointer to the
    // Runtime, which must outlive the request.
    Runtime* r = &rt;
    const bool sent = state(rt).requests.get(url, bakeryserver::timeoutSeconds(rt),
                                             [r, done](const pf::HttpResponse& reply) {
                                                 State& s = state(*r);
                                                 const std::optional<nlohmann::json> body = pf::decodeJsonReply(reply);
                                                 std::optional<Record> record = body ? readRecord(*body) : std::nullopt;
                                                 // Record and flag are both settled before `done`
                                                 // runs, because the listener reads them back through
                                                 // getPlayers and getConnected.
                                                 s.connected = record.has_value();
                                                 if (record) s.record = std::move(*record);
                                                 if (done) done(s.connected);
                                             });
    // Nothing was sent, so the caller is answered here, before downloadPlayers returns.
    if (!sent) {
        state(rt).connected = false;
        if (done) done(false);
    }
}

const Record& getPlayers(Runtime& rt) { return state(rt).record; }

bool getConnected(Runtime& rt) { return state(rt).connected; }

void keepPlayers(Runtime& rt, Record record) {
    state(rt).record = std::move(record);
    state(rt).connected = true;
}

Record sampleRecord() {
    Record r;
    const Entry picks[] = {
        {"BAKE42", {"ChocolateChip", "Halloween", "d7"}, "Crumb Captain", "June2015"},
        {"FLOUR7", {"d12", "d3", "Christmas1"}, "Flour Power", "July2015"},
        {"WHISK9", {"d20", "d21", "d22"}, "Whisk Taker", "August2015"},
        {"SUGAR3", {"Easter", "d5", "d9"}, "Sugar Rush", "September2015"},
        {"OVEN11", {"d30", "ChocolateChip", "d44"}, "Oven Mitt", "October2015"},
        {"ICING5", {"d61", "d62", "d63"}, "Icing Queen", "November2015"},
        {"DOUGH8", {"Thanksgiving", "d2", "d4"}, "Dough Boy", "December2015"},
        {"CRUMB2", {"d70", "d71", "d72"}, "Crumbly", "January2016"},
        {"BATCH6", {"d15", "Spring", "d16"}, "Batch Master", "February2016"},
    };
    int n = 1;
    // Numbers start at 1, as in the downloaded file, so the nine picks get keys 1 to 9.
    for (const Entry& e : picks) r.entries[n++] = e;
    return r;
}

std::string cellLabel(const std::string& month) {
    const std::size_t chars = pf::utf8::length(month);
    if (chars <= kYearChars) return month;
    // Lengths are counted in characters but cut in bytes: "Août2015" has 8 characters, so the name
    // is the first 4, which take 5 bytes, and the year starts at byte 5. Subtracting from the byte
    // size would go wrong if the last four characters were not single bytes.
    const std::string_view name = pf::utf8::prefix(month, chars - kYearChars);
    const std::string_view year = std::string_view(month).substr(name.size());
    const std::string_view century = pf::utf8::prefix(year, kYearChars - 2);
    return std::string(name) + " '" + std::string(year.substr(century.size()));
}

std::string popupTitle(const std::string& month) {
    const std::size_t chars = pf::utf8::length(month);
    if (chars <= kYearChars) return month;
    const std::string_view name = pf::utf8::prefix(month, chars - kYearChars);
    // The same split as in cellLabel, with the year left whole: "May2016" gives "May" and "2016",
    // joined by a blank.
    return std::string(name) + " " + month.substr(name.size());
}

}  // namespace dd::playerofmonthmanager
