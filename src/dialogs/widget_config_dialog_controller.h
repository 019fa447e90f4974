#pragma once

#include "bvxdata/bvxdata.h"
#include "dialogs/widget_config_tag_list_model.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>
#include <memory>
#include <vector>

class ComponentData;
class HmiEditBloc;
class HmiWidgetModel;
struct ChannelModel;
struct DeviceModel;

// The widget configuration dialog's working values and its Create/Save and Cancel. The devices are the
// cache as it was when the dialog opened. The positions are the default tag names of the widget's kind
// by its type; a saved tag fills its position, a position without one starts as a new widget's. Each
// tag is bound only to the channel it names: the entry picked in a drop-down, never another of the same
// name, and a slot text that is no whole number names no channel (-1). The widget changes only on
// accept().
class WidgetConfigDialogController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by showWidgetConfigComponentDialog")
    Q_PROPERTY(QString title READ title WRITE setTitle NOTIFY titleChanged)
    Q_PROPERTY(bool isLed READ isLed CONSTANT)
    Q_PROPERTY(QString bitmaskText READ bitmaskText WRITE setBitmaskText NOTIFY bitmaskChanged)
    Q_PROPERTY(QString bitmaskError READ bitmaskError NOTIFY bitmaskChanged)
    Q_PROPERTY(bool inverted READ inverted WRITE setInverted NOTIFY changed)
    Q_PROPERTY(QStringList ledTypes READ ledTypes CONSTANT)
    Q_PROPERTY(QString ledType READ ledType WRITE setLedType NOTIFY changed)
    Q_PROPERTY(bool dataDriven READ dataDriven CONSTANT)
    Q_PROPERTY(QStringList deviceNames READ deviceNames CONSTANT)
    Q_PROPERTY(int deviceIndex READ deviceIndex NOTIFY changed)
    Q_PROPERTY(QString deviceName READ deviceName NOTIFY changed)
    Q_PROPERTY(QStringList channelNames READ channelNames NOTIFY changed)
    Q_PROPERTY(WidgetConfigTagListModel* tags READ tags CONSTANT)
    Q_PROPERTY(QString acceptText READ acceptText CONSTANT)

public:
    static constexpr qint64 defaultBitmask = 65535;
    static constexpr auto invalidBitmaskText = "Please enter valid bitmask (Default 65535)";

    // Without a component the widget is new. The bloc may go while the dialog is open: then nothing is
    // posted. Sets a missing bitmask of the widget to 65535 at once.
    WidgetConfigDialogController(std::shared_ptr<HmiWidgetModel> widget,
                                 std::shared_ptr<ComponentData> component, HmiEditBloc* bloc,
                                 QObject* parent = nullptr);
    ~WidgetConfigDialogController() override;

    QString title() const { return _title; }
    void setTitle(const QString& title);
    bool isLed() const { return _isLed; }
    QString bitmaskText() const { return _bitmaskText; }
    void setBitmaskText(const QString& text);
    // Set by a refused accept(); checked again at each change of the text while shown.
    QString bitmaskError() const { return _bitmaskError; }
    bool inverted() const { return _inverted; }
    void setInverted(bool inverted);
    QStringList ledTypes() const;
    QString ledType() const { return _ledType; }
    // A text that is not one of ledTypes() keeps the type.
    void setLedType(const QString& ledType);
    bool dataDriven() const { return _dataDriven; }
    // "Unknown" for a device without a name.
    QStringList deviceNames() const;
    // -1 while the widget's device is not in the cache.
    int deviceIndex() const { return _deviceIndex; }
    // The device's name ("Unknown" without one); with no device, the first cached device's, "Unknown"
    // with none.
    QString deviceName() const;
    // The device's channels, "Unknown" for one without a name.
    QStringList channelNames() const;
    WidgetConfigTagListModel* tags() { return &_tags; }
    // "Create" for a new widget, else "Save".
    QString acceptText() const;

    // The entry picked: its device, with each position's channel chosen anew.
    Q_INVOKABLE void chooseDevice(int index);
    // Either way the position takes the device's first channel; the one chosen before is not kept.
    Q_INVOKABLE void setTagEnabled(int row, bool enabled);
    // The entry picked, with its range; the units stay.
    Q_INVOKABLE void chooseChannel(int row, int index);
    // Writes the widget, then posts HmiEditAddWidgetDoneEvent (new widget) or makes the component
    // notify. False, with the bitmask error shown and nothing written, when an LED's bitmask text is not
    // a whole number: the dialog stays open.
    Q_INVOKABLE bool accept();
    // For a new widget, posts HmiEditStartEdit.
    Q_INVOKABLE void cancel();

signals:
    void titleChanged();
    void bitmaskChanged();
    // A choice changed, or the editor's state holder emitted a state: the view rebuilds.
    void changed();

private:
    const std::vector<std::shared_ptr<ChannelModel>>& _channels() const;
    // The index of the first channel whose slot holds the number; -1 for -1 or no such channel.
    int _channelIndexOf(qint64 channelId) const;
    // The channel the position names; null when it names none.
    std::shared_ptr<ChannelModel> _boundChannel(const WidgetConfigTagPosition& position) const;
    // Points the position at the channel of the index; at none when there is none.
    void _pointAt(WidgetConfigTagPosition& position, int index) const;
    std::vector<WidgetConfigTagPosition> _openPositions() const;

    std::shared_ptr<HmiWidgetModel> _widget;
    std::shared_ptr<ComponentData> _component;
    QPointer<HmiEditBloc> _bloc;
    bvxdata::SharedList<DeviceModel> _devices;
    QString _type;
    QStringList _defaultTags;
    bool _isLed = false;
    bool _dataDriven = false;
    QString _title;
    QString _bitmaskText;
    QString _bitmaskError;
    bool _inverted = false;
    QString _ledType;
    std::optional<qint64> _deviceId;
    std::shared_ptr<DeviceModel> _device;
    int _deviceIndex = -1;
    WidgetConfigTagListModel _tags;
};
