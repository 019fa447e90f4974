#pragma once

#include "core/async/turn_queue.h"
#include "data/models/hmi_widget_model.h"
#include "data/models/json_fields.h"

#include <QColor>
#include <QCoro/QCoroTask>
#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QString>
#include <memory>
#include <nlohmann/json.hpp>
#include <string_view>
#include <vector>

// One HMI screen as the service stores it: a named canvas with its role ids and placed widgets.
struct HmiModel {
    static constexpr QRgb materialOrange = 0xFFFF9800;
    static constexpr QRgb materialPurple = 0xFF9C27B0;

    qint64 id = -1; // -1 until the service gave the HMI an id
    QString name;
    qint64 accountId = 0;
    QString iconName; // Font Awesome style and glyph name, "solid pump"
    QColor tabColor = QColor::fromRgba(materialOrange);
    QColor shadeColor = QColor::fromRgba(materialPurple);
    qint64 modifyRoleId = 0; // permission "hmiModify"
    qint64 editRoleId = 0;   // permission "hmiEdit"
    qint64 viewRoleId = 0;   // stored and sent, never tested here
    qint64 createdByUserId = 0;
    std::vector<std::shared_ptr<HmiWidgetModel>> widgets;

    // Run-time fields, never in JSON, owned by the HMI editor: the source of widgets dropped on its
    // canvas, the subscription on it and the editor's own object, from which a drop finds its state holder.
    QPointer<QObject> widgetStream;
    QMetaObject::Connection widgetSubscription;
    QPointer<QObject> editorContext;
    // Saves of this HMI run one at a time, whichever repository makes them: a save that starts while the
    // create is unanswered must PUT to the new id, not POST a second HMI.
    TurnQueue saveTurns;

    // Every key is required: a missing or null key or a value of the wrong JSON type fails the read.
    static std::shared_ptr<HmiModel> fromJson(JsonValue json);
    // All eleven keys in order, the widgets through HmiWidgetModel::toJson.
    nlohmann::ordered_json toJson() const;

    // Stores the stream and subscribes to it, ending any earlier subscription: each widget model that
    // `signal` of `stream` carries goes to onWidget.
    template <class Stream, class Signal, class Handler>
    void setStream(Stream* stream, Signal signal, Handler onWidget) {
        QObject::disconnect(widgetSubscription);
        widgetStream = stream;
        widgetSubscription = QObject::connect(stream, signal, stream, std::move(onWidget));
    }
    QCoro::Task<> cancelSubscriptions();

private:
    // Decimal digits of the 32-bit ARGB value with an optional sign ("0x" switches to hexadecimal); a
    // text that does not parse is Material orange.
    static QColor _colorFromJson(std::string_view text);
    static std::string _colorToJson(const QColor& color);
};
