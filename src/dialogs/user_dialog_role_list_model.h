#pragma once

#include <QAbstractListModel>
#include <QList>
#include <QtGlobal>
#include <QtQml/qqmlregistration.h>
#include <vector>

// The role check boxes of the user dialogs: one row per role of bvxAccountRoles, in cache order, ticked
// when its id is in the ticked list. The list keeps the order of ticking, since that is the order sent.
class UserDialogRoleListModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the user dialogs")

public:
    enum Role { NameRole = Qt::UserRole + 1, RoleIdRole, TickedRole };

    explicit UserDialogRoleListModel(QList<qint64> ticked = {}, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    // Takes bvxAccountRoles as it is now; the ticked list stays as it was.
    void rebuild();
    // Ticking appends the row's role id, unticking removes it.
    Q_INVOKABLE void setTicked(int row, bool ticked);
    const QList<qint64>& tickedIds() const { return _ticked; }

private:
    struct Row {
        qint64 id = 0;
        QString name;
    };

    std::vector<Row> _rows;
    QList<qint64> _ticked;
};
