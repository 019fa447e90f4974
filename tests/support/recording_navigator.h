#pragma once

#include "services/navigator.h"

#include <QStringList>
#include <QUrl>
#include <functional>

// A navigator that writes each move as one line ("push page:/home", "replace all with page:/login") and
// attaches itself to NavigationService while it exists.
class RecordingNavigator : public Navigator {
public:
    RecordingNavigator();
    ~RecordingNavigator() override;
    RecordingNavigator(const RecordingNavigator&) = delete;
    RecordingNavigator& operator=(const RecordingNavigator&) = delete;

    void push(const QUrl& page) override { _record(QStringLiteral("push "), page); }
    void replace(const QUrl& page) override { _record(QStringLiteral("replace with "), page); }
    void replaceAll(const QUrl& page) override { _record(QStringLiteral("replace all with "), page); }
    void pop() override { _record(QStringLiteral("pop"), {}); }

    QStringList moves;
    // How a page is written in a line; its full text by default.
    std::function<QString(const QUrl&)> describe = [](const QUrl& page) { return page.toString(); };
    // Called with each line as it is recorded.
    std::function<void(const QString&)> onMove;

private:
    void _record(const QString& what, const QUrl& page);
};
