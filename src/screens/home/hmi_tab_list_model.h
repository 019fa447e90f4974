#pragma once

#include <QAbstractListModel>
#include <QList>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <memory>
#include <vector>

struct HmiModel;

// The home page's bottom-bar items, one per HMI in list order: its name and the glyph its icon names
// (an empty glyph for a name the glyph table lacks).
class HmiTabListModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("the tabs of HomePageState")

public:
    enum Role { NameRole = Qt::UserRole + 1, GlyphRole, GlyphWeightRole };
    Q_ENUM(Role)

    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    void setHmis(const std::vector<std::shared_ptr<HmiModel>>& hmis);

private:
    struct Tab {
        QString name;
        QString glyph;
        int glyphWeight;
    };
    QList<Tab> _tabs;
};
