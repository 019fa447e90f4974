#pragma once

#include <QObject>
#include <QString>

// A link between two components, with a flag that shows its joints. This client never makes one; the
// canvas model keeps an (empty) map of them so that the link operations have something to look in.
class LinkData : public QObject {
    Q_OBJECT

public:
    explicit LinkData(QString id) : _id(std::move(id)) {}

    QString id() const { return _id; }
    bool areJointsVisible() const { return _jointsVisible; }
    void hideJoints() { _jointsVisible = false; }
    void notifyListeners() { emit changed(); }

signals:
    void changed();

private:
    QString _id;
    bool _jointsVisible = false;
};
