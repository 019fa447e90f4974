/*
 * Installs an event filter, owned by the window, that answers the window's own paint events with
 * update() and consumes them; all other events pass on untouched.
 */
#include "app/expose_repaint.h"

#include <QEvent>
#include <QObject>
#include <QQuickWindow>

namespace {

class PaintAsUpdate : public QObject {
public:
    explicit PaintAsUpdate(QQuickWindow& window) : QObject(&window), _window(window) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != &_window || event->type() != QEvent::Paint)
            return false;
        _window.update();
        event->accept();
        return true;
    }

private:
    QQuickWindow& _window;
};

} // namespace

void ExposeRepaint::install(QQuickWindow& window) {
    window.installEventFilter(new PaintAsUpdate(window));
}
