#include "widget_config_dialog_test_helper.h"

#include "dialog_scene_test_helper.h"

#include "bloc/hmi_edit/hmi_edit_bloc.h"
#include "bvxdata/bvxdata.h"
#include "canvas/canvas_context/component_data.h"
#include "core/async/run_detached.h"
#include "data/models/device_model.h"
#include "data/models/hmi_widget_model.h"
#include "data/repository/hmi_repository.h"
#include "dialogs/show_config_hmi_widget_dialog.h"

#include <QObject>
#include <QQmlEngine>
#include <memory>
#include <utility>

namespace {

std::shared_ptr<ChannelModel> channel(const QString& slot, const QString& name) {
    auto model = std::make_shared<ChannelModel>();
    model->channelId = slot;
    model->channelName = name;
    model->rangeMin = 0;
    model->rangeMax = 10;
    return model;
}

} // namespace

// Opens the configuration dialog over a real HmiEditBloc (module BrenvoxWidgetConfigTest, singleton
// WidgetConfigTest), with one device "Station" of three channels in the device cache.
class WidgetConfigDialogTestHelper : public DialogSceneTestHelper {
    Q_OBJECT
    Q_PROPERTY(int componentNotices READ componentNotices NOTIFY componentNoticesChanged)

public:
    // "pump": the existing pump controller "P1" on Station, its first tag on slot 2 ranging 5 to 50;
    // "led": a new LED just dropped, with no device; "led, no devices": the same with an empty cache.
    Q_INVOKABLE void open(const QString& which) {
        auto devices = bvxdata::makeList<DeviceModel>();
        auto station = std::make_shared<DeviceModel>();
        station->id = 7;
        station->name = QStringLiteral("Station");
        station->channels = std::vector{channel(QStringLiteral("1"), QStringLiteral("P1 Run")),
                                        channel(QStringLiteral("2"), QStringLiteral("P1 Running")),
                                        channel(QStringLiteral("3"), QStringLiteral("P1 Speed"))};
        if (which != QLatin1String("led, no devices"))
            devices->push_back(station);
        if (!_previousDevices)
            _previousDevices = bvxdata::bvxDevices;
        bvxdata::bvxDevices = devices;

        _bloc = std::make_unique<HmiEditBloc>(_repository);
        _notices = 0;
        emit componentNoticesChanged();
        _component.reset();
        if (which.startsWith(QLatin1String("led"))) {
            _widget = HmiWidgetModel::fromData(1, std::nullopt, 4, std::nullopt, 1, 0.0, 0.0, std::nullopt,
                                               QStringLiteral("Lamp"), QStringLiteral("led_1"));
        } else {
            _widget = HmiWidgetModel::fromData(1, 7, 4, 1, 1, 0.0, 0.0, std::nullopt, QStringLiteral("P1"),
                                               QStringLiteral("pump_controller_1"));
            TagModel running;
            running.channelId = 2;
            running.rangeMin = 5;
            running.rangeMax = 50;
            _widget->tags = std::vector<TagModel>{running};
            _component = std::make_shared<ComponentData>(_widget, QSizeF(200, 160), QSizeF(200, 160),
                                                         *_widget->type, QStringLiteral("0"));
            connect(_component.get(), &ComponentData::changed, this, [this] {
                ++_notices;
                emit componentNoticesChanged();
            });
        }
        runDetached(showWidgetConfigComponentDialog(*_bloc, _widget, _component),
                    QStringLiteral("WidgetConfigTest"));
    }

    int componentNotices() const { return _notices; }

    // The widget's saved bitmask, -1 without one.
    Q_INVOKABLE int bitmask() const { return _widget && _widget->bitmask ? int(*_widget->bitmask) : -1; }
    // The widget's device id, -1 without one.
    Q_INVOKABLE int deviceId() const { return _widget && _widget->deviceId ? int(*_widget->deviceId) : -1; }
    // The editor's state holder got the new widget.
    Q_INVOKABLE bool widgetAdded() const {
        return _bloc && std::holds_alternative<HmiEditAddWidgetDone>(_bloc->state());
    }

    // The editor's state holder was told to go back to editing (a new widget's Cancel).
    Q_INVOKABLE bool editing() const {
        return _bloc && std::holds_alternative<HmiEditEditState>(_bloc->state());
    }

    // Also gives the other view tests their device cache back.
    void closeAll() override {
        DialogSceneTestHelper::closeAll();
        if (_previousDevices)
            bvxdata::bvxDevices = std::exchange(_previousDevices, nullptr);
    }

signals:
    void componentNoticesChanged();

private:
    HmiRepository _repository;
    std::unique_ptr<HmiEditBloc> _bloc;
    std::shared_ptr<HmiWidgetModel> _widget;
    std::shared_ptr<ComponentData> _component;
    bvxdata::SharedList<DeviceModel> _previousDevices;
    int _notices = 0;
};

void registerWidgetConfigDialogTestHelper() {
    qmlRegisterSingletonType<WidgetConfigDialogTestHelper>(
        "BrenvoxWidgetConfigTest", 1, 0, "WidgetConfigTest",
        [](QQmlEngine*, QJSEngine*) -> QObject* { return new WidgetConfigDialogTestHelper; });
}

#include "widget_config_dialog_test_helper.moc"
