// What a large JSON reply costs the game thread, the frame it arrives in: reading the body
// there (as every reply once did), against taking the value the transport decoded on its
// own thread. The body is a 4 MB file of records, the size limit's default.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/net/curl_http.h"
#include "platform/net/reply.h"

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

}  // namespace
