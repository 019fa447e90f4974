#pragma once

#include "canvas/abstraction_layer/policy/canvas_view.h"

#include <QObject>
#include <QPointF>
#include <QString>
#include <QtQml/qqmlregistration.h>

class ComponentData;
class HmiPolicySet;

// What the views of the HMI policies call back: the option buttons, the toolbox tiles' bodies and the
// drop. Made and owned by its policy set; its calls end with it.
class HmiPolicyActions : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by an HmiPolicySet")

public:
    explicit HmiPolicyActions(HmiPolicySet& policies);

    // A toolbox tile's body with its flags: the kind's tile, at rest and while dragged.
    Q_INVOKABLE CanvasView componentBody(ComponentData* tile, bool dragging, bool menuItem);
    // A tile dropped, with its feedback's top-left corner in scene coordinates.
    Q_INVOKABLE void acceptDrop(ComponentData* tile, QPointF feedbackTopLeft);

    Q_INVOKABLE void remove(const QString& componentId);
    Q_INVOKABLE void showTrend(const QString& componentId);
    Q_INVOKABLE void changeSetpoints(const QString& componentId);
    Q_INVOKABLE void openProperties(const QString& componentId);

private:
    HmiPolicySet& _policies;
};
