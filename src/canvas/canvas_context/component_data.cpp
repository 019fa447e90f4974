/*
 * Builds, moves and serialises a component into ordered JSON, whose keys keep insertion order;
 * points and sizes become two-number arrays, and an empty parent id or absent dynamic data becomes
 * null.
 */
#include "canvas/canvas_context/component_data.h"

#include "data/models/hmi_widget_model.h"

#include <QUuid>

namespace {

// Gives [x, y] or [width, height].
nlohmann::ordered_json pair(double first, double second) {
    return nlohmann::ordered_json::array({first, second});
}

} // namespace

// Without an id, a fresh UUID without braces is drawn. The component starts with z order 0 and has
// no parent, children or connections.
ComponentData::ComponentData(std::shared_ptr<HmiWidgetModel> dynamicData, QSizeF size, QSizeF minSize,
                             QString type, std::optional<QString> id, QPointF position)
    : _id(id ? *id : QUuid::createUuid().toString(QUuid::WithoutBraces)), _position(position), _size(size),
      _minSize(minSize), _type(std::move(type)), _dynamicData(std::move(dynamicData)) {}

ComponentData::~ComponentData() = default;

// Notifies even for a zero offset.
void ComponentData::move(QPointF offset) {
    _position += offset;
    emit changed();
}

nlohmann::ordered_json ComponentData::toJson() const {
    nlohmann::ordered_json json;
    json["id"] = _id.toStdString();
    json["position"] = pair(_position.x(), _position.y());
    json["size"] = pair(_size.width(), _size.height());
    json["min_size"] = pair(_minSize.width(), _minSize.height());
    json["type"] = _type.toStdString();
    json["z_order"] = _zOrder;
    json["parent_id"] =
        _parentId.isEmpty() ? nlohmann::ordered_json() : nlohmann::ordered_json(_parentId.toStdString());
    auto children = nlohmann::ordered_json::array();
    for (const auto& child : _childrenIds)
        children.push_back(child.toStdString());
    json["children_ids"] = children;
    auto connections = nlohmann::ordered_json::array();
    for (const auto& connection : _connections)
        connections.push_back(connection.toJson());
    json["connections"] = connections;
    json["dynamic_data"] = _dynamicData ? _dynamicData->toJson() : nlohmann::ordered_json();
    return json;
}

// For a log line, e.g. position (12.5, 3.0) prints as "(12.5, 3)".
QString ComponentData::toString() const {
    return QStringLiteral("Component data (%1), position: (%2, %3)")
        .arg(_id, QString::number(_position.x()), QString::number(_position.y()));
}
