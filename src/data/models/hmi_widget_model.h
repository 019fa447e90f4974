#pragma once

#include "data/models/hmi_command_status.h"
#include "data/models/hmi_widget_notifier.h"
#include "data/models/hmi_widget_value_model.h"
#include "data/models/json_fields.h"
#include "data/models/tag_model.h"

#include <QPointer>
#include <QString>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <vector>

// A widget placed on an HMI's canvas, bound to one device through its tags. The JSON fields are plain
// members, all nullable; the run-time fields (never in JSON) are set through setters that signal on the
// model's notifier, and a holder that changes JSON fields in place calls notifyListeners().
class HmiWidgetModel {
public:
    std::optional<double> xPos;
    std::optional<double> yPos;
    std::optional<QString> title;
    std::optional<QString> type;
    std::optional<qint64> id;
    std::optional<qint64> accountId;
    std::optional<qint64> scale;
    std::optional<qint64> deviceId;
    std::optional<qint64> hmiId;
    std::optional<bool> writeable;
    std::optional<qint64> bitmask;
    std::optional<std::vector<TagModel>> tags; // none when the JSON had no "tags", unlike an empty list
    std::optional<bool> inverted;
    std::optional<QString> ledType;

    // Every JSON field empty, both toolbox flags false.
    HmiWidgetModel();
    ~HmiWidgetModel();
    HmiWidgetModel(const HmiWidgetModel&) = delete;
    HmiWidgetModel& operator=(const HmiWidgetModel&) = delete;

    static std::shared_ptr<HmiWidgetModel> fromJson(JsonValue json);
    // Exactly these fields; the others stay empty (a widget dropped on the canvas).
    static std::shared_ptr<HmiWidgetModel>
    fromData(std::optional<qint64> accountId, std::optional<qint64> deviceId, std::optional<qint64> hmiId,
             std::optional<qint64> id, std::optional<qint64> scale, std::optional<double> xPos,
             std::optional<double> yPos, std::optional<std::vector<TagModel>> tags,
             std::optional<QString> title, std::optional<QString> type);
    // The placement, the LED fields and the size of the other, with new tags that share the other's
    // option lists, are enabled and have no decimals. The widget's own writeable and the other run-time
    // fields are not copied (a toolbox tile's model becomes a canvas widget).
    static std::shared_ptr<HmiWidgetModel> copy(const HmiWidgetModel& other);

    // The keys in the order of the fields; null fields are left out.
    nlohmann::ordered_json toJson() const;

    // The live values last pushed; none until the first values arrive.
    const std::optional<std::vector<HmiWidgetValueModel>>& values() const { return _values; }
    void setValues(std::vector<HmiWidgetValueModel> values);
    // The values shown are old: the last refresh failed or did not carry this widget.
    bool valuesStale() const { return _valuesStale; }
    void setValuesStale(bool stale);

    // The component size the canvas last built the widget's body with; unset until first set.
    std::optional<double> width() const { return _width; }
    std::optional<double> height() const { return _height; }
    void setSize(double width, double height);

    // Toolbox tile flags.
    bool isMenuItem() const { return _isMenuItem; }
    bool isDragging() const { return _isDragging; }
    void setToolboxFlags(bool isDragging, bool isMenuItem);

    // The widget is selected in the editor.
    std::optional<bool> highlighted() const { return _highlighted; }
    void setHighlighted(std::optional<bool> highlighted);

    // The view built last for the model.
    QObject* hmiWidget() const { return _hmiWidget; }
    void setHmiWidget(QObject* view);

    // The states of the commands last sent to the widget.
    const std::optional<std::vector<HmiCommandStatus>>& commandStatuses() const { return _commandStatuses; }
    void setCommandStatuses(std::vector<HmiCommandStatus> statuses);

    // Listeners connect to its signals; made on first use and owned by the model.
    HmiWidgetNotifier* notifier() const;
    // For changes made to the JSON fields in place: emits changed().
    void notifyListeners();

private:
    void _readTags(std::optional<JsonArray> tagList);
    // Emits the field's signal and changed(), when anyone can be listening.
    void _notify(void (HmiWidgetNotifier::*fieldSignal)());

    std::optional<std::vector<HmiWidgetValueModel>> _values;
    bool _valuesStale = false;
    std::optional<double> _width;
    std::optional<double> _height;
    bool _isMenuItem = false;
    bool _isDragging = false;
    std::optional<bool> _highlighted;
    QPointer<QObject> _hmiWidget;
    std::optional<std::vector<HmiCommandStatus>> _commandStatuses;
    mutable std::unique_ptr<HmiWidgetNotifier> _notifier;
};
