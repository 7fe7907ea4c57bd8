// What a large JSON reply costs the game thread, the frame it arrives in: reading the body
// there (as every reply once did), against taking the value the transport decoded on its
// own thread. The body is a 4 MB file of records, the size limit's default.
//
// Then the frame in which each reader of outside text gets such a reply (reward codes, the
// news, the royal gift, support gifts, the update notes): the worker's decode is done untimed
// first, as the transport does it, and the frame is the reader's callback with one frame after
// it. Every one must stay well inside a frame of 16 ms.
#include <benchmark/benchmark.h>

#include <functional>
#include <string>

#include "core/main.h"
#include "core/settings.h"
#include "daily/customalertnews.h"
#include "daily/redeemcodemanager.h"
#include "daily/supportgiftscreen.h"
#include "platform/engine.h"
#include "platform/http.h"
#include "platform/net/curl_http.h"
#include "platform/net/reply.h"
#include "scene/lifecycle.h"
#include "scene/polls.h"
#include "support/testgame.h"

namespace {

pf::HttpResponse largeReply() {
    pf::HttpResponse r;
    r.status = 200;
    std::string body = "{";
    for (int i = 0; body.size() < pf::kDefaultMaxReplyBytes - 100; ++i)
        body += "\"key" + std::to_string(i) + "\":[1.5,\"abc\",true,{\"x\":2}],";
    body.back() = '}';
    r.body = std::move(body);
    return r;
}

void BM_LargeReplyReadOnTheGameThread(benchmark::State& state) {
    const pf::HttpResponse reply = largeReply();
    for (auto _ : state) {
        auto value = pf::decodeJsonReply(reply);
        benchmark::DoNotOptimize(value);
        state.PauseTiming();
        value.reset();  // the game keeps it; freeing it is not the frame's cost
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LargeReplyReadOnTheGameThread)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_LargeReplyDecodedByTheTransport(benchmark::State& state) {
    pf::HttpResponse reply = largeReply();
    for (auto _ : state) {
        state.PauseTiming();
        reply.decoded = pf::decodeOffThread(reply);  // the worker thread's part
        state.ResumeTiming();
        auto value = pf::decodeJsonReply(reply);
        benchmark::DoNotOptimize(value);
        state.PauseTiming();
        value.reset();
        reply.decoded.reset();
        state.ResumeTiming();
    }
}
// Few iterations: each pays the untimed decode of the worker first.
BENCHMARK(BM_LargeReplyDecodedByTheTransport)->Unit(benchmark::kMicrosecond)->Iterations(10);

// A reply of almost the size limit: the fields the reader needs, then a long field it ignores.
pf::HttpResponse paddedReply(const nlohmann::json& fields) {
    std::string body = fields.dump();
    body.pop_back();
    body += ",\"notes\":[";
    while (body.size() < pf::kDefaultMaxReplyBytes - 100) body += "\"a line of padding the reader never needs\",";
    body.back() = ']';
    body += '}';
    pf::HttpResponse r;
    r.status = 200;
    r.body = std::move(body);
    return r;
}

pf::HttpResponse paddedText() {
    pf::HttpResponse r;
    r.status = 200;
    while (r.body.size() < pf::kDefaultMaxReplyBytes - 100) r.body += "A note of what changed in this version.\n";
    return r;
}

// One reader's frame: `ask` sends its request (untimed), then the reply arrives, decoded by
// the worker as the desktop transport does, and one frame runs.
void replyFrames(benchmark::State& state, dd::test::TestGame& game, const pf::HttpResponse& reply,
                 const std::string& urlPart, const std::function<void()>& ask) {
    pf::FakeHttp& http = *game.fakeHttp();
    for (auto _ : state) {
        state.PauseTiming();
        http.requests().clear();
        ask();
        pf::HttpResponse arrived = reply;
        arrived.decoded = pf::decodeOffThread(arrived);
        state.ResumeTiming();
        if (!http.answer(urlPart, std::move(arrived))) state.SkipWithError(("nothing asked for " + urlPart).c_str());
        game.engine().advanceFrame();
    }
}

void BM_RewardCodeReplyFrame(benchmark::State& state) {
    dd::test::TestGame game;
    const pf::HttpResponse reply = paddedReply({{"magicCookies", 5}, {"packType", "Big"}});
    int n = 0;
    replyFrames(state, game, reply, "/Codes/Get/",
                [&] { dd::redeemcodemanager::fetchRewardFromServer(game.rt(), "BIG" + std::to_string(++n)); });
}
BENCHMARK(BM_RewardCodeReplyFrame)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_NewsReplyFrame(benchmark::State& state) {
    dd::test::TestGame game;
    dd::settings::saveVar(game.rt(), "PlayCount", 5);
    dd::runMain(game.rt());
    int n = 0;
    replyFrames(state, game, paddedReply({{"uniqueName", "Big"}, {"title", "Big"}, {"message", "Read on."}}),
                "News.json", [&] {
                    dd::settings::saveVar(game.rt(), "SavedNewsAlert", "seen " + std::to_string(++n));
                    dd::game::checkForNews(game.rt());
                });
}
BENCHMARK(BM_NewsReplyFrame)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_RoyalGiftReplyFrame(benchmark::State& state) {
    dd::test::TestGame game;
    dd::runMain(game.rt());
    replyFrames(state, game, paddedReply({{"UniqueName", "Big"}, {"category", "candy"}, {"value", 5}}),
                "RoyalGift.json", [&] { dd::game::pollRoyalGift(game.rt()); });
}
BENCHMARK(BM_RoyalGiftReplyFrame)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_SupportGiftReplyFrame(benchmark::State& state) {
    dd::test::TestGame game;
    replyFrames(state, game, paddedReply({{"RequestNumber", 7}, {"Normal", 100}, {"Rainbow", 5}}), "SupportRequests/",
                [&] {
                    dd::settings::saveVar(game.rt(), "RequestNumber7", 0);  // granted afresh each time
                    (void)dd::supportgiftscreen::create(game.rt());
                });
}
BENCHMARK(BM_SupportGiftReplyFrame)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_UpdateNotesReplyFrame(benchmark::State& state) {
    dd::test::TestGame game;
    const pf::HttpResponse reply = paddedText();
    replyFrames(state, game, reply, "/p1.txt", [&] { (void)dd::customalertnews::create(game.rt()); });
}
BENCHMARK(BM_UpdateNotesReplyFrame)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
