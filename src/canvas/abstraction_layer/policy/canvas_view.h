#pragma once

#include <QObject>
#include <QUrl>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

// What a policy gives the canvas to draw: a QML component and the objects it is made with. The canvas
// views load it; a view without a component is the empty view.
class CanvasView {
    Q_GADGET
    QML_VALUE_TYPE(canvasView)
    Q_PROPERTY(QUrl component READ component CONSTANT)
    Q_PROPERTY(QVariantMap properties READ properties CONSTANT)
    Q_PROPERTY(bool empty READ isEmpty CONSTANT)

public:
    CanvasView() = default;
    CanvasView(QUrl component, QVariantMap properties = {})
        : _component(std::move(component)), _properties(std::move(properties)) {}

    QUrl component() const { return _component; }
    QVariantMap properties() const { return _properties; }
    bool isEmpty() const { return _component.isEmpty(); }

    // The same component made with the same objects: a view already made from it stays.
    Q_INVOKABLE bool equals(const CanvasView& other) const { return *this == other; }
    friend bool operator==(const CanvasView& left, const CanvasView& right) {
        return left._component == right._component && left._properties == right._properties;
    }

private:
    QUrl _component;
    QVariantMap _properties;
};
Q_DECLARE_METATYPE(CanvasView)
