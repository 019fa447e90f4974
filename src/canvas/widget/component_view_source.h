#pragma once

#include "canvas/abstraction_layer/policy/canvas_view.h"

#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

class ComponentData;
class DiagramEditorCanvasController;

// The view the policies give for one part of one component (its body, or the view under or over it),
// asked for again whenever the whole canvas rebuilds or the component notifies. It tells its loader only
// when the view differs from the last one: a pan rebuilds the canvas at every frame, and comparing here
// costs far less than a binding per loader doing it.
class ComponentViewSource : public QObject {
    Q_OBJECT
    Q_MOC_INCLUDE("canvas/canvas_context/component_data.h")
    Q_MOC_INCLUDE("canvas/widget/diagram_editor_canvas_controller.h")
    QML_ELEMENT
    Q_PROPERTY(DiagramEditorCanvasController* controller READ controller WRITE setController NOTIFY
                   controllerChanged)
    Q_PROPERTY(ComponentData* component READ component WRITE setComponent NOTIFY componentChanged)
    Q_PROPERTY(Part part READ part WRITE setPart NOTIFY partChanged)
    Q_PROPERTY(CanvasView view READ view NOTIFY viewChanged)

public:
    enum class Part { Body, Under, Over };
    Q_ENUM(Part)

    explicit ComponentViewSource(QObject* parent = nullptr);

    DiagramEditorCanvasController* controller() const { return _controller; }
    void setController(DiagramEditorCanvasController* controller);
    ComponentData* component() const { return _component; }
    void setComponent(ComponentData* component);
    Part part() const { return _part; }
    void setPart(Part part);
    CanvasView view() const { return _view; }

signals:
    void controllerChanged();
    void componentChanged();
    void partChanged();
    void viewChanged();

private:
    void _refresh();

    QPointer<DiagramEditorCanvasController> _controller;
    QPointer<ComponentData> _component;
    Part _part = Part::Body;
    CanvasView _view;
};
