/*
 * Swaps in a process-wide message handler that keeps matching lines in one static record, and puts
 * the previous handler back on destruction.
 */
#include "support/log_capture.h"

namespace {

// The handler is a plain function, so what it fills lives here.
struct Captured {
    QString prefix;
    QList<std::pair<QtMsgType, QString>> entries;
};

Captured& captured() {
    static Captured state;
    return state;
}

} // namespace

LogCapture::LogCapture(QString prefix) {
    captured().prefix = std::move(prefix);
    // Cleared so lines kept by an earlier capture don't show.
    captured().entries.clear();
    // The lambda captures nothing, so it converts to the plain function pointer a handler must be.
    _previous = qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& line) {
        if (line.startsWith(captured().prefix))
            captured().entries.append({type, line});
    });
}

LogCapture::~LogCapture() {
    qInstallMessageHandler(_previous);
}

QStringList LogCapture::lines() const {
    QStringList lines;
    for (const auto& entry : captured().entries)
        lines.append(entry.second);
    return lines;
}

const QList<std::pair<QtMsgType, QString>>& LogCapture::entries() const {
    return captured().entries;
}
