#pragma once

#include "widgets/hmi/widget_factory.h"

#include <QList>
#include <QObject>
#include <QtQml/qqmlregistration.h>
#include <memory>
#include <vector>

class ComponentData;

// The components of the toolbox tiles, one per widget kind in table order, made new with each toolbox
// (HmiDraggableMenu) and kept as long as it.
class HmiDraggableMenuTiles : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QList<ComponentData*> tiles READ tiles CONSTANT)

public:
    static constexpr double tileSize = 50.0;

    explicit HmiDraggableMenuTiles(QObject* parent = nullptr);
    ~HmiDraggableMenuTiles() override;

    // A fresh widget model at the kind's size.
    static std::shared_ptr<ComponentData> getComponentData(const WidgetType& type);
    // The same at the tile's size, 50 x 50; the kind's size stays its minimum size.
    static std::shared_ptr<ComponentData> getMenuWidgetComponentData(const WidgetType& type);

    QList<ComponentData*> tiles() const;

private:
    std::vector<std::shared_ptr<ComponentData>> _tiles;
};
