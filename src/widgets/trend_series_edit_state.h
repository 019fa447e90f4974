#pragma once

#include "bvxdata/bvxdata.h"
#include "core/ui/dialog_presenter.h"

#include <QColor>
#include <QCoro/QCoroTask>
#include <QObject>
#include <QStringList>
#include <QtQml/qqmlregistration.h>
#include <memory>

struct ChannelModel;
struct DeviceModel;
struct TrendSeriesModel;

// The series editor's logic: the device, channel and colour of one series of a graph being edited,
// changed in place. It takes the device list when it is made. The device and channel shown are those the
// series names, else the first of their list, while the series keeps its numbers until the user chooses.
// A channel's number is its slot number on "KV", "DAXO" and "QM" devices and its database id on others,
// 0 when absent or unparsable. With no devices both drop-downs are empty and the numbers stay.
class TrendSeriesEditState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the graph editor for each series")
    Q_PROPERTY(bool hasDevices READ hasDevices CONSTANT)
    Q_PROPERTY(QStringList deviceNames READ deviceNames CONSTANT)
    Q_PROPERTY(int deviceIndex READ deviceIndex NOTIFY deviceChanged)
    Q_PROPERTY(QStringList channelNames READ channelNames NOTIFY deviceChanged)
    Q_PROPERTY(int channelIndex READ channelIndex NOTIFY channelChanged)
    Q_PROPERTY(QColor color READ color NOTIFY colorChanged)

public:
    TrendSeriesEditState(std::shared_ptr<TrendSeriesModel> series, QObject* parent = nullptr);

    // The number that names the channel on the device, by the series editor's rule.
    static qint64 channelNumber(const ChannelModel& channel, const DeviceModel& device);
    // The device's first channel's number; 0 for a device without channels.
    static qint64 firstChannelNumber(const DeviceModel& device);

    bool hasDevices() const { return !_devices.empty(); }
    QStringList deviceNames() const;
    // -1 without devices.
    int deviceIndex() const;
    QStringList channelNames() const;
    // -1 when the device shown has no channels.
    int channelIndex() const;
    QColor color() const;

    const TrendSeriesModel& series() const { return *_series; }

    Q_INVOKABLE void chooseDevice(int index);
    Q_INVOKABLE void chooseChannel(int index);
    // Opens the colour picker on the series' colour; a swatch tapped there recolours the series at once.
    Q_INVOKABLE void openColorPicker();
    // The same, resuming when the picker closes.
    QCoro::Task<> pickColor();

signals:
    void deviceChanged();
    void channelChanged();
    void colorChanged();

private:
    DialogRequest _openColorPicker();
    QCoro::Task<> _openDialog(DialogRequest request);
    void _setColor(const QColor& color);
    const DeviceModel* _shownDevice() const;
    std::vector<std::shared_ptr<ChannelModel>> _channelsShown() const;

    std::shared_ptr<TrendSeriesModel> _series;
    std::vector<std::shared_ptr<DeviceModel>> _devices;
};
