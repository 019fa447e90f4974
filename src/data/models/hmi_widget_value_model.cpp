/*
 * Converts one widget value record between JSON and HmiWidgetValueModel. fromJson reads each key
 * through JsonFields in the order the service writes them, so each lookup finds its key at once.
 * toJson writes all six keys back, turning empty ids, an invalid value and an invalid timestamp
 * into JSON null.
 */
#include "data/models/hmi_widget_value_model.h"

#include "core/text/date_time_text.h"
#include "data/models/json_fields.h"

namespace {

// Maps a QVariant back to JSON by its type id: signed integers as qint64, unsigned as quint64,
// lists and maps element by element. Any other type, a text included, is written as its toString()
// text.
nlohmann::ordered_json toJsonValue(const QVariant& value) {
    // An invalid QVariant is what fromJson stores for a null or missing "value", so it turns back
    // into null.
    if (!value.isValid() || value.isNull())
        return nullptr;
    switch (value.typeId()) {
    case QMetaType::Bool:
        return value.toBool();
    case QMetaType::Int:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::Short:
        return value.toLongLong();
    case QMetaType::UInt:
    case QMetaType::ULong:
    case QMetaType::ULongLong:
    case QMetaType::UShort:
        return value.toULongLong();
    case QMetaType::Double:
    case QMetaType::Float:
        return value.toDouble();
    case QMetaType::QVariantList: {
        nlohmann::ordered_json list = nlohmann::ordered_json::array();
        for (const QVariant& element : value.toList())
            list.push_back(toJsonValue(element));
        return list;
    }
    case QMetaType::QVariantMap: {
        nlohmann::ordered_json map = nlohmann::ordered_json::object();
        const QVariantMap fields = value.toMap();
        for (auto field = fields.cbegin(); field != fields.cend(); ++field)
            map[field.key().toStdString()] = toJsonValue(field.value());
        return map;
    }
    default:
        return value.toString().toStdString();
    }
}

// An empty id still writes its key, as null, so the output always has every key.
template <class T> nlohmann::ordered_json orNull(const std::optional<T>& value) {
    return value ? nlohmann::ordered_json(*value) : nlohmann::ordered_json(nullptr);
}

} // namespace

HmiWidgetValueModel HmiWidgetValueModel::fromJson(JsonValue json) {
    JsonFields fields(json, "a widget value");
    HmiWidgetValueModel model;
    // Unlike the other HMI records, the ids take a JSON integer only.
    model.widgetId = fields.optionalInteger("widgetId");
    model.accountId = fields.optionalInteger("accountId");
    model.value = fields.optionalAny("value");
    // A missing or null timestamp throws FormatException here instead of leaving an invalid
    // QDateTime.
    model.timestamp = fields.dateTime("timestamp");
    model.deviceId = fields.optionalInteger("deviceId");
    model.channelId = fields.optionalInteger("channelId");
    return model;
}

nlohmann::ordered_json HmiWidgetValueModel::toJson() const {
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    json["widgetId"] = orNull(widgetId);
    json["accountId"] = orNull(accountId);
    json["value"] = toJsonValue(value);
    // Only a model built in code can hold an invalid timestamp; it is written as null.
    json["timestamp"] = timestamp.isValid()
                            ? nlohmann::ordered_json(DateTimeText::defaultForm(timestamp).toStdString())
                            : nlohmann::ordered_json(nullptr);
    json["deviceId"] = orNull(deviceId);
    json["channelId"] = orNull(channelId);
    return json;
}
