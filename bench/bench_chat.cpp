// One answer of the team chat's poll on the game thread: the update that refills all 50 rows
// from the kept chat, laid out with the game's real font. Three cases:
//   - the same 50 messages as the poll before (what nearly every poll brings: only the ages
//     move on);
//   - one new message in a full chat (the kept chat moves up by one, the oldest falls off);
//   - 50 messages the rows have never shown (the first answer after the loading panel).
// Target: under 2 ms for a refill of 50 rows.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "core/settings.h"
#include "online/multiplayerclient.h"
#include "online/teamchatscreen.h"
#include "platform/sdl/backend.h"
#include "support/shots.h"
#include "support/testgame.h"

namespace {

using dd::multiplayerManager::ChatMessage;

// Message `id`: everyday lengths and a few at the 20- and 100-byte bounds, each its own text.
ChatMessage message(long long id, double now) {
    static const char* const names[] = {"Crumb Queen", "Sir Sprinkles", "Dough Boy", "WWWWWWWWWWWWWWWWWWWW", "Batter Up"};
    static const char* const texts[] = {
        "Morning, bakers! Who is pushing for the next league tier this season?",
        "Back to baking!",
        "Open team gifts from the hub, then spend your Boost Tokens on showcase items. They add up so",
        "WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW",
        "Three golden cookies in a row just now",
    };
    const auto i = static_cast<std::size_t>(id % 5);
    return {.messageId = id,
            .sender = names[i],
            .senderColor = static_cast<int>(1 + id % 8),
            .time = now - 7.0 * static_cast<double>(id % 50),
            .message = std::string(texts[i]) + " " + std::to_string(id % 100000)};
}

// The kept chat from message `first` on, 50 of them.
std::vector<ChatMessage> keptFrom(long long first, double now) {
    std::vector<ChatMessage> out;
    for (long long id = first; id < first + 50; ++id) out.push_back(message(id, now));
    return out;
}

struct ChatBench {
    dd::test::TestGame game;
    pf::sdl::Backend backend{pf::sdl::BackendOptions{
        .assetDir = dd::test::assetDir(), .fontFile = DD_DEFAULT_FONT, .log = [](const std::string&) {}}};
    dd::teamchatscreen::ChatScreen* chat = nullptr;
    double now = 0;

    ChatBench() {
        backend.attach(game.engine());
        dd::settings::saveVar(game.rt(), "TeamName", "Chatters");
        chat = &dd::teamchatscreen::create(game.rt());  // online play is off: no poll goes out
        game.advance(200);
        now = static_cast<double>(game.services().clock->epochSeconds());
    }
};

void BM_ChatUpdateOfTheSameFiftyMessages(benchmark::State& state) {
    ChatBench b;
    const std::vector<ChatMessage> chat = keptFrom(1, b.now);
    b.chat->update(chat);
    for (auto _ : state) {
        state.PauseTiming();
        b.game.clock().jump(3);  // the next poll, three seconds on
        state.ResumeTiming();
        b.chat->update(chat);
    }
}
BENCHMARK(BM_ChatUpdateOfTheSameFiftyMessages)->Unit(benchmark::kMicrosecond);

void BM_ChatUpdateWithOneNewMessageInAFullChat(benchmark::State& state) {
    ChatBench b;
    long long first = 1;
    b.chat->update(keptFrom(first, b.now));
    for (auto _ : state) {
        state.PauseTiming();
        const std::vector<ChatMessage> chat = keptFrom(++first, b.now);
        b.game.clock().jump(3);
        state.ResumeTiming();
        b.chat->update(chat);
    }
}
BENCHMARK(BM_ChatUpdateWithOneNewMessageInAFullChat)->Unit(benchmark::kMicrosecond);

void BM_ChatFirstFillOfFiftyMessages(benchmark::State& state) {
    ChatBench b;
    long long first = 1;
    for (auto _ : state) {
        state.PauseTiming();
        first += 50;  // none of them shown before
        const std::vector<ChatMessage> chat = keptFrom(first, b.now);
        state.ResumeTiming();
        b.chat->update(chat);
    }
}
BENCHMARK(BM_ChatFirstFillOfFiftyMessages)->Unit(benchmark::kMillisecond);

}  // namespace
