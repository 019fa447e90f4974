/*
 * Builds one ComponentData per WidgetFactory::widgetTypes entry when constructed, each with its
 * own empty HmiWidgetModel. tiles() hands out raw pointers owned by _tiles, which stay valid only
 * as long as this object.
 */
#include "widgets/hmi/hmi_draggable_menu_tiles.h"

#include "canvas/canvas_context/component_data.h"
#include "data/models/hmi_widget_model.h"

HmiDraggableMenuTiles::HmiDraggableMenuTiles(QObject* parent) : QObject(parent) {
    for (const WidgetType& type : WidgetFactory::widgetTypes())
        _tiles.push_back(getMenuWidgetComponentData(type));
}

HmiDraggableMenuTiles::~HmiDraggableMenuTiles() = default;

std::shared_ptr<ComponentData> HmiDraggableMenuTiles::getComponentData(const WidgetType& type) {
    return std::make_shared<ComponentData>(std::make_shared<HmiWidgetModel>(), type.size, type.size,
                                           type.type);
}

std::shared_ptr<ComponentData> HmiDraggableMenuTiles::getMenuWidgetComponentData(const WidgetType& type) {
    // Only the first size argument becomes the 50-unit square; the second stays the kind's size.
    return std::make_shared<ComponentData>(std::make_shared<HmiWidgetModel>(), QSizeF(tileSize, tileSize),
                                           type.size, type.type);
}

QList<ComponentData*> HmiDraggableMenuTiles::tiles() const {
    QList<ComponentData*> list;
    for (const auto& tile : _tiles)
        list.append(tile.get());
    return list;
}
