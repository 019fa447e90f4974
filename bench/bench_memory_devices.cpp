// Peak resident memory of the client with the big account loaded on the devices page (lists, alert
// definitions and latest values), and what it consists of: the answer texts, the parsed documents and the
// records. A second reload must not raise the peak. Each reload comes after the client has rested long
// enough to give freed memory back, as between an operator's refreshes; `--back-to-back` reloads without
// the rest and without the release. The stand-in runs as its own process (`brenvox-standin --big`), so only
// the client is measured. Target: a peak of at most 110 MiB over the first visit and after every reload.
// Run under tools/with-secret-service.sh.
#include "bloc/device/device_bloc.h"
#include "bvxdata/bvxdata.h"
#include "data/api/answer_reading.h"
#include "data/api/brenvox_api_client.h"
#include "data/api/idle_memory_release.h"
#include "data/api/json_document.h"
#include "data/models/alert_definition_with_metadata_model.h"
#include "data/models/device_model.h"
#include "data/models/value_model.h"
#include "demo_big_account.h"
#include "demo_data.h"
#include "screens/devices/devices_page_state.h"
#include "services/secure_storage_service.h"
#include "services/storage_service.h"

#include "bench_figure.h"
#include "bench_stall.h"

#include <QCoro/QCoroTask>
#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <malloc.h>
#include <vector>

namespace {

constexpr double mebibyte = 1024.0 * 1024.0;
constexpr int reloads = 5;
constexpr double peakLimitMiB = 110.0;

// A field of /proc/self/status in bytes (VmRSS, VmHWM).
double statusBytes(const char* field) {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith(field))
            return line.mid(qsizetype(qstrlen(field)) + 1).trimmed().split(' ').first().toDouble() * 1024.0;
    }
    return 0;
}

double residentBytes() {
    return statusBytes("VmRSS:");
}

double peakBytes() {
    return statusBytes("VmHWM:");
}

// Starts a new peak at the present resident size.
void resetPeak() {
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (clear.open(QIODevice::WriteOnly))
        clear.write("5");
}

// Bytes the allocator has handed out and not had back.
double allocatedBytes() {
    const struct mallinfo2 info = mallinfo2();
    return double(info.uordblks + info.hblkhd);
}

struct Share {
    double allocated = 0;
    double resident = 0;
};

template <class Make> auto measured(Share& share, Make make) {
    malloc_trim(0);
    const double allocatedBefore = allocatedBytes(), residentBefore = residentBytes();
    auto made = make();
    share.allocated += allocatedBytes() - allocatedBefore;
    share.resident += residentBytes() - residentBefore;
    return made;
}

void printShare(const char* what, const Share& share) {
    std::printf("  %-44s %8.1f MiB allocated %8.1f MiB resident\n", what, share.allocated / mebibyte,
                share.resident / mebibyte);
}

// An answer's text as the client receives it: with the slack that lets it be parsed in place.
QByteArray received(const QByteArray& answer) {
    QByteArray text;
    text.reserve(answer.size() + JsonDocument::parsingSlack);
    text.append(answer);
    return text;
}

// What the three big answers of the page cost, each part held as the page holds it. The answers are made
// here and dropped after: the client never holds the stand-in's copy, so the peaks must not count it.
void printBreakdown() {
    Share text, document, records;
    {
        const demo::big::Answers answers = demo::big::makeAnswers();
        const QByteArray devicesText = measured(text, [&] { return received(answers.devices); });
        const QByteArray valuesText = measured(text, [&] { return received(answers.values); });
        const QByteArray alertsText = measured(text, [&] { return received(answers.alerts); });
        const JsonDocumentPointer devicesDocument =
            measured(document, [&] { return JsonDocument::parse(devicesText); });
        const JsonDocumentPointer valuesDocument =
            measured(document, [&] { return JsonDocument::parse(valuesText); });
        const JsonDocumentPointer alertsDocument =
            measured(document, [&] { return JsonDocument::parse(alertsText); });
        const auto devices =
            measured(records, [&] { return DeviceModel::listFromJson(devicesDocument->root()); });
        const auto values =
            measured(records, [&] { return ValueModel::batchFromJson(valuesDocument->root()); });
        const auto alerts =
            measured(records, [&] { return AlertLoadAnswer::fromJson(alertsDocument->root()); });
        std::printf("What the page's three big answers consist of (devices %.1f MiB, values %.1f MiB, alerts "
                    "%.1f MiB of text):\n",
                    double(answers.devices.size()) / mebibyte, double(answers.values.size()) / mebibyte,
                    double(answers.alerts.size()) / mebibyte);
        printShare("answer texts", text);
        printShare("parsed documents", document);
        printShare("records (devices, values, definitions)", records);
    }
    IdleMemoryRelease::releaseNow();
}

int loadedStates(devices::DeviceBloc& bloc, int& count) {
    QObject::connect(&bloc, &BlocBase::stateChanged, &bloc, [&bloc, &count] {
        if (std::holds_alternative<devices::DevicesPageLoadedState>(bloc.state()))
            ++count;
    });
    return count;
}

void require(bool ok, const char* what) {
    if (!ok) {
        std::fprintf(stderr, "bench_memory_devices: %s did not finish\n", what);
        std::exit(1);
    }
}

} // namespace

int main(int argc, char** argv) {
    bench::prepareQuietStart();
    QGuiApplication application(argc, argv);
    const bool backToBack = application.arguments().contains(QStringLiteral("--back-to-back"));
    if (backToBack)
        IdleMemoryRelease::setRest(std::chrono::milliseconds(-1));
    // The client at rest until the freed memory has been given back.
    std::vector<double> releaseTimes;
    const auto rest = [backToBack, &releaseTimes] {
        const int before = IdleMemoryRelease::releases();
        if (backToBack)
            return;
        require(bench::waitUntil([&] { return IdleMemoryRelease::releases() > before; }, 20000),
                "the release of freed memory");
        releaseTimes.push_back(IdleMemoryRelease::lastReleaseMilliseconds());
    };
    QTemporaryDir scratch;

    // The stand-in in a process of its own, so that its answers are not counted here.
    const QString readyFile = scratch.filePath(QStringLiteral("ready"));
    QProcess service;
    service.start(QStringLiteral(BRENVOX_STANDIN_PATH),
                  {QStringLiteral("--big"), QStringLiteral("--ready-file"), readyFile});
    require(bench::waitUntil([&] { return QFile::exists(readyFile); }, 30000), "the stand-in's start");
    QFile ready(readyFile);
    require(ready.open(QIODevice::ReadOnly), "the ready file");
    QUrl baseUrl;
    for (const QByteArray& line : ready.readAll().split('\n')) {
        if (line.startsWith("API_URL="))
            baseUrl = QUrl(QString::fromUtf8(line.mid(8)));
    }
    bench::useDemoSession(scratch, baseUrl);

    const double start = residentBytes();

    int loaded = 0;
    {
        DevicesPageState page;
        loadedStates(page.bloc(), loaded);
        resetPeak();
        page.start();
        require(bench::waitUntil([&] { return loaded >= 2; }), "the first visit");
        const double afterVisit = peakBytes();
        const double residentAfterVisit = residentBytes();
        std::vector<double> peaks;
        for (int reload = 1; reload <= reloads; ++reload) {
            rest();
            page.pullToRefresh();
            require(bench::waitUntil([&] { return loaded >= 2 + reload; }), "a reload");
            peaks.push_back(peakBytes());
        }
        rest();
        std::printf("Resident memory, MiB (pool threshold %lld bytes; %s):\n",
                    static_cast<long long>(AnswerReading::poolThreshold()),
                    backToBack ? "reloads back to back, nothing given back"
                               : "each reload after a rest that gave freed memory back");
        std::printf("  %-44s %8.1f\n", "before the page", start / mebibyte);
        std::printf("  %-44s %8.1f\n", "peak over the first visit", afterVisit / mebibyte);
        std::printf("  %-44s %8.1f\n", "resident with the page loaded", residentAfterVisit / mebibyte);
        std::printf("  %-44s %8.1f\n",
                    backToBack ? "resident after the last reload"
                               : "resident after the last reload and a rest",
                    residentBytes() / mebibyte);
        if (!releaseTimes.empty()) {
            std::printf("  %-44s", "each release on the reading pool, ms");
            for (const double took : releaseTimes)
                std::printf(" %.1f", took);
            std::printf("\n");
        }
        for (size_t reload = 0; reload < peaks.size(); ++reload) {
            const bool raised = reload > 0 && peaks[reload] > peaks[reload - 1];
            std::printf("  peak after reload %zu %33.1f  %s\n", reload + 1, peaks[reload] / mebibyte,
                        reload == 0 ? ""
                        : raised    ? "(raised)"
                                    : "(not raised)");
        }
        bench::printFigure("memory-first-visit", afterVisit / mebibyte, peakLimitMiB, " MiB");
        bench::printFigure("memory-reloads", *std::max_element(peaks.begin(), peaks.end()) / mebibyte,
                           peakLimitMiB, " MiB");
    }
    // After the client's peaks, which its allocations would otherwise shape.
    printBreakdown();
    BrenvoxApiClient::resetForTests();
    service.terminate();
    service.waitForFinished(5000);
    return 0;
}
