// The longest stall of the user-interface thread while the big account loads over real HTTP from the
// stand-in (on a thread of its own): the devices page's first visit and reloads, the HMI list with the
// 200-widget HMI, and the alerts page with 5,000 definitions. Each load runs with every answer read on the
// user-interface thread and with large answers read on the thread pool; the rows print both and their
// ratio. The figures that count are the pool's, as the client reads: at most one frame at 60 Hz each.
// Run under tools/with-secret-service.sh (the session ids live in the keyring).
#include "bloc/device/device_bloc.h"
#include "bloc/hmi/hmi_bloc.h"
#include "bvxdata/bvxdata.h"
#include "data/api/answer_reading.h"
#include "data/api/brenvox_api_client.h"
#include "data/api/idle_memory_release.h"
#include "data/repository/account_repository.h"
#include "data/repository/device_repository.h"
#include "data/repository/location_repository.h"
#include "demo_big_account.h"
#include "demo_data.h"
#include "screens/alerts/alerts_page_state.h"
#include "screens/devices/devices_page_state.h"
#include "services/secure_storage_service.h"
#include "services/storage_service.h"
#include "standin_thread.h"

#include "bench_figure.h"
#include "bench_stall.h"

#include <QCoro/QCoroTask>
#include <QGuiApplication>
#include <cstdio>
#include <cstdlib>
#include <cxxabi.h>
#include <typeinfo>

namespace {

using bench::Heartbeat;

constexpr int rounds = 3;
constexpr int reloads = 3;
constexpr double frameMs = 16.0;

template <class State> std::string stateName(const State& state) {
    return std::visit(
        [](const auto& alternative) {
            int status = 0;
            char* readable = abi::__cxa_demangle(typeid(alternative).name(), nullptr, nullptr, &status);
            std::string name = status == 0 ? readable : typeid(alternative).name();
            std::free(readable);
            return name.substr(name.rfind(':') == std::string::npos ? 0 : name.rfind(':') + 1);
        },
        state);
}

struct Stall {
    double longestMs = 0;
    std::string during;
};

// Counts the states of one kind a bloc emits.
template <class Loaded> struct LoadedCount {
    int count = 0;
    template <class Bloc> void follow(Bloc& bloc, Heartbeat& beat) {
        QObject::connect(&bloc, &BlocBase::stateChanged, &bloc, [this, &bloc, &beat] {
            beat.setPhase(stateName(bloc.state()));
            if (std::holds_alternative<Loaded>(bloc.state()))
                ++count;
        });
    }
};

void require(bool ok, const char* what) {
    if (!ok) {
        std::fprintf(stderr, "bench_stall_loads: %s did not finish\n", what);
        std::exit(1);
    }
}

// The client at rest until it has given freed memory back, as between an operator's refreshes. Reads
// kept on this thread never release, so a rest there is only as long.
void rest() {
    const int before = IdleMemoryRelease::releases();
    const QDeadlineTimer least(IdleMemoryRelease::defaultRest.count() + 500);
    require(bench::waitUntil([&] { return IdleMemoryRelease::releases() > before || least.hasExpired(); }),
            "a rest");
}

// First visit (lists, definitions, then the one values load), then reloads each followed by a values load;
// back to back, or each after a rest, so that it finds the memory it needs given back to the system.
Stall devicesPage(bool restFirst) {
    bvxdata::clearAll();
    Heartbeat beat;
    DevicesPageState page;
    LoadedCount<devices::DevicesPageLoadedState> loaded;
    loaded.follow(page.bloc(), beat);
    beat.start();
    page.start();
    require(bench::waitUntil([&] { return loaded.count >= 2; }), "the devices page's first visit");
    for (int reload = 0; reload < reloads; ++reload) {
        if (restFirst) {
            // The release runs under the heartbeat.
            beat.setPhase("resting");
            rest();
        }
        const int before = loaded.count;
        page.pullToRefresh();
        require(bench::waitUntil([&] { return loaded.count > before; }), "a devices reload");
        page.bloc().add(devices::DevicesPageValuesDataRefreshEvent{});
        require(bench::waitUntil([&] { return loaded.count > before + 1; }), "a values reload");
    }
    beat.stop();
    return {beat.longestMs(), beat.longestDuring()};
}

Stall devicesPageBackToBack() {
    return devicesPage(false);
}

Stall devicesPageAfterRests() {
    return devicesPage(true);
}

// The account load that ends with the HMI list (account, roles, locations, devices, HMIs).
Stall hmiList() {
    bvxdata::clearAll();
    Heartbeat beat;
    AccountRepository accounts;
    DeviceRepository devicesRepository;
    LocationRepository locations;
    HmiBloc bloc(accounts, devicesRepository, locations);
    LoadedCount<HmiListLoadedState> loaded;
    loaded.follow(bloc, beat);
    beat.start();
    for (int load = 0; load <= reloads; ++load) {
        const int before = loaded.count;
        bloc.add(AccountRequestEvent{});
        require(bench::waitUntil([&] { return loaded.count > before; }), "the HMI list");
    }
    beat.stop();
    bloc.close();
    return {beat.longestMs(), beat.longestDuring()};
}

// The alerts page's first visit (devices, locations, definitions) and its reloads.
Stall alertsPage() {
    bvxdata::clearAll();
    Heartbeat beat;
    AlertsPageState page;
    LoadedCount<alerts::AlertsPageLoadedState> loaded;
    loaded.follow(page.bloc(), beat);
    beat.start();
    page.start();
    require(bench::waitUntil([&] { return loaded.count >= 1; }), "the alerts page's first visit");
    for (int reload = 0; reload < reloads; ++reload) {
        const int before = loaded.count;
        page.refresh();
        require(bench::waitUntil([&] { return loaded.count > before; }), "an alerts reload");
    }
    beat.stop();
    return {beat.longestMs(), beat.longestDuring()};
}

// The worst of the rounds, each mode in turn so that both see the same machine; returns the pool's.
double measure(const char* name, Stall (*load)()) {
    Stall onUiThread, onPool;
    // Each load after a rest, so that none meets a release another began.
    for (int round = 0; round < rounds; ++round) {
        AnswerReading::setPoolThreshold(AnswerReading::neverOnPool);
        rest();
        const Stall ui = load();
        AnswerReading::setPoolThreshold(AnswerReading::defaultPoolThreshold);
        rest();
        const Stall pool = load();
        if (ui.longestMs > onUiThread.longestMs)
            onUiThread = ui;
        if (pool.longestMs > onPool.longestMs)
            onPool = pool;
    }
    bench::printStallRow(name, onUiThread.longestMs, onPool.longestMs, onUiThread.during, onPool.during);
    return onPool.longestMs;
}

} // namespace

int main(int argc, char** argv) {
    bench::prepareQuietStart();
    QGuiApplication application(argc, argv);
    QTemporaryDir scratch;

    StandinThread service([](StandinServer& server) {
        demo::installAll(server);
        demo::big::install(server);
    });
    if (service.apiBaseUrl().isEmpty()) {
        std::fprintf(stderr, "bench_stall_loads: the stand-in cannot listen\n");
        return 1;
    }
    bench::useDemoSession(scratch, service.apiBaseUrl());

    std::printf("Longest UI-thread stall, ms (worst of %d rounds; pool threshold %lld bytes)\n", rounds,
                static_cast<long long>(AnswerReading::defaultPoolThreshold));
    std::printf("%-34s %10s %10s %8s   %s\n", "load", "UI thread", "pool", "ratio",
                "longest during (UI | pool)");
    const double devices = measure("devices page: visit, 3 reloads", &devicesPageBackToBack);
    const double devicesAfterRests = measure("devices page: 3 reloads after rests", &devicesPageAfterRests);
    const double hmis = measure("HMI list: account load x4", &hmiList);
    const double alerts = measure("alerts page: visit, 3 reloads", &alertsPage);
    BrenvoxApiClient::resetForTests();
    bench::printFigure("stall-devices", devices, frameMs, " ms");
    bench::printFigure("stall-devices-rests", devicesAfterRests, frameMs, " ms");
    bench::printFigure("stall-hmi-list", hmis, frameMs, " ms");
    bench::printFigure("stall-alerts", alerts, frameMs, " ms");
    return 0;
}
