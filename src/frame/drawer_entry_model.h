#pragma once

#include "frame/drawer_entry.h"

#include <QAbstractListModel>
#include <QList>
#include <QtQml/qqmlregistration.h>

// The drawer's tiles for the view, one row per entry in drawer order: key, title, the code point drawn
// and its text and weight in the Font Awesome family. Entries drawn with the alternate glyph change in
// place.
class DrawerEntryModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("the entries of a PageFrame")

public:
    enum Role { KeyRole = Qt::UserRole + 1, TitleRole, CodePointRole, GlyphRole, GlyphWeightRole };
    Q_ENUM(Role)

    explicit DrawerEntryModel(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    QList<DrawerEntry> alternateGlyphEntries() const { return _alternate; }
    void setAlternateGlyphEntries(const QList<DrawerEntry>& entries);
    // The code point the row draws.
    int codePointAt(int row) const;

private:
    QList<DrawerEntry> _entries;
    QList<DrawerEntry> _alternate;
};
