// GET and JSON decode of a 1 MB answer through BrenvoxApiClient, beside the same GET through a bare
// QNetworkAccessManager with a bare simdjson parse. Both talk to the in-process stand-in service. The
// ratio printed at the end comes from calls made in turn, and should stay under 1.10.
#include "data/api/brenvox_api_client.h"
#include "standin_server.h"

#include "bench_timing.h"
#include <QCoreApplication>
#include <QCoro/QCoroTask>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <algorithm>

#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <simdjson.h>
#include <vector>

namespace {

using bench::median;

StandinServer* standin = nullptr;
const QString path = QStringLiteral("devices/values");
double pairedRatio = 0.0;

// About 1 MB of channel values, the shape of the largest answers the client reads.
QByteArray largeAnswer() {
    nlohmann::ordered_json values = nlohmann::ordered_json::array();
    while (values.dump().size() < 1024 * 1024) {
        for (int step = 0; step < 500; ++step) {
            const int index = int(values.size());
            values.push_back({{"channelId", index},
                              {"deviceId", index / 16},
                              {"value", index * 0.25},
                              {"timestamp", "2024-05-01T12:00:00Z"},
                              {"unit", "psi"},
                              {"alarm", index % 7 == 0}});
        }
    }
    return QByteArray::fromStdString(values.dump());
}

// The interceptor runs as in the application, with the token held in memory, so that the keyring's own
// round trip is not counted as client overhead.
std::unique_ptr<BrenvoxApiClient> makeClient() {
    AuthTokenStore tokens;
    tokens.read = []() -> QCoro::Task<std::optional<QString>> { co_return QStringLiteral("bench-token"); };
    tokens.save = [](QString) -> QCoro::Task<> { co_return; };
    return std::make_unique<BrenvoxApiClient>(standin->apiBaseUrl(),
                                              std::make_unique<AuthInterceptor>(std::move(tokens)));
}

size_t getThroughClient(BrenvoxApiClient& client) {
    const HttpAnswer answer = QCoro::waitFor(client.get(path));
    return answer.json()->root().get_array().size();
}

size_t getBare(QNetworkAccessManager& network, simdjson::dom::parser& parser, const QUrl& url) {
    QNetworkReply* reply = network.get(QNetworkRequest(url));
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    loop.exec();
    const QByteArray body = reply->readAll();
    reply->deleteLater();
    return parser.parse(body.constData(), size_t(body.size())).get_array().size();
}

void throughClient(benchmark::State& state) {
    const auto client = makeClient();
    for (auto _ : state)
        benchmark::DoNotOptimize(getThroughClient(*client));
}

void bare(benchmark::State& state) {
    QNetworkAccessManager network;
    simdjson::dom::parser parser;
    const QUrl url = standin->apiBaseUrl().resolved(QUrl(path));
    for (auto _ : state)
        benchmark::DoNotOptimize(getBare(network, parser, url));
}

// Both ways in turn, call by call and in alternating order, so that a change in machine load falls on
// both alike; the ratio of the medians is the figure that counts.
void inTurn(benchmark::State& state) {
    const auto client = makeClient();
    QNetworkAccessManager network;
    simdjson::dom::parser parser;
    const QUrl url = standin->apiBaseUrl().resolved(QUrl(path));
    std::vector<double> clientTimes, bareTimes;
    for (auto _ : state) {
        const bool clientFirst = clientTimes.size() % 2 == 0;
        for (int turn = 0; turn < 2; ++turn) {
            const bool isClient = (turn == 0) == clientFirst;
            const auto start = std::chrono::steady_clock::now();
            benchmark::DoNotOptimize(isClient ? getThroughClient(*client) : getBare(network, parser, url));
            const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
            (isClient ? clientTimes : bareTimes).push_back(took.count());
        }
    }
    pairedRatio = median(clientTimes) / median(bareTimes);
    state.counters["client_ms"] = median(clientTimes);
    state.counters["bare_ms"] = median(bareTimes);
    state.counters["ratio"] = pairedRatio;
}

} // namespace

BENCHMARK(throughClient)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1.0);
BENCHMARK(bare)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1.0);
BENCHMARK(inTurn)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(5.0);

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    StandinServer server;
    if (server.listenOnLoopback() == 0)
        return 1;
    standin = &server;
    const QByteArray body = largeAnswer();
    server.setAnswer("GET", path, StandinAnswer{200, body, {}, 0, false});
    std::printf("answer: %.2f MB of JSON\n", double(body.size()) / (1024.0 * 1024.0));

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (pairedRatio > 0.0)
        std::printf("client / bare (medians of calls in turn): %.3f (overhead %+.1f %%)\n", pairedRatio,
                    (pairedRatio - 1.0) * 100.0);
    return 0;
}
