#pragma once

#include "bvxdata/record_release.h"

#include <QAbstractListModel>
#include <QElapsedTimer>
#include <QHash>
#include <QSet>
#include <QString>
#include <QTimer>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <memory>
#include <vector>

// The tiles of a list page: every tile built from the caches, the ones that pass the search in the same
// order, the search text last applied, and which tiles are open. Tiles are named by keys made of their
// records' ids, so a rebuild keeps each tile's open state. A rebuild updates the rows in place, removing and
// inserting the rows whose keys come or go, so the list keeps its scroll position and the delegates of the
// rows kept; only rows that change order reset the list.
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
    // From this many tiles, what a rebuild replaces is freed on the pool rather than here.
    static constexpr size_t freedOnPoolFrom = 256;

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

    // A rebuild runs this many steps in the turn that asks for it, so a short list is built at once and a
    // long one leaves the turn to whatever asked; later turns run steps for at most buildSliceMs each.
    static constexpr int firstBuildSteps = 64;
    static constexpr int buildSliceMs = 4;
    // Runs continueBuild() on a later turn of the event loop.
    void scheduleBuildSlice();
    virtual void continueBuild() {}

private:
    // The tiles whose search text holds the stored one, in order.
    std::vector<size_t> _matching(const std::vector<QString>& searchTexts) const;
    // Removes and inserts the rows whose keys went or came and redraws the others; false, having changed
    // nothing, when kept rows changed order or a key is shown twice.
    bool _replaceRowWise(const std::vector<QString>& previousKeys, const std::vector<size_t>& shown,
                         const std::function<void()>& swapTiles);

    std::vector<QString> _searchTexts;
    std::vector<QString> _keys;
    std::vector<size_t> _shown;
    QString _searchText;
    QSet<QString> _expanded;
    QTimer _buildTimer;
};

// The tile list of one page: Tile has a searchText member; the page says how a tile is keyed and drawn.
template <class Tile> class TileList : public TileListModel {
public:
    using TileListModel::TileListModel;

    void setTiles(std::vector<Tile> tiles) {
        _build.reset();
        std::vector<QString> searchTexts;
        std::vector<QString> keys;
        searchTexts.reserve(tiles.size());
        keys.reserve(tiles.size());
        for (const Tile& tile : tiles) {
            searchTexts.push_back(tile.searchText);
            keys.push_back(tileKeyOf(tile));
        }
        _putInPlace(std::move(tiles), std::move(searchTexts), std::move(keys));
    }

    // Appends the next few tiles of a rebuild; false once there are no more.
    using BuildStep = std::function<bool(std::vector<Tile>&)>;
    // A rebuild in slices: steps run until a slice's time is up, the rest on later turns of the event
    // loop, and the rows change once, when the last step is done, before done() runs. A short list is
    // built at once. A rebuild started meanwhile replaces the one running; until the end the rows show
    // the tiles of before.
    void buildTiles(BuildStep step, std::function<void()> done = {}) {
        _build = std::make_unique<Build>();
        _build->step = std::move(step);
        _build->done = std::move(done);
        _runBuild(false);
    }
    bool isBuilding() const { return bool(_build); }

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

    void continueBuild() override { _runBuild(true); }

private:
    void _runBuild(bool timed) {
        if (!_build)
            return;
        QElapsedTimer slice;
        slice.start();
        Build& build = *_build;
        bool more = true;
        for (int steps = 0; more && (timed ? slice.elapsed() < buildSliceMs : steps < firstBuildSteps);
             ++steps) {
            more = build.step(build.tiles);
            for (size_t index = build.keys.size(); index < build.tiles.size(); ++index) {
                build.searchTexts.push_back(build.tiles[index].searchText);
                build.keys.push_back(tileKeyOf(build.tiles[index]));
            }
        }
        if (more) {
            scheduleBuildSlice();
            return;
        }
        const std::unique_ptr<Build> finished = std::move(_build);
        _putInPlace(std::move(finished->tiles), std::move(finished->searchTexts), std::move(finished->keys));
        if (finished->done)
            finished->done();
    }

    struct Build {
        BuildStep step;
        std::function<void()> done;
        std::vector<Tile> tiles;
        std::vector<QString> searchTexts;
        std::vector<QString> keys;
    };

    void _putInPlace(std::vector<Tile> tiles, std::vector<QString> searchTexts, std::vector<QString> keys) {
        replaceTiles(std::move(searchTexts), std::move(keys), [this, &tiles] { std::swap(_tiles, tiles); });
        // A long list of old tiles is freed on the pool: they may hold the last references to records.
        if (tiles.size() >= freedOnPoolFrom)
            bvxdata::freeOnPool(std::move(tiles));
    }

    QVariant tileData(size_t tile, int role) const final { return tileDataOf(_tiles[tile], role); }

    std::vector<Tile> _tiles;
    std::unique_ptr<Build> _build;
};
