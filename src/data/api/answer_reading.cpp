#include "data/api/answer_reading.h"

#include <algorithm>
#include <atomic>

namespace {

// Read by the client and the repositories on the user-interface thread; set by benchmarks and tests.
std::atomic<qsizetype> threshold{AnswerReading::defaultPoolThreshold};

} // namespace

qsizetype AnswerReading::poolThreshold() {
    return threshold.load(std::memory_order_relaxed);
}

void AnswerReading::setPoolThreshold(qsizetype bytes) {
    threshold.store(std::max<qsizetype>(bytes, 0), std::memory_order_relaxed);
}

QThreadPool& AnswerReading::pool() {
    static QThreadPool* const readers = [] {
        auto* made = new QThreadPool;
        made->setObjectName(QStringLiteral("answer reading"));
        made->setMaxThreadCount(1);
        made->setExpiryTimeout(-1);
        return made;
    }();
    return *readers;
}
