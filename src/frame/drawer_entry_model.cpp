/*
 * Presents the drawer entries as list rows and shows the alternate glyph for entries in the
 * alternate set. The code point, glyph and weight roles all come from codePointAt. A change to the
 * set therefore only refreshes those three roles, and only on rows whose membership changed.
 */
#include "frame/drawer_entry_model.h"

#include "core/ui/glyphs.h"

DrawerEntryModel::DrawerEntryModel(QObject* parent)
    : QAbstractListModel(parent), _entries(allDrawerEntries()) {}

int DrawerEntryModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(_entries.size());
}

// Expects a row in range; data() checks the index before it calls this.
int DrawerEntryModel::codePointAt(int row) const {
    const DrawerEntry entry = _entries.at(row);
    return _alternate.contains(entry) ? drawerAlternateGlyph : drawerEntryGlyph(entry);
}

QVariant DrawerEntryModel::data(const QModelIndex& index, int role) const {
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const DrawerEntry entry = _entries.at(index.row());
    // Drawn solid: every drawer glyph is free only in that style.
    switch (role) {
    case KeyRole:
        return drawerEntryKey(entry);
    case TitleRole:
        return drawerEntryTitle(entry);
    case CodePointRole:
        return codePointAt(index.row());
    case GlyphRole:
        return Glyphs::fontAwesome(codePointAt(index.row()), true);
    case GlyphWeightRole:
        return Glyphs::fontAwesomeWeight(codePointAt(index.row()), true);
    default:
        return {};
    }
}

QHash<int, QByteArray> DrawerEntryModel::roleNames() const {
    return {{KeyRole, "key"},
            {TitleRole, "title"},
            {CodePointRole, "codePoint"},
            {GlyphRole, "glyph"},
            {GlyphWeightRole, "glyphWeight"}};
}

// Compares each row's membership before and after, so an entry that is in both sets, or in
// neither, emits nothing. Example: going from {Hmi, Logout} to {Hmi, Devices} refreshes only the
// Devices and Logout rows.
void DrawerEntryModel::setAlternateGlyphEntries(const QList<DrawerEntry>& entries) {
    const QList<DrawerEntry> before = std::exchange(_alternate, entries);
    for (int row = 0; row < _entries.size(); ++row) {
        const DrawerEntry entry = _entries.at(row);
        if (before.contains(entry) != _alternate.contains(entry)) {
            const QModelIndex changed = index(row);
            emit dataChanged(changed, changed, {CodePointRole, GlyphRole, GlyphWeightRole});
        }
    }
}
