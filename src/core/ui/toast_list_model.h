#pragma once

#include <QAbstractListModel>
#include <QList>
#include <QString>
#include <QtQml/qqmlregistration.h>

// The toasts on screen, oldest first: each row has its toastId, title and kind.
class ToastListModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("the toasts of ToastService")

public:
    enum Role { ToastIdRole = Qt::UserRole + 1, TitleRole, KindRole };
    Q_ENUM(Role)
    // A failure toast carries the error mark; a success toast is plain.
    enum class Kind { Success, Failure };
    Q_ENUM(Kind)

    struct Toast {
        int id;
        QString title;
        Kind kind = Kind::Success;
    };

    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    const QList<Toast>& toasts() const { return _toasts; }
    void append(Toast toast);
    // False when no row has the id.
    bool remove(int id);
    void clear();

private:
    QList<Toast> _toasts;
};
