#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <utility>

// Every message written while it is alive, with its type, and none of them reaches the console.
// One at a time: the handler it installs is process-wide.
class LogCapture {
public:
    // Only lines that start with the prefix are kept; an empty prefix keeps them all.
    explicit LogCapture(QString prefix = {});
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    // The text of each line, in the order written.
    QStringList lines() const;
    // Each line with its type, in the order written.
    const QList<std::pair<QtMsgType, QString>>& entries() const;

private:
    QtMessageHandler _previous;
};
