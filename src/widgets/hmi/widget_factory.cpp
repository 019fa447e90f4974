/*
 * Holds the fixed table of HMI widget kinds and answers lookups on it by type name. Every lookup
 * goes through find, a linear search of the table, and each falls back to an empty or default
 * value when the type is not in it. Body view URLs join a fixed folder, the row's bodyView name
 * and ".qml". The toolbox tile is a canvas view of the menu QML, given the component's type.
 */
#include "widgets/hmi/widget_factory.h"

#include "canvas/canvas_context/component_data.h"

#include <algorithm>

namespace {

// Where the module keeps the body views.
constexpr auto bodyViewFolder = "qrc:/qt-project.org/imports/Brenvox/widgets/hmi/hmiWidgets/";
constexpr auto menuView = "qrc:/qt-project.org/imports/Brenvox/widgets/hmi/HmiWidgetMenu.qml";

} // namespace

const std::vector<WidgetType>& WidgetFactory::widgetTypes() {
    // A function-local static is built on the first call and then returned as the same vector, so
    // pointers from find stay valid for the program's life.
    static const std::vector<WidgetType> table{
        {"radial_gauge_1", {150, 120}, {"Channel"}, true, 0xf626, "HmiGauageWidget"},
        {"text_box_1", {180, 120}, {"Channel"}, true, 0xe1bf, "HmiTextBoxWidget"},
        {"led_1", {150, 120}, {"Channel"}, true, 0xe420, "HmiLedWidget"},
        {"linear_gauge_1", {230, 120}, {"Channel"}, true, 0xf548, "HmiLinearGauageWidget"},
        {"tank_graph_1", {410, 160}, {"Level"}, true, 0xe452, "HmiTankGraphWidget"},
        {"pump_controller_1",
         {200, 160},
         {"Run", "Running", "Speed Setpoint", "AHO", "Error"},
         true,
         0xe442,
         "HmiPumpControllerWidget"},
    };
    return table;
}

const WidgetType* WidgetFactory::find(const QString& type) {
    const auto& table = widgetTypes();
    const auto row =
        std::find_if(table.begin(), table.end(), [&](const WidgetType& kind) { return kind.type == type; });
    // Dereferencing the iterator gives a pointer into the static table, not a copy.
    return row == table.end() ? nullptr : &*row;
}

QUrl WidgetFactory::bodyUrl(const QString& type) {
    const WidgetType* kind = find(type);
    if (!kind)
        return {};
    // For example, "led_1" gives the folder followed by "HmiLedWidget.qml".
    return QUrl(QString::fromLatin1(bodyViewFolder) + kind->bodyView + QStringLiteral(".qml"));
}

QString WidgetFactory::unknownWidgetText(const QString& type) {
    return QString::fromLatin1(unknownWidgetPrefix) + type;
}

int WidgetFactory::menuGlyph(const QString& type) {
    const WidgetType* kind = find(type);
    return kind ? kind->menuGlyph : 0;
}

bool WidgetFactory::isDataDriven(const QString& type) {
    const WidgetType* kind = find(type);
    return kind && kind->dataDriven;
}

QSizeF WidgetFactory::sizeOf(const QString& type) {
    const WidgetType* kind = find(type);
    return kind ? kind->size : QSizeF(150, 100);
}

QStringList WidgetFactory::defaultTagsOf(const QString& type) {
    const WidgetType* kind = find(type);
    return kind ? kind->defaultTags : QStringList();
}

QStringList WidgetFactory::typeNames() {
    QStringList names;
    for (const WidgetType& kind : widgetTypes())
        names.append(kind.type);
    return names;
}

CanvasView WidgetFactory::getWidgetMenu(const ComponentData& component) {
    // A type outside the table gets the empty view rather than a tile.
    if (!find(component.type()))
        return {};
    return CanvasView(QUrl(QString::fromLatin1(menuView)), {{QStringLiteral("type"), component.type()}});
}
