#pragma once

#include <QObject>
#include <QString>
#include <QtGlobal>

class StandinServer;

// What the list pages' view tests share: the page reads one account from the stand-in, whose answers the
// tests write. reset() stores that account's session, answers every list empty and forgets the requests.
// kind: "devices", "values", "locations" or "alerts".
class ListPageTestHelper : public QObject {
    Q_OBJECT

public:
    ListPageTestHelper(StandinServer& standin, qint64 accountId, QString token);
    ~ListPageTestHelper() override;

    Q_INVOKABLE void reset();
    // Empty caches and no message shown.
    Q_INVOKABLE void finish();

    Q_INVOKABLE void answer(const QString& kind, int status, const QString& body, int delayMs = 0);
    Q_INVOKABLE int reads(const QString& kind) const;

protected:
    // What a page's helper adds to reset() and finish().
    virtual void onReset() {}
    virtual void onFinish() {}

private:
    QString _pathOf(const QString& kind) const;

    StandinServer& _standin;
    const qint64 _accountId;
    const QString _token;
};
