/*
 * Lets a test case run again in a child copy of the test binary that has no session bus. The child
 * is marked by an environment variable and pointed at a bus socket path inside an empty temporary
 * directory. The parent fails the case unless the child finishes within a minute with exit code
 * zero.
 */
#include "support/secret_service_rerun.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

namespace {

constexpr auto withoutSecretServiceVariable = "BRENVOX_TEST_WITHOUT_SECRET_SERVICE";

} // namespace

bool runsWithoutSecretService() {
    return qEnvironmentVariableIsSet(withoutSecretServiceVariable);
}

void rerunWithoutSecretService(const QString& testFunction) {
    QTemporaryDir scratch;
    QVERIFY(scratch.isValid());
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(withoutSecretServiceVariable), QStringLiteral("1"));
    // The socket path names a file inside a fresh scratch directory where nothing is made, so
    // every bus connection the child tries fails.
    environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"),
                       QStringLiteral("unix:path=") + scratch.filePath(QStringLiteral("no-bus")));
    QProcess child;
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::MergedChannels);
    // Passing only the function name makes QTest run just that one case in the child.
    child.start(QCoreApplication::applicationFilePath(), {testFunction});
    QVERIFY2(child.waitForFinished(60000), "the run without a secret service hung");
    const QByteArray output = child.readAll();
    // The channels are merged, so the child's whole output becomes the failure message.
    QVERIFY2(child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0, output.constData());
}
