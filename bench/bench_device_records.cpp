// Reading a devices answer of 2,000 devices with 16 channels each and the matching values batch into
// records (JSON parse, DeviceModel records, the values map and its assignment to the devices), beside a bare
// simdjson parse and an nlohmann::ordered_json::parse of the same two texts. The ratios printed at the end
// come from the three run in turn; records must cost no more than 2 times the bare parse. The records are
// read as the client reads a large list answer, one element at a time from its unparsed text. Then the alert
// load (parse, records, device annotation and activity checks) of 5,000 and of 20,000 definitions with
// history over those devices: its time must grow linearly with its size.
#include "data/api/api_outcome.h"
#include "data/api/json_document.h"
#include "data/models/device_model.h"
#include "data/repository/alert_repository.h"
#include "data/repository/device_repository.h"

#include "bench_figure.h"
#include "bench_timing.h"
#include <QByteArray>
#include <QDateTime>
#include <algorithm>

#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <memory>
#include <nlohmann/json.hpp>
#include <simdjson.h>
#include <string>
#include <vector>

namespace {

using bench::median;

using json = nlohmann::ordered_json;

constexpr int deviceCount = 2000;
constexpr int channelsPerDevice = 16;
constexpr int definitionCount = 5000;
constexpr double recordsRatioLimit = 2.0;

const QDateTime present(QDate(2024, 5, 1), QTime(10, 0), Qt::UTC);

QByteArray devicesAnswer;
QByteArray valuesAnswer;
QByteArray alertAnswer1x;
QByteArray alertAnswer4x;
double recordsRatio = 0.0;
double nlohmannRatio = 0.0;
double documentRatio = 0.0;
double alert1xMs = 0.0;
double alert4xMs = 0.0;

const char* partNumber(int device) {
    static const char* numbers[] = {"KV-200", "DAXO-8", "QM-4", "RTU-500"};
    return numbers[device % 4];
}

json channel(int device, int slot) {
    const int id = device * 100 + slot;
    const bool multiSelect = slot % 5 == 0;
    json result = {
        {"id", id},
        {"channelId", std::to_string(slot)},
        {"channelName", "Channel " + std::to_string(slot) + " of device " + std::to_string(device)},
        {"rangeMin", slot % 2 ? json("0") : json(0.0)},
        {"rangeMax", 100.0 + slot},
        {"labelHigh", "High"},
        {"labelLow", "Low"},
        {"colorHigh", "ff4caf50"},
        {"colorLow", "ff9e9e9e"},
        {"valueType", multiSelect ? "multiselect" : "analog"},
        {"units", slot % 3 ? "psi" : "ft"},
        {"gain", 1.25},
        {"offset", -0.5},
        {"deviceId", device},
        {"lastReadingId", 900000 + id},
        {"startAddress", std::to_string(40001 + slot)},
        {"slaveId", 1},
        {"ipAddress", "10.20.0.1"},
        {"tcpPort", 502},
        {"active", true},
        {"slotName", "Slot " + std::to_string(slot)},
        {"probeType", "4-20mA"},
        {"writeable", slot % 4 == 0},
        {"mbEquipmentType", "holding"},
        {"selectionOptions", json::array()},
        {"decimalPlaces", 1},
        {"chemicalName", nullptr},
        {"specificGravity", 1.02},
        {"injectionTarget", 3.5},
        {"alertsActiveOnChannel", false},
        {"activeAlertIds", json::array()}};
    if (multiSelect)
        result["selectionOptions"] =
            json::array({{{"value", 0.0}, {"label", "Stopped"}, {"color", "ff9e9e9e"}},
                         {{"value", 1.0}, {"label", "Running"}, {"color", "ff4caf50"}}});
    return result;
}

QByteArray makeDevicesAnswer() {
    json devices = json::array();
    for (int device = 1; device <= deviceCount; ++device) {
        json channels = json::array();
        for (int slot = 1; slot <= channelsPerDevice; ++slot)
            channels.push_back(channel(device, slot));
        devices.push_back({{"id", device},
                           {"name", "Device " + std::to_string(device)},
                           {"serialNumber", "SN-" + std::to_string(100000 + device)},
                           {"latitude", 41.2611 + device * 0.0001},
                           {"longitude", -95.9409},
                           {"timezone", -6},
                           {"timezoneId", "America/Chicago"},
                           {"provisionCodeId", 7000 + device},
                           {"samplePeriod", 60},
                           {"locationId", 1 + device % 2},
                           {"accountId", 1},
                           {"partNumber", partNumber(device)},
                           {"channels", std::move(channels)},
                           {"snoozes", json::array()}});
    }
    return QByteArray::fromStdString(devices.dump());
}

QByteArray makeValuesAnswer() {
    json batch = json::array();
    for (int device = 1; device <= deviceCount; ++device) {
        json values = json::array();
        for (int slot = 1; slot <= channelsPerDevice; ++slot)
            values.push_back({{"channelId", slot},
                              {"deviceId", device},
                              {"channelName", "Channel " + std::to_string(slot)},
                              {"valueAsString", std::to_string(slot * 3.25)},
                              {"valueType", "analog"},
                              {"units", "psi"},
                              {"timeStamp", "2024-05-01T09:59:" + std::to_string(10 + slot) + "Z"},
                              {"rssi", -71}});
        batch.push_back({{"deviceId", device}, {"values", std::move(values)}});
    }
    return QByteArray::fromStdString(batch.dump());
}

QByteArray makeAlertAnswer(int definitions) {
    json entries = json::array();
    for (int index = 0; index < definitions; ++index) {
        const int id = 10000 + index;
        json history = json::array();
        for (int entry = 0; entry < 3; ++entry)
            history.push_back(
                {{"id", id * 10 + entry},
                 {"alertDefinitionId", id},
                 {"setReadingId", id * 10 + entry},
                 {"clearReadingId", (index + entry) % 3 ? 0 : 912000 + entry},
                 {"timeStamp",
                  present.addSecs(-60 * (entry * 7 + index % 5)).toString(Qt::ISODate).toStdString()}});
        entries.push_back(
            {{"alertDefinition",
              {{"id", id},
               {"accountId", 1},
               {"name", "Alert " + std::to_string(id)},
               {"isActive", 1},
               {"action", "OnThreshold(16.0,>0.5,text,email)"},
               {"script", nullptr},
               {"message", "%devname% %val% %timestamp%"},
               {"historyId", 0},
               {"locationId", 1},
               {"icon", nullptr},
               {"repeat", 30},
               {"timeThreshold", 5},
               {"channelId", 1 + index % channelsPerDevice},
               {"instantValue", 0},
               {"deviceId", 1 + index % deviceCount},
               {"bitmask", 65535}}},
             {"alertHistory", std::move(history)},
             {"alertContacts", json::array({{{"id", id * 2}, {"alertId", id}, {"contactId", 301}},
                                            {{"id", id * 2 + 1}, {"alertId", id}, {"contactId", 302}}})}});
    }
    json contacts = json::array();
    for (int contact = 0; contact < 20; ++contact)
        contacts.push_back({{"id", 301 + contact},
                            {"name", "Contact " + std::to_string(contact)},
                            {"email", "contact@example.com"},
                            {"cell", "+15550100101"},
                            {"accountId", 1},
                            {"userId", nullptr}});
    return QByteArray::fromStdString(
        json{{"alertDefinitions", std::move(entries)}, {"alertContacts", contacts}}.dump());
}

size_t bareParse(simdjson::dom::parser& parser) {
    size_t count = 0;
    for (const QByteArray* text : {&devicesAnswer, &valuesAnswer}) {
        simdjson::dom::element root;
        if (parser.parse(text->constData(), size_t(text->size())).get(root) == simdjson::SUCCESS)
            count += root.is_array() ? size_t(1) : size_t(0);
    }
    return count;
}

size_t nlohmannParse() {
    size_t count =
        json::parse(devicesAnswer.constData(), devicesAnswer.constData() + devicesAnswer.size()).size();
    count += json::parse(valuesAnswer.constData(), valuesAnswer.constData() + valuesAnswer.size()).size();
    return count;
}

// An answer as the client keeps a large list answer: its text, unparsed.
HttpAnswer listAnswer(const QByteArray& text) {
    HttpAnswer answer;
    answer.statusCode = 200;
    answer.body = JsonDocument::unparsed(text);
    return answer;
}

// What DeviceRepository does with the answers of a first device read and the values load.
bvxdata::SharedList<DeviceModel> readDevices() {
    const bvxdata::SharedList<DeviceModel> devices = ApiOutcome::readList(
        listAnswer(devicesAnswer), [](const JsonElements& elements) { return DeviceModel::listFromElements(elements); },
        DeviceModel::listFromJson);
    DeviceRepository::assignValues(
        ApiOutcome::readList(listAnswer(valuesAnswer), ValueModel::batchFromElements, ValueModel::batchFromJson),
        *devices);
    return devices;
}

bvxdata::SharedList<DeviceModel> records() {
    return readDevices();
}

// What AlertRepository does with the answer of the load.
AlertLoadAnswer alertLoad(const QByteArray& text, const std::vector<std::shared_ptr<DeviceModel>>& devices) {
    const JsonDocumentPointer document = JsonDocument::parse(text);
    AlertLoadAnswer load = AlertLoadAnswer::fromJson(document->root());
    AlertRepository::annotateDevices(load, devices, devices, [] { return present; });
    return load;
}

// The time of the call alone: what it returns is released after the clock has stopped, as the records of
// a read outlive it.
template <class Call> double timed(Call call) {
    const auto start = bench::Clock::now();
    auto result = call();
    const double milliseconds = bench::millisecondsSince(start);
    benchmark::DoNotOptimize(result);
    return milliseconds;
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

void deviceRecords(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(records());
}

// The parsers and the records in turn, the order rotating, so that a change in machine load falls on all
// alike; the ratios of the medians are the figures that count. The client's parse of a whole text
// (JsonDocument, one document that owns its memory per answer), which a list answer no longer needs, is
// timed alone as well, for comparison.
void inTurn(benchmark::State& state) {
    simdjson::dom::parser parser;
    std::vector<double> bare, ordered, documents, read;
    for (auto _ : state) {
        const size_t first = bare.size() % 4;
        for (size_t turn = 0; turn < 4; ++turn) {
            switch ((first + turn) % 4) {
            case 0:
                bare.push_back(timed([&parser] { return bareParse(parser); }));
                break;
            case 1:
                ordered.push_back(timed(nlohmannParse));
                break;
            case 2:
                documents.push_back(timed([] {
                    return std::pair(JsonDocument::parse(devicesAnswer), JsonDocument::parse(valuesAnswer));
                }));
                break;
            default:
                read.push_back(timed(records));
                break;
            }
        }
    }
    recordsRatio = median(read) / median(bare);
    nlohmannRatio = median(ordered) / median(bare);
    documentRatio = median(documents) / median(bare);
    state.counters["simdjson_ms"] = median(bare);
    state.counters["nlohmann_ms"] = median(ordered);
    state.counters["document_ms"] = median(documents);
    state.counters["records_ms"] = median(read);
    state.counters["records_ratio"] = recordsRatio;
}

// The load of 1x and 4x the definitions in turn, over the same devices.
void alertLoadInTurn(benchmark::State& state) {
    const bvxdata::SharedList<DeviceModel> devices = readDevices();
    std::vector<double> once, four;
    for (auto _ : state) {
        once.push_back(timed([&devices] { return alertLoad(alertAnswer1x, *devices); }));
        four.push_back(timed([&devices] { return alertLoad(alertAnswer4x, *devices); }));
    }
    alert1xMs = median(once);
    alert4xMs = median(four);
    state.counters["load_1x_ms"] = alert1xMs;
    state.counters["load_4x_ms"] = alert4xMs;
    state.counters["growth"] = alert4xMs / alert1xMs;
}

} // namespace

BENCHMARK(simdjsonParse)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(orderedJsonParse)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(deviceRecords)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(inTurn)->Unit(benchmark::kMillisecond)->MinTime(5.0);
BENCHMARK(alertLoadInTurn)->Unit(benchmark::kMillisecond)->MinTime(3.0);

int main(int argc, char** argv) {
    devicesAnswer = makeDevicesAnswer();
    valuesAnswer = makeValuesAnswer();
    alertAnswer1x = makeAlertAnswer(definitionCount);
    alertAnswer4x = makeAlertAnswer(4 * definitionCount);
    std::printf("devices answer: %.2f MB, values answer: %.2f MB, %zu devices\n",
                double(devicesAnswer.size()) / (1024.0 * 1024.0),
                double(valuesAnswer.size()) / (1024.0 * 1024.0), records()->size());
    std::printf("alert answers: %.2f MB (%d definitions), %.2f MB (%d definitions)\n",
                double(alertAnswer1x.size()) / (1024.0 * 1024.0), definitionCount,
                double(alertAnswer4x.size()) / (1024.0 * 1024.0), 4 * definitionCount);

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    bool withinLimits = true;
    if (recordsRatio > 0.0) {
        std::printf("parse + records / bare simdjson parse: %.2f\n", recordsRatio);
        std::printf("JsonDocument::parse of the whole texts / bare simdjson parse: %.2f\n", documentRatio);
        std::printf("nlohmann::ordered_json::parse / bare simdjson parse: %.2f\n", nlohmannRatio);
        std::printf("parse + records / nlohmann::ordered_json::parse: %.2f\n", recordsRatio / nlohmannRatio);
    }
    if (alert1xMs > 0.0) {
        // Linear: four times the definitions take about four times as long; well below 16 (quadratic).
        const double growth = alert4xMs / alert1xMs;
        std::printf("alert load: %.2f ms for %d definitions, %.2f ms for %d (x%.2f, linear is x4)\n",
                    alert1xMs, definitionCount, alert4xMs, 4 * definitionCount, growth);
        withinLimits = withinLimits && growth < 6.0;
    }
    // Last, for tools/bench.sh; a filter that skips the turns prints no figure.
    if (recordsRatio > 0.0)
        withinLimits = bench::printFigure("device-records", recordsRatio, recordsRatioLimit) && withinLimits;
    return withinLimits ? 0 : 1;
}
