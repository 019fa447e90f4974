#include "demo_big_account.h"
#include "demo_data.h"
#include "demo_users_directory.h"
#include "standin_server.h"
#include "stop_signal_watcher.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <QTextStream>
#include <cstdio>

namespace {

// Written beside the target and renamed over it, so a reader never sees half a file.
bool writeReadyFile(const QString& path, const StandinServer& server) {
    const QString partial = path + QStringLiteral(".part");
    // Removing a leftover partial file makes open create it anew, so the owner-only permissions
    // apply to a file that carries the configuration secret.
    QFile::remove(partial);
    QFile file(partial);
    if (!file.open(QIODevice::WriteOnly, QFileDevice::ReadOwner | QFileDevice::WriteOwner))
        return false;
    file.write("API_URL=" + server.apiBaseUrl().toEncoded() + '\n');
    file.write("APPCONFIG_CONNECTION_STRING=" + server.appConfigConnectionString().toUtf8() + '\n');
    file.close();
    // close flushes, so the error is checked after it; the rename runs only when every write
    // succeeded, and otherwise the target is left as it was.
    return file.error() == QFileDevice::NoError &&
           std::rename(QFile::encodeName(partial).constData(), QFile::encodeName(path).constData()) == 0;
}

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication application(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("brenvox-standin"));

    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Stand-in REST service on 127.0.0.1 for tests and the demo."));
    parser.addHelpOption();
    const QCommandLineOption portOption(QStringLiteral("port"),
                                        QStringLiteral("Port to listen on (0: a free one)."),
                                        QStringLiteral("N"), QStringLiteral("0"));
    const QCommandLineOption readyFileOption(
        QStringLiteral("ready-file"), QStringLiteral("File that receives API_URL and the connection string."),
        QStringLiteral("PATH"));
    const QCommandLineOption sessionFileOption(
        QStringLiteral("session-file"),
        QStringLiteral("File that keeps the demo users' tokens across runs, so a client signs in silently."),
        QStringLiteral("PATH"));
    const QCommandLineOption bigOption(
        QStringLiteral("big"),
        QStringLiteral("Serve the demo account with 2,000 devices, 5,000 alerts and a 200-widget HMI."));
    parser.addOptions({portOption, readyFileOption, sessionFileOption, bigOption});
    parser.process(application);

    QTextStream err(stderr);
    bool portIsNumber = false;
    const uint port = parser.value(portOption).toUInt(&portIsNumber);
    // toUInt fails on text such as "abc", while "70000" parses but exceeds the 16-bit port range;
    // both exit with status 2 before anything listens.
    if (!portIsNumber || port > 65535) {
        err << "Stand-in: --port takes a number from 0 to 65535\n";
        return 2;
    }

    StopSignalWatcher stopWatcher;
    // Quitting the loop lets exec return, so the ready file is removed on SIGTERM or SIGINT.
    QObject::connect(&stopWatcher, &StopSignalWatcher::stopRequested, &application, &QCoreApplication::quit);

    StandinServer server;
    if (server.listenOnLoopback(quint16(port)) == 0) {
        err << "Stand-in: cannot listen on 127.0.0.1:" << port << '\n';
        return 1;
    }
    demo::installAll(server);
    if (parser.isSet(bigOption))
        demo::big::install(server);
    const QString sessionFile = parser.value(sessionFileOption);
    if (!sessionFile.isEmpty() && !DemoUsersDirectory::of(server)->keepTokensIn(sessionFile))
        err << "Stand-in: cannot keep the demo sessions in " << sessionFile << '\n';
    // The served base URL carries the port, known only now.
    server.setAppConfigValue(QStringLiteral("ApiBaseUrl"), server.apiBaseUrl().toString());

    QTextStream out(stdout);
    out << "Stand-in service listening on " << server.apiBaseUrl().toString() << Qt::endl;

    const QString readyFile = parser.value(readyFileOption);
    // Written last, after the ApiBaseUrl value is set, so a reader that waits for this file finds
    // the service fully set up.
    if (!readyFile.isEmpty() && !writeReadyFile(readyFile, server)) {
        err << "Stand-in: cannot write the ready file " << readyFile << '\n';
        return 1;
    }

    const int status = application.exec();
    // Removed on exit so a waiting reader never picks up the URL of a stopped service.
    if (!readyFile.isEmpty())
        QFile::remove(readyFile);
    return status;
}
