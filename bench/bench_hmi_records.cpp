// Reading a 5 MB HMI list answer into records: the client's JSON parse (JsonDocument::parse) and
// HmiModel::fromJson of every HMI, beside a bare simdjson parse of the same text with a parser that is
// reused, and beside nlohmann::ordered_json::parse. Parse plus records must cost no more than 2 times the
// bare parse on the default heap. The ratios printed at the end come from the three run in turn, each call
// timed alone; freeing the records afterwards is timed apart.
//
// The client parses every answer into a document of its own, so each parse takes fresh memory for the
// tape (about eight bytes per byte of JSON). glibc serves blocks that large with mmap by default, which
// makes every parse fault its pages in anew; the second run in turn keeps every block on the heap, so that
// freed blocks are reused as a long-running client would see with a pooled document.
#include "data/api/json_document.h"
#include "data/models/hmi_model.h"

#include "bench_figure.h"
#include "bench_timing.h"
#include <QByteArray>
#include <algorithm>

#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <malloc.h>
#include <memory>
#include <nlohmann/json.hpp>
#include <simdjson.h>
#include <vector>

namespace {

using bench::median;

using json = nlohmann::ordered_json;
using bench::Clock;
using bench::millisecondsSince;
using HmiList = std::vector<std::shared_ptr<HmiModel>>;

constexpr double recordsRatioLimit = 2.0;

QByteArray answer;

struct Ratios {
    double records = 0.0;  // parse + records / bare parse
    double nlohmann = 0.0; // nlohmann parse / bare parse
    double freeing = 0.0;  // freeing the records and the document / bare parse
};
Ratios defaultHeap;
Ratios reusedHeap;

json tag(int index, bool multiSelect) {
    json result = {{"tagName", "Channel " + std::to_string(index)},
                   {"rangeMin", 0.0},
                   {"rangeMax", 100.0 + index % 7},
                   {"units", index % 2 ? "psi" : "ft"},
                   {"goodRangeMin", 5.5},
                   {"goodRangeMax", 95.25},
                   {"valueType", multiSelect ? "multiselect" : "analog"},
                   {"threshold", 1.0}};
    if (multiSelect)
        result["selectOptions"] = json::array({{{"value", 0.0}, {"label", "Stopped"}, {"color", "ff9e9e9e"}},
                                               {{"value", 1.0}, {"label", "Running"}, {"color", "ff4caf50"}},
                                               {{"value", 2.0}, {"label", "Fault"}, {"color", "fff44336"}}});
    result["channelId"] = 1 + index % 8;
    result["writeable"] = index % 3 == 0;
    result["decimals"] = index % 3;
    result["enabled"] = true;
    return result;
}

json widget(int hmiId, int index) {
    static const char* types[] = {"radial_gauge_1", "text_box_1",   "led_1",
                                  "linear_gauge_1", "tank_graph_1", "pump_controller_1"};
    const bool pump = index % 6 == 5;
    const int tagCount = pump ? 5 : 1 + index % 3;
    json tags = json::array();
    for (int position = 0; position < tagCount; ++position)
        tags.push_back(tag(index + position, pump || position == 2));
    return {{"xPos", 20.0 + index * 13.5},
            {"yPos", 40.0 + index * 7.25},
            {"title", "Widget " + std::to_string(hmiId) + "." + std::to_string(index)},
            {"type", types[index % 6]},
            {"id", hmiId * 1000 + index},
            {"accountId", 1},
            {"scale", 1},
            {"deviceId", 101 + index % 3},
            {"hmiId", hmiId},
            {"writeable", index % 2 == 0},
            {"bitmask", 65535},
            {"tags", std::move(tags)},
            {"inverted", false},
            {"ledType", "LED"}};
}

// About 5 MB: a hundred HMIs of 60 widgets, about 15 000 tags and as many options.
QByteArray largeAnswer() {
    json hmis = json::array();
    size_t size = 0;
    for (int hmiId = 1; size < 5 * 1024 * 1024; ++hmiId) {
        json widgets = json::array();
        for (int index = 0; index < 60; ++index)
            widgets.push_back(widget(hmiId, index));
        json hmi = {{"id", hmiId},
                    {"name", "Station " + std::to_string(hmiId)},
                    {"accountId", 1},
                    {"iconName", "solid pump"},
                    {"tabColor", "4294940672"},
                    {"shadeColor", "4288423856"},
                    {"modifyRoleId", 2},
                    {"editRoleId", 3},
                    {"viewRoleId", 4},
                    {"createdByUserId", 1},
                    {"widgets", std::move(widgets)}};
        size += hmi.dump().size() + 1;
        hmis.push_back(std::move(hmi));
    }
    return QByteArray::fromStdString(hmis.dump());
}

size_t bareParse(simdjson::dom::parser& parser) {
    simdjson::dom::element root;
    if (parser.parse(answer.constData(), size_t(answer.size())).get(root) != simdjson::SUCCESS)
        std::abort();
    return root.get_array().size();
}

size_t nlohmannParse() {
    return json::parse(answer.constData(), answer.constData() + answer.size()).size();
}

// What HmiRepository does with the answer of GET mobile/hmis/{accountId}, from the client's parse on.
struct Read {
    JsonDocumentPointer document;
    HmiList hmis;
};

Read readRecords() {
    Read read{JsonDocument::parse(answer), {}};
    const JsonArray hmis = asArray(read.document->root(), "the answer");
    read.hmis.reserve(hmis.size());
    for (JsonValue hmi : hmis)
        read.hmis.push_back(HmiModel::fromJson(hmi));
    return read;
}

void simdjsonParse(benchmark::State& state) {
    simdjson::dom::parser parser;
    for (auto _ : state)
        benchmark::DoNotOptimize(bareParse(parser));
}

void orderedJsonParse(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(nlohmannParse());
}

void hmiRecords(benchmark::State& state) {
    for (auto _ : state) {
        Read read = readRecords();
        benchmark::DoNotOptimize(read.hmis.data());
        state.PauseTiming();
        read = {};
        state.ResumeTiming();
    }
}

// The three in turn, the order rotating, so that a change in machine load falls on all alike; the ratios of
// the medians are the figures that count.
void inTurn(benchmark::State& state, Ratios& ratios) {
    simdjson::dom::parser parser;
    std::vector<double> bare, ordered, records, freeing;
    for (auto _ : state) {
        const size_t first = bare.size() % 3;
        for (size_t turn = 0; turn < 3; ++turn) {
            const auto start = Clock::now();
            switch ((first + turn) % 3) {
            case 0:
                benchmark::DoNotOptimize(bareParse(parser));
                bare.push_back(millisecondsSince(start));
                break;
            case 1:
                benchmark::DoNotOptimize(nlohmannParse());
                ordered.push_back(millisecondsSince(start));
                break;
            default: {
                Read read = readRecords();
                records.push_back(millisecondsSince(start));
                const auto freed = Clock::now();
                read = {};
                freeing.push_back(millisecondsSince(freed));
                break;
            }
            }
        }
    }
    ratios = {median(records) / median(bare), median(ordered) / median(bare), median(freeing) / median(bare)};
    state.counters["simdjson_ms"] = median(bare);
    state.counters["nlohmann_ms"] = median(ordered);
    state.counters["records_ms"] = median(records);
    state.counters["free_ms"] = median(freeing);
}

void inTurnDefaultHeap(benchmark::State& state) {
    inTurn(state, defaultHeap);
}

void inTurnReusedHeap(benchmark::State& state) {
    // Every block from the heap, and freed ones kept there.
    if (mallopt(M_MMAP_MAX, 0) != 1 || mallopt(M_TRIM_THRESHOLD, 1024 * 1024 * 1024) != 1)
        state.SkipWithError("mallopt refused");
    inTurn(state, reusedHeap);
}

void printRatios(const char* heap, const Ratios& ratios) {
    std::printf("%s: parse + records / bare simdjson parse %.2f; "
                "nlohmann::ordered_json::parse / bare %.2f; parse + records / nlohmann %.2f; "
                "freeing them / bare %.2f\n",
                heap, ratios.records, ratios.nlohmann, ratios.records / ratios.nlohmann, ratios.freeing);
}

} // namespace

BENCHMARK(simdjsonParse)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(orderedJsonParse)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(hmiRecords)->Unit(benchmark::kMillisecond)->MinTime(1.0);
// Last: the second keeps glibc from using mmap for the rest of the process.
BENCHMARK(inTurnDefaultHeap)->Unit(benchmark::kMillisecond)->MinTime(5.0);
BENCHMARK(inTurnReusedHeap)->Unit(benchmark::kMillisecond)->MinTime(5.0);

int main(int argc, char** argv) {
    answer = largeAnswer();
    std::printf("answer: %.2f MB of JSON, %zu HMIs\n", double(answer.size()) / (1024.0 * 1024.0),
                readRecords().hmis.size());

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (defaultHeap.records > 0.0)
        printRatios("default heap", defaultHeap);
    if (reusedHeap.records > 0.0)
        printRatios("reused heap", reusedHeap);
    // Last, for tools/bench.sh: the default heap, as the client runs.
    if (defaultHeap.records <= 0.0)
        return 0;
    return bench::printFigure("hmi-records", defaultHeap.records, recordsRatioLimit) ? 0 : 1;
}
