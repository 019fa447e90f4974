/*
 * Checks how UrlLauncher answers with the platform's own opener and with a replacement backend.
 * The first test checks that an empty link, a link without a scheme and a missing local file are
 * refused, while an existing file is accepted. The second installs a backend with `setBackend`,
 * confirms it answers until `nullptr` removes it, and counts its queries.
 */
#include "services/url_launcher.h"

#include <QTemporaryFile>
#include <QtTest>

namespace {

// Refuses every link and records each one `canOpen` was asked about.
class RefusingBackend : public UrlLauncher::Backend {
public:
    bool canOpen(const QUrl& url) override {
        asked.append(url);
        return false;
    }
    bool open(const QUrl&) override { return false; }

    QList<QUrl> asked;
};

} // namespace

class TestUrlLauncher : public QObject {
    Q_OBJECT

private slots:
    void platformRefusesWhatNothingCanOpen() {
        QTemporaryFile existing;
        QVERIFY(existing.open());
        const UrlLauncher& launcher = UrlLauncher::instance();
        QVERIFY(!launcher.canLaunch(QUrl()));
        // An address with no scheme is not launchable.
        QVERIFY(!launcher.canLaunch(QUrl(QStringLiteral("support@example.com"))));
        QVERIFY(!launcher.canLaunch(QUrl::fromLocalFile(existing.fileName() + QStringLiteral(".missing"))));
        QVERIFY(launcher.canLaunch(QUrl::fromLocalFile(existing.fileName())));
    }

    void aReplacedBackendAnswersUntilRemoved() {
        QTemporaryFile existing;
        QVERIFY(existing.open());
        const QUrl file = QUrl::fromLocalFile(existing.fileName());
        RefusingBackend backend;
        UrlLauncher::instance().setBackend(&backend);
        QVERIFY(!UrlLauncher::instance().canLaunch(file));
        QCOMPARE(backend.asked, QList<QUrl>{file});
        // A failed launch logs this warning; declaring it makes the warning expected rather than
        // noise.
        QTest::ignoreMessage(QtWarningMsg, "UrlLauncher: the platform could not open a file link");
        QVERIFY(!UrlLauncher::instance().launch(file));

        UrlLauncher::instance().setBackend(nullptr);
        QVERIFY(UrlLauncher::instance().canLaunch(file));
        // The count stays at 1: neither `launch` nor the check after removal asked the backend's
        // `canOpen`.
        QCOMPARE(backend.asked.size(), 1);
    }
};

QTEST_GUILESS_MAIN(TestUrlLauncher)
#include "test_url_launcher.moc"
