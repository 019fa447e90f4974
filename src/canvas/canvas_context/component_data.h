#pragma once

#include "canvas/canvas_context/connection.h"

#include <QObject>
#include <QPointF>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <vector>

class HmiWidgetModel;

// One object on the canvas, in canvas pixels. Always held through std::shared_ptr; the views reach the
// shared owner again through weak_from_this(). changed() is the notification: the views showing the
// component rebuild on it.
class ComponentData : public QObject, public std::enable_shared_from_this<ComponentData> {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("components are made in C++")
    Q_PROPERTY(QString id READ id CONSTANT)
    Q_PROPERTY(QString type READ type CONSTANT)
    Q_PROPERTY(QPointF position READ position NOTIFY changed)
    Q_PROPERTY(QSizeF size READ size NOTIFY changed)
    Q_PROPERTY(QSizeF minSize READ minSize NOTIFY changed)
    Q_PROPERTY(int zOrder READ zOrder NOTIFY changed)

public:
    // Without an id the component gets a fresh random UUID.
    ComponentData(std::shared_ptr<HmiWidgetModel> dynamicData, QSizeF size, QSizeF minSize, QString type,
                  std::optional<QString> id = std::nullopt, QPointF position = {});
    ~ComponentData() override;

    QString id() const { return _id; }
    QString type() const { return _type; }
    QPointF position() const { return _position; }
    QSizeF size() const { return _size; }
    QSizeF minSize() const { return _minSize; }
    int zOrder() const { return _zOrder; }
    const std::shared_ptr<HmiWidgetModel>& dynamicData() const { return _dynamicData; }

    QString parentId() const { return _parentId; }
    void setParentId(const QString& parentId) { _parentId = parentId; }
    const QStringList& childrenIds() const { return _childrenIds; }
    void setChildrenIds(const QStringList& childrenIds) { _childrenIds = childrenIds; }
    const std::vector<Connection>& connections() const { return _connections; }

    // By an offset in canvas pixels; notifies.
    void move(QPointF offset);
    void notifyListeners() { emit changed(); }

    nlohmann::ordered_json toJson() const;
    QString toString() const;

signals:
    void changed();

private:
    QString _id;
    QPointF _position;
    QSizeF _size;
    QSizeF _minSize;
    QString _type;
    int _zOrder = 0;
    QString _parentId;
    QStringList _childrenIds;
    std::vector<Connection> _connections;
    std::shared_ptr<HmiWidgetModel> _dynamicData;
};
