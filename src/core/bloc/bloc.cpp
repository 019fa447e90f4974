/*
 * Implements the untyped half of the state holder: closing happens once, closing stops the timers
 * the bloc owns, and warnings name the bloc and event types in readable form.
 */
#include "core/bloc/bloc.h"

#include "core/errors/failure_text.h"

#include <QLoggingCategory>
#include <cstdlib>
#include <cxxabi.h>
#include <memory>

namespace {
Q_LOGGING_CATEGORY(logBloc, "brenvox.bloc")
} // namespace

BlocBase::BlocBase(QObject* parent) : QObject(parent) {}

void BlocBase::close() {
    if (_closed)
        return;
    // Set before the timers stop and before onClose, so a repeated or re-entrant close returns at
    // once and onClose runs only once.
    _closed = true;
    // Only the bloc's own timers: a child's timers (a request time-out, say) must still fire so
    // that a suspended handler resumes and stops at its guard.
    for (QTimer* timer : findChildren<QTimer*>(Qt::FindDirectChildrenOnly))
        timer->stop();
    onClose();
}

QTimer* BlocBase::startPeriodicTimer(int intervalMs, std::function<void()> tick) {
    auto* timer = new QTimer(this);
    timer->setInterval(intervalMs);
    connect(timer, &QTimer::timeout, this, std::move(tick));
    // A timer created after close stays stopped, because close only stopped the timers that
    // existed at that time.
    if (!_closed)
        timer->start();
    return timer;
}

QString BlocBase::typeName(const std::type_info& type) {
    int status = 0;
    // __cxa_demangle allocates with malloc, so the unique_ptr releases the name with std::free; a
    // null result on failure is fine.
    const std::unique_ptr<char, decltype(&std::free)> name(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), &std::free);
    // When demangling fails, the raw implementation name is shown instead.
    return QString::fromUtf8(status == 0 && name ? name.get() : type.name());
}

void BlocBase::reportMissingHandler(const std::type_info& bloc, const std::type_info& event) {
    qCWarning(logBloc).noquote()
        << QStringLiteral("Bloc: no handler for event %1 in %2").arg(typeName(event), typeName(bloc));
}

void BlocBase::reportHandlerFailure(const std::type_info& bloc, const std::type_info& event) {
    qCWarning(logBloc).noquote() << QStringLiteral("Bloc: handler for event %1 in %2 failed: %3")
                                        .arg(typeName(event), typeName(bloc), currentFailureTextForm());
}
