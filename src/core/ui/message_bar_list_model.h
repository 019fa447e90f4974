#pragma once

#include <QAbstractListModel>
#include <QColor>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <optional>

// The message bar on screen, as a list of at most one row with its text, durationMs and color. The next bar
// is a new row, so its view is made anew.
class MessageBarListModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("the message bars of ToastService")

public:
    enum Role { TextRole = Qt::UserRole + 1, DurationMsRole, ColorRole };
    Q_ENUM(Role)

    struct MessageBar {
        QString text;
        int durationMs;
        QColor color;
    };

    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    const std::optional<MessageBar>& shown() const { return _shown; }
    // Replaces the bar on screen with bar, or with none.
    void show(std::optional<MessageBar> bar);

private:
    std::optional<MessageBar> _shown;
};
