/*
 * Holds one widget placed on an HMI: the fields it travels with in JSON, plus run-time display
 * state. That display state includes values, staleness, size, toolbox flags, highlight, the view
 * object and command statuses. A setter changes the state and fires a field signal, followed by
 * changed, on a notifier that is created only when someone first asks for it. A widget that nobody
 * listens to fires nothing. Widgets are built from JSON, from loose data, or as copies of another
 * widget. toJson omits every unset key, so a widget read and written back keeps the same keys.
 */
#include "data/models/hmi_widget_model.h"

#include "data/models/json_fields.h"
#include "data/models/json_write_hmi.h"

HmiWidgetModel::HmiWidgetModel() = default;

HmiWidgetModel::~HmiWidgetModel() = default;

HmiWidgetNotifier* HmiWidgetModel::notifier() const {
    // Made on first request, even through a const widget. Until then _notify and notifyListeners
    // do nothing.
    if (!_notifier)
        _notifier = std::make_unique<HmiWidgetNotifier>();
    return _notifier.get();
}

void HmiWidgetModel::notifyListeners() {
    if (_notifier)
        emit _notifier->changed();
}

void HmiWidgetModel::_notify(void (HmiWidgetNotifier::*fieldSignal)()) {
    if (!_notifier)
        return;
    (_notifier.get()->*fieldSignal)();
    emit _notifier->changed();
}

std::shared_ptr<HmiWidgetModel> HmiWidgetModel::fromJson(JsonValue json) {
    JsonFields fields(json, "a widget");
    auto widget = std::make_shared<HmiWidgetModel>();
    // Every key is optional here, unlike the HMI's own keys. A missing key leaves its field unset.
    widget->xPos = fields.optionalReal("xPos");
    widget->yPos = fields.optionalReal("yPos");
    widget->title = fields.optionalText("title");
    widget->type = fields.optionalText("type");
    widget->id = fields.optionalIntegerPart("id");
    widget->accountId = fields.optionalIntegerPart("accountId");
    widget->scale = fields.optionalIntegerPart("scale");
    widget->deviceId = fields.optionalIntegerPart("deviceId");
    widget->hmiId = fields.optionalIntegerPart("hmiId");
    widget->writeable = fields.optionalFlag("writeable");
    widget->bitmask = fields.optionalIntegerPart("bitmask");
    widget->_readTags(fields.optionalList("tags"));
    widget->inverted = fields.optionalFlag("inverted");
    widget->ledType = fields.optionalText("ledType");
    return widget;
}

void HmiWidgetModel::_readTags(std::optional<JsonArray> tagList) {
    // A missing or null tags key gives no list, which differs from an empty one. toJson writes
    // tags back only when a list exists.
    if (!tagList) {
        tags.reset();
        return;
    }
    std::vector<TagModel>& list = tags.emplace();
    list.reserve(tagList->size());
    for (JsonValue tag : *tagList)
        list.push_back(TagModel::fromJson(tag));
}

// Fills only the ten fields passed in. Writeable, bitmask, inverted, ledType and all run-time
// state keep their defaults.
std::shared_ptr<HmiWidgetModel>
HmiWidgetModel::fromData(std::optional<qint64> accountId, std::optional<qint64> deviceId,
                         std::optional<qint64> hmiId, std::optional<qint64> id, std::optional<qint64> scale,
                         std::optional<double> xPos, std::optional<double> yPos,
                         std::optional<std::vector<TagModel>> tags, std::optional<QString> title,
                         std::optional<QString> type) {
    auto widget = std::make_shared<HmiWidgetModel>();
    widget->accountId = accountId;
    widget->deviceId = deviceId;
    widget->hmiId = hmiId;
    widget->id = id;
    widget->scale = scale;
    widget->xPos = xPos;
    widget->yPos = yPos;
    widget->tags = std::move(tags);
    widget->title = std::move(title);
    widget->type = std::move(type);
    return widget;
}

// Makes a fresh widget with no notifier, values or statuses. The fields listed here carry over,
// including the size.
std::shared_ptr<HmiWidgetModel> HmiWidgetModel::copy(const HmiWidgetModel& other) {
    auto widget = std::make_shared<HmiWidgetModel>();
    widget->accountId = other.accountId;
    widget->deviceId = other.deviceId;
    widget->hmiId = other.hmiId;
    widget->id = other.id;
    widget->scale = other.scale;
    widget->title = other.title;
    widget->type = other.type;
    widget->xPos = other.xPos;
    widget->yPos = other.yPos;
    widget->bitmask = other.bitmask;
    widget->inverted = other.inverted;
    widget->ledType = other.ledType;
    widget->_width = other._width;
    widget->_height = other._height;
    if (other.tags) {
        std::vector<TagModel>& tags = widget->tags.emplace();
        tags.reserve(other.tags->size());
        for (const TagModel& source : *other.tags) {
            TagModel tag;
            tag.tagName = source.tagName;
            tag.rangeMin = source.rangeMin;
            tag.rangeMax = source.rangeMax;
            tag.goodRangeMin = source.goodRangeMin;
            tag.goodRangeMax = source.goodRangeMax;
            tag.units = source.units;
            tag.threshold = source.threshold;
            tag.selectOptions = source.selectOptions;
            tag.channelId = source.channelId;
            tag.writeable = source.writeable;
            tag.valueType = source.valueType;
            // Each copied tag is enabled, whatever the source tag's flag was.
            tag.enabled = true;
            tags.push_back(std::move(tag));
        }
    }
    return widget;
}

nlohmann::ordered_json HmiWidgetModel::toJson() const {
    // putIfSet leaves out a key whose value is unset. Keys follow the same order as fromJson.
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    putIfSet(json, "xPos", xPos);
    putIfSet(json, "yPos", yPos);
    putIfSet(json, "title", title);
    putIfSet(json, "type", type);
    putIfSet(json, "id", id);
    putIfSet(json, "accountId", accountId);
    putIfSet(json, "scale", scale);
    putIfSet(json, "deviceId", deviceId);
    putIfSet(json, "hmiId", hmiId);
    putIfSet(json, "writeable", writeable);
    putIfSet(json, "bitmask", bitmask);
    if (tags) {
        nlohmann::ordered_json list = nlohmann::ordered_json::array();
        for (const TagModel& tag : *tags)
            list.push_back(tag.toJson());
        json["tags"] = std::move(list);
    }
    putIfSet(json, "inverted", inverted);
    putIfSet(json, "ledType", ledType);
    return json;
}

void HmiWidgetModel::setValues(std::vector<HmiWidgetValueModel> values) {
    // Values and statuses notify on every call, even when they are unchanged. The other setters
    // below skip a call that changes nothing.
    _values = std::move(values);
    _notify(&HmiWidgetNotifier::valuesChanged);
}

void HmiWidgetModel::setValuesStale(bool stale) {
    // For example, calling with true twice in a row fires valuesChanged only once.
    if (_valuesStale == stale)
        return;
    _valuesStale = stale;
    _notify(&HmiWidgetNotifier::valuesChanged);
}

void HmiWidgetModel::setSize(double width, double height) {
    // Both sizes must match to skip. A change to either dimension alone still notifies.
    if (_width == width && _height == height)
        return;
    _width = width;
    _height = height;
    _notify(&HmiWidgetNotifier::sizeChanged);
}

void HmiWidgetModel::setToolboxFlags(bool isDragging, bool isMenuItem) {
    if (_isDragging == isDragging && _isMenuItem == isMenuItem)
        return;
    _isDragging = isDragging;
    _isMenuItem = isMenuItem;
    _notify(&HmiWidgetNotifier::toolboxFlagsChanged);
}

void HmiWidgetModel::setHighlighted(std::optional<bool> highlighted) {
    if (_highlighted == highlighted)
        return;
    _highlighted = highlighted;
    _notify(&HmiWidgetNotifier::highlightedChanged);
}

void HmiWidgetModel::setHmiWidget(QObject* view) {
    // Compares only the pointer: setting the same view again emits nothing.
    if (_hmiWidget == view)
        return;
    _hmiWidget = view;
    _notify(&HmiWidgetNotifier::hmiWidgetChanged);
}

void HmiWidgetModel::setCommandStatuses(std::vector<HmiCommandStatus> statuses) {
    _commandStatuses = std::move(statuses);
    _notify(&HmiWidgetNotifier::commandStatusesChanged);
}
