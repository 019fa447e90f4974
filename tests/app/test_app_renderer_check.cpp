#include "app/glx_client_vendor.h"
#include "app/view_warm_up.h"

#include <QGuiApplication>
#include <QOpenGLContext>
#include <QQuickWindow>
#include <QThread>
#include <QtTest>
#include <atomic>

#include "support/await_task.h"

// The graphics driver's one-off check, run before the first window as the client does at start: on X11
// with a driver that makes its throwaway context on a pbuffer it runs on a pool thread, and the first
// window's render loop follows the answer it kept.
class TestAppRendererCheck : public QObject {
    Q_OBJECT

private slots:
    void theCheckRunsAsideOnlyWhereItMakesNoWindow_data() {
        QTest::addColumn<QString>("platform");
        QTest::addColumn<QByteArray>("vendor");
        QTest::addColumn<bool>("aside");
        QTest::newRow("X11, Mesa") << "xcb" << QByteArray("Mesa Project and SGI") << true;
        QTest::newRow("X11, NVIDIA") << "xcb" << QByteArray("NVIDIA Corporation") << true;
        QTest::newRow("X11, old ATI driver: a hidden window") << "xcb" << QByteArray("ATI") << false;
        QTest::newRow("X11, Chromium: a hidden window") << "xcb" << QByteArray("Chromium") << false;
        QTest::newRow("X11, no vendor named") << "xcb" << QByteArray() << false;
        QTest::newRow("Wayland") << "wayland" << QByteArray("Mesa Project and SGI") << false;
        QTest::newRow("offscreen") << "offscreen" << QByteArray() << false;
    }
    void theCheckRunsAsideOnlyWhereItMakesNoWindow() {
        QFETCH(QString, platform);
        QFETCH(QByteArray, vendor);
        QFETCH(bool, aside);
        QCOMPARE(ViewWarmUp::checkCanRunAside(platform, vendor), aside);
    }

    void theFirstWindowDrawsAsTheCheckAnswered() {
        // This display's own driver takes the pool thread, so the rest of this test covers that path.
        QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
        QVERIFY(ViewWarmUp::checkCanRunAside(QGuiApplication::platformName(),
                                             GlxClientVendor::ofApplicationDisplay()));

        QThread* const here = QThread::currentThread();
        QThread* resumedOn = nullptr;
        awaitTask([](QThread*& resumedOn) -> QCoro::Task<> {
            co_await ViewWarmUp::checkRenderer();
            resumedOn = QThread::currentThread();
        }(resumedOn));
        QCOMPARE(resumedOn, here);

        QQuickWindow window;
        window.resize(200, 100);
        std::atomic<QThread*> swappedOn{nullptr};
        connect(
            &window, &QQuickWindow::frameSwapped, &window,
            [&swappedOn] { swappedOn.store(QThread::currentThread()); }, Qt::DirectConnection);
        window.show();
        QTRY_VERIFY(swappedOn.load() != nullptr);
        // A render thread of its own exactly when the kept answer allows threaded OpenGL.
        QCOMPARE(swappedOn.load() != here, QOpenGLContext::supportsThreadedOpenGL());
    }
};

QTEST_MAIN(TestAppRendererCheck)
#include "test_app_renderer_check.moc"
