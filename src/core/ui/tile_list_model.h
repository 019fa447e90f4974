#pragma once

#include <QAbstractListModel>
#include <QHash>
#include <QSet>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <vector>

// The tiles of a list page: every tile built from the caches, the ones that pass the search in the same
// order, the search text last applied, and which tiles are open. Tiles are named by keys made of their
// records' ids, so a rebuild keeps each tile's open state; a rebuild that shows the same tiles in the same
// order updates the rows in place, so the list keeps its scroll position.
class TileListModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by a list page")
    Q_PROPERTY(QString searchText READ searchText NOTIFY searchTextChanged)

public:
    // The roles every tile has; a page's own roles start at FirstTileRole.
    enum BaseRole { ExpandedRole = Qt::UserRole + 1, KeyRole, FirstTileRole = Qt::UserRole + 16 };

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    // Stores the text and shows the tiles whose search text, ignoring case, holds it; empty shows all.
    Q_INVOKABLE void applySearch(const QString& text);
    const QString& searchText() const { return _searchText; }

    Q_INVOKABLE void setExpanded(int row, bool expanded);
    Q_INVOKABLE bool isExpanded(int row) const;
    // The key of a shown row; empty outside.
    Q_INVOKABLE QString keyAt(int row) const;

signals:
    void searchTextChanged();

protected:
    explicit TileListModel(QObject* parent = nullptr);

    // A rebuild: the search texts and keys of all the new tiles, in order; swapTiles puts the typed tiles
    // in place at the moment the rows change. The stored search text is applied again.
    void replaceTiles(std::vector<QString> searchTexts, std::vector<QString> keys,
                      const std::function<void()>& swapTiles);
    // The position among all tiles of a shown row; -1 outside.
    int tileIndex(int row) const;
    // Draws the shown rows again (what they show depends on something besides the tiles, such as a clock).
    void redrawRows();

    virtual QVariant tileData(size_t tile, int role) const = 0;
    virtual QHash<int, QByteArray> tileRoleNames() const = 0;

private:
    // The tiles whose search text holds the stored one, in order.
    std::vector<size_t> _matching() const;

    std::vector<QString> _searchTexts;
    std::vector<QString> _keys;
    std::vector<size_t> _shown;
    QString _searchText;
    QSet<QString> _expanded;
};

// The tile list of one page: Tile has a searchText member; the page says how a tile is keyed and drawn.
template <class Tile> class TileList : public TileListModel {
public:
    using TileListModel::TileListModel;

    void setTiles(std::vector<Tile> tiles) {
        std::vector<QString> searchTexts;
        std::vector<QString> keys;
        searchTexts.reserve(tiles.size());
        keys.reserve(tiles.size());
        for (const Tile& tile : tiles) {
            searchTexts.push_back(tile.searchText);
            keys.push_back(tileKeyOf(tile));
        }
        replaceTiles(std::move(searchTexts), std::move(keys), [this, &tiles] { _tiles = std::move(tiles); });
    }

    const std::vector<Tile>& allTiles() const { return _tiles; }
    const Tile* shownTile(int row) const {
        const int index = tileIndex(row);
        return index < 0 ? nullptr : &_tiles[size_t(index)];
    }
    std::vector<Tile> shownTiles() const {
        std::vector<Tile> shown;
        for (int row = 0; row < rowCount(); ++row)
            shown.push_back(*shownTile(row));
        return shown;
    }

protected:
    virtual QString tileKeyOf(const Tile& tile) const = 0;
    virtual QVariant tileDataOf(const Tile& tile, int role) const = 0;

private:
    QVariant tileData(size_t tile, int role) const final { return tileDataOf(_tiles[tile], role); }

    std::vector<Tile> _tiles;
};
