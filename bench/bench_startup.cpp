// Start-up of the client as a whole process, beside a bare Qt Quick window that shows one Text: from the
// process start to the first frame of the sign-in screen (no stored session, the stand-in answering the
// configuration read and the service), and to the process's end right after that frame. Both programs
// quit after their first frame (the client through BRENVOX_QUIT_AFTER_FIRST_FRAME) and write the
// steady-clock time of that frame. Release build, under Xvfb and a throwaway secret service:
//     xvfb-run -a -s "-screen 0 1600x1000x24" tools/with-secret-service.sh build-release/bench/bench_startup
// The ratio of the whole-process times is printed at the end: target at most 1.5.
#include "bench_figure.h"
#include "bench_timing.h"
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

using bench::Clock;

constexpr int rounds = 12;
constexpr double ratioLimit = 1.5;

[[noreturn]] void fail(const QString& what) {
    std::fprintf(stderr, "bench_startup: %s\n", qPrintable(what));
    std::fflush(nullptr);
    std::_Exit(2);
}

struct Run {
    double firstFrameMs = 0.0;
    double processMs = 0.0;
};

Run runOnce(const QString& program, const QProcessEnvironment& environment) {
    QProcess process;
    process.setProcessEnvironment(environment);
    process.setProcessChannelMode(QProcess::SeparateChannels);
    const Clock::time_point start = Clock::now();
    process.start(program, {});
    if (!process.waitForFinished(30000))
        fail(program + QStringLiteral(" did not quit after its first frame"));
    const Clock::time_point end = Clock::now();
    const QString errors = QString::fromLocal8Bit(process.readAllStandardError());
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        fail(program + QStringLiteral(" failed: ") + errors);
    static const QRegularExpression swapLine(QStringLiteral("FirstFrame: swapped at (\\d+) ns"));
    const QRegularExpressionMatch match = swapLine.match(errors);
    if (!match.hasMatch())
        fail(program + QStringLiteral(" wrote no first frame: ") + errors);
    const Clock::time_point swapped{std::chrono::nanoseconds(match.captured(1).toLongLong())};
    return {std::chrono::duration<double, std::milli>(swapped - start).count(),
            std::chrono::duration<double, std::milli>(end - start).count()};
}

// The stand-in service on a free loopback port, with the address and connection string the client reads.
struct Standin {
    QProcess process;
    QString apiUrl;
    QString connectionString;

    explicit Standin(const QString& program, const QString& readyFile) {
        process.start(program, {QStringLiteral("--ready-file"), readyFile});
        for (int wait = 0; wait < 100 && !QFile::exists(readyFile); ++wait)
            QThread::msleep(100);
        QThread::msleep(100);
        QFile file(readyFile);
        if (!file.open(QIODevice::ReadOnly))
            fail(QStringLiteral("the stand-in did not get ready"));
        for (const QString& line : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'))) {
            if (line.startsWith(QLatin1String("API_URL=")))
                apiUrl = line.mid(8);
            else if (line.startsWith(QLatin1String("APPCONFIG_CONNECTION_STRING=")))
                connectionString = line.mid(28);
        }
        if (apiUrl.isEmpty())
            fail(QStringLiteral("the stand-in's ready file has no API_URL"));
    }
    ~Standin() {
        process.terminate();
        process.waitForFinished(5000);
    }
};

} // namespace

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    const QDir benchFolder(QCoreApplication::applicationDirPath());
    const QString client = benchFolder.absoluteFilePath(QStringLiteral("../src/brenvox-hmi"));
    const QString bare = benchFolder.absoluteFilePath(QStringLiteral("startup_bare_window"));
    const QString standinProgram =
        benchFolder.absoluteFilePath(QStringLiteral("../tools/standin/brenvox-standin"));
    for (const QString& program : {client, bare, standinProgram})
        if (!QFile::exists(program))
            fail(program + QStringLiteral(" is not built"));
    if (qEnvironmentVariableIsEmpty("DISPLAY"))
        fail(QStringLiteral("no DISPLAY: run under xvfb-run"));

    QTemporaryDir folder;
    Standin standin(standinProgram, folder.filePath(QStringLiteral("ready")));
    QProcessEnvironment clientEnvironment = QProcessEnvironment::systemEnvironment();
    clientEnvironment.insert(QStringLiteral("BRENVOX_DEFAULT_API_URL"), standin.apiUrl);
    clientEnvironment.insert(QStringLiteral("BRENVOX_APPCONFIG_CONNECTION_STRING"), standin.connectionString);
    clientEnvironment.insert(QStringLiteral("BRENVOX_QUIT_AFTER_FIRST_FRAME"),
                             QStringLiteral("signinScreen"));
    // No stored session (the secret service is a throwaway one) and a settings folder of the bench's own.
    clientEnvironment.insert(QStringLiteral("XDG_CONFIG_HOME"), folder.filePath(QStringLiteral("config")));
    const QProcessEnvironment bareEnvironment = QProcessEnvironment::systemEnvironment();

    // The first run of each fills the file caches and is not counted.
    runOnce(client, clientEnvironment);
    runOnce(bare, bareEnvironment);
    std::vector<double> clientFirst, clientProcess, bareFirst, bareProcess;
    for (int round = 0; round < rounds; ++round) {
        // In turn, the order alternating, so that a change in machine load falls on both alike.
        for (int turn = 0; turn < 2; ++turn) {
            const bool clientNow = (turn == 0) == (round % 2 == 0);
            const Run run = clientNow ? runOnce(client, clientEnvironment) : runOnce(bare, bareEnvironment);
            (clientNow ? clientFirst : bareFirst).push_back(run.firstFrameMs);
            (clientNow ? clientProcess : bareProcess).push_back(run.processMs);
        }
    }
    const double ratio = bench::median(clientProcess) / bench::median(bareProcess);
    std::printf("median of %d runs each, from the process start:\n", rounds);
    std::printf(
        "  to the first frame:  client (sign-in screen) %8.1f ms   bare window %8.1f ms   ratio %.2f\n",
        bench::median(clientFirst), bench::median(bareFirst),
        bench::median(clientFirst) / bench::median(bareFirst));
    std::printf(
        "  whole process:       client (sign-in screen) %8.1f ms   bare window %8.1f ms   ratio %.2f\n",
        bench::median(clientProcess), bench::median(bareProcess), ratio);
    bench::printFigure("startup-ratio", ratio, ratioLimit);
    return 0;
}
