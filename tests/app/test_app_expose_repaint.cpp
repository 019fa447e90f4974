#include "app/expose_repaint.h"

#include <QGuiApplication>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtGui/qguiapplication_platform.h>
#include <QtTest>
#include <atomic>

namespace {

// Notes whether the render thread synchronises a frame while the window is handling an expose, which is
// when the user-interface thread waits for that frame.
class ExposedWindow : public QQuickWindow {
public:
    std::atomic<bool> inExpose{false};
    std::atomic<int> syncsDuringExpose{0};
    std::atomic<int> swaps{0};

    ExposedWindow() {
        connect(
            this, &QQuickWindow::beforeSynchronizing, this,
            [this] {
                if (inExpose.load())
                    ++syncsDuringExpose;
            },
            Qt::DirectConnection);
        connect(
            this, &QQuickWindow::frameSwapped, this, [this] { ++swaps; }, Qt::DirectConnection);
    }

protected:
    bool event(QEvent* event) override {
        const bool expose = event->type() == QEvent::Expose || event->type() == QEvent::Paint;
        if (expose)
            inExpose.store(true);
        const bool handled = QQuickWindow::event(event);
        if (expose)
            inExpose.store(false);
        return handled;
    }
};

// Asks the X server to expose the whole window again, as it does when a covering window goes away.
void exposeAgain(QWindow& window);

} // namespace

// An expose of a window already on screen is drawn at the next frame; the user-interface thread does not
// wait for it.
class TestAppExposeRepaint : public QObject {
    Q_OBJECT

private slots:
    void anExposeOfAShownWindowOnlyAsksForAFrame() {
        ExposedWindow window;
        window.resize(320, 240);
        window.setColor(Qt::white);
        ExposeRepaint::install(window);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // The window is drawn: its first expose is a first expose still.
        QTRY_VERIFY(window.swaps.load() > 0);
        // The exposes that come with mapping the window are over.
        QTest::qWait(300);
        const int swapsBefore = window.swaps.load();
        const int syncsBefore = window.syncsDuringExpose.load();

        exposeAgain(window);
        QTRY_VERIFY(window.swaps.load() > swapsBefore);
        QCOMPARE(window.syncsDuringExpose.load(), syncsBefore);
    }
};

QTEST_MAIN(TestAppExposeRepaint)
#include "test_app_expose_repaint.moc"

// Last: Xlib defines macros (Expose, Window) that clash with names in Qt's headers.
#include <X11/Xlib.h>

namespace {

void exposeAgain(QWindow& window) {
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    QVERIFY(x11 && x11->display());
    XClearArea(x11->display(), Window(window.winId()), 0, 0, 0, 0, True);
    XFlush(x11->display());
}

} // namespace
