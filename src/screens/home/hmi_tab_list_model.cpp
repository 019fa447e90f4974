/*
 * Presents the HMI tabs to QML as a flat list model with three roles; setHmis rebuilds every row
 * at once.
 */
#include "screens/home/hmi_tab_list_model.h"

#include "core/ui/glyphs.h"
#include "data/models/hmi_model.h"

int HmiTabListModel::rowCount(const QModelIndex& parent) const {
    // Only the invisible root has children, as a flat list requires.
    return parent.isValid() ? 0 : int(_tabs.size());
}

QVariant HmiTabListModel::data(const QModelIndex& index, int role) const {
    // Invalid or out-of-range rows, and unknown roles, give an empty variant.
    if (!index.isValid() || index.row() >= _tabs.size())
        return {};
    const Tab& tab = _tabs.at(index.row());
    switch (role) {
    case NameRole:
        return tab.name;
    case GlyphRole:
        return tab.glyph;
    case GlyphWeightRole:
        return tab.glyphWeight;
    default:
        return {};
    }
}

QHash<int, QByteArray> HmiTabListModel::roleNames() const {
    return {{NameRole, "name"}, {GlyphRole, "glyph"}, {GlyphWeightRole, "glyphWeight"}};
}

void HmiTabListModel::setHmis(const std::vector<std::shared_ptr<HmiModel>>& hmis) {
    // The reset makes views drop all rows and read them again. Each entry of hmis is dereferenced,
    // so none may be null.
    beginResetModel();
    _tabs.clear();
    for (const std::shared_ptr<HmiModel>& hmi : hmis) {
        _tabs.append(Tab{hmi->name, Glyphs::fontAwesomeByName(hmi->iconName),
                         Glyphs::fontAwesomeWeightByName(hmi->iconName)});
    }
    endResetModel();
}
