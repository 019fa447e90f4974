#pragma once

#include "canvas/abstraction_layer/policy/canvas_view.h"

#include <QObject>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QtQml/qqmlregistration.h>
#include <vector>

// One kind of HMI widget.
struct WidgetType {
    QString type;            // the value of HmiWidgetModel::type
    QSizeF size;             // of a new widget on the canvas, in canvas pixels
    QStringList defaultTags; // the tag names a new widget starts with
    bool dataDriven = true;
    int menuGlyph = 0; // Font Awesome code point of the toolbox tile, regular style
    QString bodyView;  // the QML type that draws the body
};

// The table of widget kinds and the lookups by type name. The QML views HmiWidgetBody and
// HmiWidgetMenu build a kind's body and toolbox tile from it.
class ComponentData;

class WidgetFactory : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    static constexpr auto unknownWidgetPrefix = "UnknownWidget: ";

    using QObject::QObject;

    // In toolbox order, built once.
    static const std::vector<WidgetType>& widgetTypes();
    // The row of the type; null for any other type.
    static const WidgetType* find(const QString& type);

    // The body view of the kind; empty for a type outside the table.
    Q_INVOKABLE static QUrl bodyUrl(const QString& type);
    // What the body of a type outside the table shows.
    Q_INVOKABLE static QString unknownWidgetText(const QString& type);
    // The glyph of the kind's toolbox tile; 0 (no tile) for any other type.
    Q_INVOKABLE static int menuGlyph(const QString& type);
    Q_INVOKABLE static bool isDataDriven(const QString& type);
    // 150 x 100 for a type outside the table.
    Q_INVOKABLE static QSizeF sizeOf(const QString& type);
    // Empty for a type outside the table.
    Q_INVOKABLE static QStringList defaultTagsOf(const QString& type);
    Q_INVOKABLE static QStringList typeNames();

    // The toolbox tile of the component's type, for the canvas; the empty view for any other type.
    static CanvasView getWidgetMenu(const ComponentData& component);
};
