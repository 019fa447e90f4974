#include "bvxdata/record_release.h"

#include "core/async/run_detached.h"
#include "data/api/answer_reading.h"

#include <QCoreApplication>
#include <QPointer>
#include <QThread>
#include <QTimer>
#include <vector>

namespace bvxdata {
namespace {

// A waiting value is looked at again this often; the look costs a few microseconds.
constexpr int retryMs = 50;

std::vector<std::shared_ptr<Retired>>& waiting() {
    static std::vector<std::shared_ptr<Retired>> values;
    return values;
}

QCoro::Task<> destroyOnPool(std::shared_ptr<void> unheld) {
    // Counted as a read, so the memory is given back only after it is freed.
    co_await AnswerReading::onPool([unheld = std::move(unheld)]() mutable { unheld.reset(); });
}

void sweep();

// The application's own timer, so it goes with the application (a test may make another).
QTimer& sweepTimer() {
    static QPointer<QTimer> timer;
    if (!timer) {
        timer = new QTimer(QCoreApplication::instance());
        timer->setSingleShot(true);
        QObject::connect(timer, &QTimer::timeout, timer, &sweep);
    }
    return *timer;
}

void sweep() {
    std::vector<std::shared_ptr<Retired>>& values = waiting();
    std::vector<std::shared_ptr<void>> unheld;
    std::erase_if(values, [&](const std::shared_ptr<Retired>& retired) {
        if (std::shared_ptr<void> part = retired->takeUnheld())
            unheld.push_back(std::move(part));
        return retired->empty();
    });
    for (std::shared_ptr<void>& part : unheld)
        runDetached(destroyOnPool(std::move(part)), QStringLiteral("bvxdata"));
    if (!values.empty())
        sweepTimer().start(retryMs);
}

} // namespace

namespace detail {

void keepUntilUnheld(std::shared_ptr<Retired> retired) {
    const QCoreApplication* application = QCoreApplication::instance();
    // Without the application's event loop there is no pool to wait for: freed here, as before.
    if (!application || QThread::currentThread() != application->thread())
        return;
    waiting().push_back(std::move(retired));
    // After the current turn: the caller usually still holds what it retires.
    QTimer& timer = sweepTimer();
    if (!timer.isActive() || timer.remainingTime() > 0)
        timer.start(0);
}

} // namespace detail

int retiredWaiting() {
    return int(waiting().size());
}

} // namespace bvxdata
