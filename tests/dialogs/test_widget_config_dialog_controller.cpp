/*
 * Drives the widget configuration dialog controller without a scene. It works against a device
 * cache in the shared data store and a fresh editor bloc for each test, built in init and dropped
 * in cleanup. Helpers build channels, devices and widgets shaped like toolbox drops, then read
 * back each tag position's channel id and name. Tests choose devices and channels, edit positions,
 * then call accept or cancel and check the widget's fields and tags, how often the component
 * announced a change, and whether the bloc emitted a state. A widget opened with a null component
 * is posted to the bloc, while one with a component is written in place and notifies it.
 */
#include "bloc/hmi_edit/hmi_edit_bloc.h"
#include "bvxdata/bvxdata.h"
#include "canvas/canvas_context/component_data.h"
#include "data/models/device_model.h"
#include "data/models/hmi_widget_model.h"
#include "data/repository/hmi_repository.h"
#include "dialogs/widget_config_dialog_controller.h"

#include <QSignalSpy>
#include <QtTest>

// The configuration dialog's working values without a scene: what opening reads, how choices pick
// channels, and what Create, Save and Cancel write and post to a real editor state holder.
class TestWidgetConfigDialogController : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void radialGaugeTakesTheBestNamedChannel_data();
    void radialGaugeTakesTheBestNamedChannel();
    void pumpPositionsTakeTheirOwnChannels();
    void createRightAfterADropAddsTheWidget();
    void cancelAndAGoneStateHolder();
    void disablingAndReenablingTakesTheFirstChannel();
    void ledBitmask_data();
    void ledBitmask();
    void ledTypeAndInversion();
    void savingAnExistingWidgetReplacesItsTags();
    void twoEntriesOfOneNameBindThePickedOne();
    void rangeBounds_data();
    void rangeBounds();
    void positionsWithoutAChannel();
    void aTypeOutsideTheTableKeepsItsTags();

private:
    // The repository outlives each bloc that init builds from it.
    HmiRepository _repository;
    // Held by unique_ptr so a test can reset it early to stand for an editor that has closed.
    std::unique_ptr<HmiEditBloc> _bloc;
};

namespace {

// The range bounds stay unset unless they are given.
std::shared_ptr<ChannelModel> channel(const QString& slot, std::optional<QString> name,
                                      std::optional<double> rangeMin = {},
                                      std::optional<double> rangeMax = {}) {
    auto model = std::make_shared<ChannelModel>();
    model->channelId = slot;
    model->channelName = std::move(name);
    model->rangeMin = rangeMin;
    model->rangeMax = rangeMax;
    return model;
}

// Channels with slots "1", "2", ... in order.
std::vector<std::shared_ptr<ChannelModel>> namedChannels(const QStringList& names) {
    std::vector<std::shared_ptr<ChannelModel>> channels;
    for (qsizetype index = 0; index < names.size(); ++index)
        channels.push_back(channel(QString::number(index + 1), names[index]));
    return channels;
}

// Name and channel list are optional, so a test can model a device that has neither.
std::shared_ptr<DeviceModel> device(qint64 id, std::optional<QString> name,
                                    std::optional<std::vector<std::shared_ptr<ChannelModel>>> channels) {
    auto model = std::make_shared<DeviceModel>();
    model->id = id;
    model->name = std::move(name);
    model->channels = std::move(channels);
    return model;
}

void cacheDevices(std::vector<std::shared_ptr<DeviceModel>> devices) {
    // Replaces the whole cached list; init and cleanup pass an empty one so no test sees another's
    // devices.
    bvxdata::bvxDevices = std::make_shared<std::vector<std::shared_ptr<DeviceModel>>>(std::move(devices));
}

// As a drop from the toolbox makes it: no device, no tags.
std::shared_ptr<HmiWidgetModel> droppedWidget(const QString& type, const QString& title) {
    return HmiWidgetModel::fromData(1, std::nullopt, 4, std::nullopt, 1, 10.0, 20.0, std::nullopt, title,
                                    type);
}

std::shared_ptr<ComponentData> componentOf(const std::shared_ptr<HmiWidgetModel>& widget) {
    // Both sizes are 200 by 160 and the type is the widget's own. The tests use the component to
    // spy on its changed signal and to mark the widget as an existing one.
    return std::make_shared<ComponentData>(widget, QSizeF(200, 160), QSizeF(200, 160),
                                           widget->type.value_or(QString()), QStringLiteral("0"));
}

// Only the channel id is set; tests fill in further fields where they need them.
TagModel savedTag(std::optional<qint64> channelId) {
    TagModel tag;
    tag.channelId = channelId;
    return tag;
}

// One entry for each tag position, in position order.
QList<qint64> channelIdsOf(WidgetConfigDialogController& controller) {
    QList<qint64> ids;
    for (const WidgetConfigTagPosition& position : controller.tags()->positions())
        ids.append(position.channelId);
    return ids;
}

QStringList tagNamesOf(WidgetConfigDialogController& controller) {
    QStringList names;
    for (const WidgetConfigTagPosition& position : controller.tags()->positions())
        names.append(position.tagName);
    return names;
}

} // namespace

void TestWidgetConfigDialogController::init() {
    cacheDevices({});
    _bloc = std::make_unique<HmiEditBloc>(_repository);
}

void TestWidgetConfigDialogController::cleanup() {
    _bloc.reset();
    cacheDevices({});
}

// picked is the 0-based index the gauge should take. A name holding both the default name Channel
// and the title Tank beats one holding only Channel, and with neither the first channel is taken.
void TestWidgetConfigDialogController::radialGaugeTakesTheBestNamedChannel_data() {
    QTest::addColumn<QStringList>("channelNames");
    QTest::addColumn<int>("picked");
    QTest::newRow("the default name and the title") << QStringList{"Flow", "Channel B", "Tank Channel"} << 2;
    QTest::newRow("the default name only") << QStringList{"Flow", "Channel B", "Channel C"} << 1;
    QTest::newRow("neither: the first channel") << QStringList{"Flow", "Level"} << 0;
    // 'channel Tank' holds the title but not Channel with its capital, and the title alone does
    // not count, so the first channel is kept.
    QTest::newRow("compared with case") << QStringList{"Level", "channel Tank"} << 0;
}

void TestWidgetConfigDialogController::radialGaugeTakesTheBestNamedChannel() {
    QFETCH(QStringList, channelNames);
    QFETCH(int, picked);
    cacheDevices({device(7, QStringLiteral("Tank House"), namedChannels(channelNames))});
    // A null component marks the widget as a new one.
    WidgetConfigDialogController controller(droppedWidget("radial_gauge_1", "Tank"), nullptr, _bloc.get());

    // One tile, hidden while no device is chosen.
    QCOMPARE(controller.tags()->rowCount(), 1);
    QCOMPARE(controller.tags()->positions()[0].defaultName, QStringLiteral("Channel"));
    // -1 means no device has been chosen.
    QCOMPARE(controller.deviceIndex(), -1);
    // No device chosen yet: the drop-down shows the first cached one.
    QCOMPARE(controller.deviceName(), QStringLiteral("Tank House"));
    QVERIFY(controller.channelNames().isEmpty());

    // Choosing the device fills the channel list and picks a channel by the name rule.
    controller.chooseDevice(0);
    QCOMPARE(controller.channelNames(), channelNames);
    const WidgetConfigTagPosition& position = controller.tags()->positions()[0];
    QCOMPARE(position.channelIndex, picked);
    // The channel id is the 1-based slot, one more than the index.
    QCOMPARE(position.channelId, picked + 1);
    QCOMPARE(position.tagName, channelNames[picked]);
}

// Of the five positions, only the second takes the third channel; the rest bind the first, and the
// P2 channel is never taken for a widget titled P1.
void TestWidgetConfigDialogController::pumpPositionsTakeTheirOwnChannels() {
    cacheDevices({device(7, QStringLiteral("Station"), namedChannels({"P1 Run", "P2 Run", "P1 Running"}))});
    WidgetConfigDialogController controller(droppedWidget("pump_controller_1", "P1"), nullptr, _bloc.get());
    controller.chooseDevice(0);
    QCOMPARE(tagNamesOf(controller), (QStringList{"P1 Run", "P1 Running", "P1 Run", "P1 Run", "P1 Run"}));
    QCOMPARE(channelIdsOf(controller), (QList<qint64>{1, 3, 1, 1, 1}));
}

void TestWidgetConfigDialogController::createRightAfterADropAddsTheWidget() {
    // A device is cached, but the new widget has none, so none is shown.
    cacheDevices({device(7, QStringLiteral("Station"), namedChannels({"Run"}))});
    const auto widget = droppedWidget("pump_controller_1", "Pump 1");
    WidgetConfigDialogController controller(widget, nullptr, _bloc.get());
    QCOMPARE(controller.acceptText(), QStringLiteral("Create"));
    QCOMPARE(controller.deviceIndex(), -1);
    // Opening the dialog gives a widget that has no mask the value 65535 at once.
    QCOMPARE(widget->bitmask, 65535);

    // Accept on a new widget posts it, and the bloc's next state carries that same widget object.
    QVERIFY(controller.accept());
    QTRY_VERIFY(std::holds_alternative<HmiEditAddWidgetDone>(_bloc->state()));
    QCOMPARE(std::get<HmiEditAddWidgetDone>(_bloc->state()).model, widget);

    // With no device chosen, each of the five tags names channel -1 and takes the default values
    // checked below.
    QCOMPARE(widget->deviceId, std::nullopt);
    QCOMPARE(widget->writeable, false);
    QVERIFY(widget->tags);
    QCOMPARE(widget->tags->size(), size_t(5));
    for (const TagModel& tag : *widget->tags) {
        QCOMPARE(tag.channelId, -1);
        QCOMPARE(tag.tagName, std::nullopt);
        QCOMPARE(tag.enabled, true);
        QCOMPARE(tag.rangeMin, 0.0);
        QCOMPARE(tag.rangeMax, 100.0);
        QCOMPARE(tag.threshold, 1.0);
        QCOMPARE(tag.writeable, std::nullopt);
        // The options list is present but empty, not absent.
        QVERIFY(tag.selectOptions && tag.selectOptions->empty());
    }
}

void TestWidgetConfigDialogController::cancelAndAGoneStateHolder() {
    QSignalSpy states(_bloc.get(), &BlocBase::stateChanged);
    const auto fresh = droppedWidget("text_box_1", "Level");
    WidgetConfigDialogController newWidget(fresh, nullptr, _bloc.get());
    QSignalSpy rebuilds(&newWidget, &WidgetConfigDialogController::changed);
    newWidget.setTitle(QStringLiteral("Changed"));
    // Cancel on a new widget posts to the bloc, which answers with an edit state; the changed
    // title is dropped.
    newWidget.cancel();
    QTRY_VERIFY(std::holds_alternative<HmiEditEditState>(_bloc->state()));
    // Exactly one state, and one rebuild of the dialog for it.
    QCOMPARE(states.count(), 1);
    // Each state of the editor's state holder rebuilds the open dialog.
    QCOMPARE(rebuilds.count(), 1);
    QCOMPARE(fresh->title, QStringLiteral("Level"));

    // Cancel on an existing widget posts nothing and leaves the component alone.
    const auto existing = droppedWidget("text_box_1", "Level");
    const auto component = componentOf(existing);
    QSignalSpy notified(component.get(), &ComponentData::changed);
    WidgetConfigDialogController existingWidget(existing, component, _bloc.get());
    existingWidget.cancel();
    QTest::qWait(50);
    // The count is still the 1 from the first cancel.
    QCOMPARE(states.count(), 1);
    QCOMPARE(notified.count(), 0);

    // The editor closed while the dialog was open: Create writes the widget and posts nothing.
    const auto orphan = droppedWidget("text_box_1", "Level");
    WidgetConfigDialogController orphaned(orphan, nullptr, _bloc.get());
    // Resetting the bloc stands for an editor that has closed. Accept must still write the title
    // and return true without it.
    _bloc.reset();
    orphaned.setTitle(QStringLiteral("Kept"));
    QVERIFY(orphaned.accept());
    orphaned.cancel();
    QCOMPARE(orphan->title, QStringLiteral("Kept"));
}

void TestWidgetConfigDialogController::disablingAndReenablingTakesTheFirstChannel() {
    cacheDevices({device(7, QStringLiteral("Station"), namedChannels({"Flow", "Level", "Pressure"}))});
    const auto widget = droppedWidget("radial_gauge_1", "Gauge");
    widget->deviceId = 7;
    widget->tags = std::vector<TagModel>{savedTag(2)};
    // The saved tag on channel 2 of device 7 opens showing that channel's name, Level.
    WidgetConfigDialogController controller(widget, componentOf(widget), _bloc.get());
    QCOMPARE(tagNamesOf(controller), QStringList{"Level"});

    // Disabling a position moves it back to the first channel.
    controller.setTagEnabled(0, false);
    QCOMPARE(controller.tags()->positions()[0].enabled, false);
    QCOMPARE(channelIdsOf(controller), QList<qint64>{1});
    // A disabled position still takes a channel choice.
    controller.chooseChannel(0, 2);
    QCOMPARE(channelIdsOf(controller), QList<qint64>{3});
    // Re-enabling moves it back to the first channel again, dropping the pick of channel 3.
    controller.setTagEnabled(0, true);
    QCOMPARE(controller.tags()->positions()[0].enabled, true);
    QCOMPARE(channelIdsOf(controller), QList<qint64>{1});
    QCOMPARE(tagNamesOf(controller), QStringList{"Flow"});
}

void TestWidgetConfigDialogController::ledBitmask_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("255") << "255" << true;
    // Blanks around the number are trimmed before parsing; letters, empty text and fractions are
    // refused.
    QTest::newRow("blanks around") << " 4 " << true;
    QTest::newRow("letters") << "abc" << false;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("a fraction") << "12.5" << false;
}

void TestWidgetConfigDialogController::ledBitmask() {
    QFETCH(QString, text);
    QFETCH(bool, accepted);
    const auto widget = droppedWidget("led_1", "Alarm");
    const auto component = componentOf(widget);
    QSignalSpy notified(component.get(), &ComponentData::changed);
    WidgetConfigDialogController controller(widget, component, _bloc.get());
    // Opening sets the missing mask at once.
    QCOMPARE(widget->bitmask, 65535);
    QCOMPARE(controller.bitmaskText(), QStringLiteral("65535"));

    controller.setTitle(QStringLiteral("Renamed"));
    controller.setBitmaskText(text);
    QCOMPARE(controller.accept(), accepted);
    if (accepted) {
        // The trimmed integer is written, and the component is told once.
        QCOMPARE(widget->bitmask, text.trimmed().toLongLong());
        QCOMPARE(controller.bitmaskError(), QString());
        QCOMPARE(notified.count(), 1);
        return;
    }
    // Refused: the dialog stays open and nothing is written.
    QCOMPARE(controller.bitmaskError(), QStringLiteral("Please enter valid bitmask (Default 65535)"));
    QCOMPARE(widget->bitmask, 65535);
    QCOMPARE(widget->title, QStringLiteral("Alarm"));
    QCOMPARE(notified.count(), 0);
    // A valid text clears the error even before accept.
    controller.setBitmaskText(QStringLiteral("8"));
    QCOMPARE(controller.bitmaskError(), QString());
    QVERIFY(controller.accept());
    QCOMPARE(widget->bitmask, 8);
}

void TestWidgetConfigDialogController::ledTypeAndInversion() {
    const auto valve = droppedWidget("led_1", "Valve 1");
    valve->ledType = QStringLiteral("Valve");
    valve->bitmask = 4;
    WidgetConfigDialogController controller(valve, componentOf(valve), _bloc.get());
    QCOMPARE(controller.ledType(), QStringLiteral("Valve"));
    QCOMPARE(controller.inverted(), false);
    QCOMPARE(controller.bitmaskText(), QStringLiteral("4"));
    // An empty type is ignored, and the previous type is kept.
    controller.setLedType(QString());
    QCOMPARE(controller.ledType(), QStringLiteral("Valve"));
    controller.setLedType(QStringLiteral("Alarm"));
    controller.setInverted(true);
    QVERIFY(controller.accept());
    QCOMPARE(valve->ledType, QStringLiteral("Alarm"));
    QCOMPARE(valve->inverted, true);
    // The mask stays as it was saved.
    QCOMPARE(valve->bitmask, 4);

    // Any other saved text is an LED; inversion only when saved true.
    const auto other = droppedWidget("led_1", "Lamp");
    other->ledType = QStringLiteral("pump");
    WidgetConfigDialogController lamp(other, componentOf(other), _bloc.get());
    // An unknown saved type opens as LED.
    QCOMPARE(lamp.ledType(), QStringLiteral("LED"));
}

void TestWidgetConfigDialogController::savingAnExistingWidgetReplacesItsTags() {
    // Channel 1 is writable with two selection options; channel 2 is a number channel with a range
    // of 0 to 10.
    auto run = channel(QStringLiteral("1"), QStringLiteral("P1 Run"), 0, 1);
    run->writeable = true;
    run->valueType = QStringLiteral("multiselect");
    run->selectionOptions->resize(2);
    (*run->selectionOptions)[0].value = 0;
    (*run->selectionOptions)[0].label = QStringLiteral("Stop");
    (*run->selectionOptions)[1].value = 1;
    (*run->selectionOptions)[1].label = QStringLiteral("Start");
    (*run->selectionOptions)[1].color = QColor::fromRgba(0xFF4CAF50);
    auto speed = channel(QStringLiteral("2"), QStringLiteral("P1 Speed"), 0, 10);
    speed->valueType = QStringLiteral("number");
    cacheDevices({device(7, QStringLiteral("Station"), std::vector{run, speed})});

    const auto widget = droppedWidget("pump_controller_1", "P1");
    widget->deviceId = 7;
    // A saved tag with its own range, units and disabled state shows those values instead of the
    // channel's.
    TagModel saved = savedTag(2);
    saved.enabled = false;
    saved.rangeMin = 5;
    saved.rangeMax = 50;
    saved.units = QStringLiteral("psi");
    // The second saved tag has no channel id.
    widget->tags = std::vector<TagModel>{saved, savedTag(std::nullopt)};
    const auto component = componentOf(widget);
    QSignalSpy notified(component.get(), &ComponentData::changed);
    QSignalSpy states(_bloc.get(), &BlocBase::stateChanged);
    WidgetConfigDialogController controller(widget, component, _bloc.get());
    QCOMPARE(controller.acceptText(), QStringLiteral("Save"));
    QCOMPARE(controller.deviceIndex(), 0);
    QCOMPARE(controller.deviceName(), QStringLiteral("Station"));

    // Saved tags fill their positions (one without a channel id names -1); the missing ones start new.
    const auto& positions = controller.tags()->positions();
    QCOMPARE(channelIdsOf(controller), (QList<qint64>{2, -1, -1, -1, -1}));
    // Positions 2 to 4 start as Chan2 to Chan4, and the saved tag without a channel shows Unknown.
    QCOMPARE(tagNamesOf(controller), (QStringList{"P1 Speed", "Unknown", "Chan2", "Chan3", "Chan4"}));
    QCOMPARE(positions[0].enabled, false);
    QCOMPARE(positions[0].rangeMin, 5.0);
    QCOMPARE(positions[0].rangeMax, 50.0);
    QCOMPARE(positions[0].units, QStringLiteral("psi"));
    QCOMPARE(positions[4].rangeMax, 100.0);

    // Binds the third position to the first channel, P1 Run.
    controller.chooseChannel(2, 0);
    controller.tags()->setUnits(2, QStringLiteral("cmd"));
    // Saving an existing widget notifies the component once and posts nothing to the bloc.
    QVERIFY(controller.accept());
    QCOMPARE(notified.count(), 1);
    QTest::qWait(50);
    QCOMPARE(states.count(), 0);

    // After saving, the widget is writable and has five tags.
    QCOMPARE(widget->writeable, true);
    QCOMPARE(widget->tags->size(), size_t(5));
    const TagModel& first = (*widget->tags)[0];
    QCOMPARE(first.channelId, 2);
    QCOMPARE(first.tagName, QStringLiteral("P1 Speed"));
    QCOMPARE(first.enabled, false);
    QCOMPARE(first.rangeMin, 5.0);
    QCOMPARE(first.rangeMax, 50.0);
    // The good range comes from the channel's 0 to 10, while the shown range keeps the saved 5 to
    // 50.
    QCOMPARE(first.goodRangeMin, 0.0);
    QCOMPARE(first.goodRangeMax, 10.0);
    QCOMPARE(first.valueType, QStringLiteral("number"));
    // Writeable stays unset on a tag bound to a channel that is not writable.
    QCOMPARE(first.writeable, std::nullopt);
    QCOMPARE(first.units, QStringLiteral("psi"));
    QCOMPARE(first.decimals, std::nullopt);
    // The tag without a channel saves no name.
    QCOMPARE((*widget->tags)[1].tagName, std::nullopt);

    // The options are the channel's, copied: writing the tag's leaves the cache alone.
    const TagModel& third = (*widget->tags)[2];
    QCOMPARE(third.channelId, 1);
    QCOMPARE(third.writeable, true);
    QCOMPARE(third.units, QStringLiteral("cmd"));
    QCOMPARE(third.rangeMax, 1.0);
    QVERIFY(third.selectOptions && third.selectOptions != run->selectionOptions);
    QCOMPARE(third.selectOptions->size(), size_t(2));
    QCOMPARE((*third.selectOptions)[1].label, QStringLiteral("Start"));
    QCOMPARE((*third.selectOptions)[1].value, 1.0);
    QCOMPARE((*third.selectOptions)[1].color, QColor::fromRgba(0xFF4CAF50));
    (*third.selectOptions)[1].label = QStringLiteral("Go");
    QCOMPARE((*run->selectionOptions)[1].label, QStringLiteral("Start"));
}

void TestWidgetConfigDialogController::twoEntriesOfOneNameBindThePickedOne() {
    std::vector<std::shared_ptr<ChannelModel>> levels{
        channel(QStringLiteral("1"), QStringLiteral("Level"), 0, 5),
        channel(QStringLiteral("2"), QStringLiteral("Level"), 0, 9)};
    // Two devices share one name, so the dialog must tell them apart by index and id, not by name.
    cacheDevices({device(7, QStringLiteral("Pump House"), namedChannels({"Flow"})),
                  device(8, QStringLiteral("Pump House"), levels)});

    // Opening shows the widget's own device, not the first of its name.
    const auto onSecond = droppedWidget("tank_graph_1", "Tank");
    onSecond->deviceId = 8;
    onSecond->tags = std::vector<TagModel>{savedTag(2)};
    WidgetConfigDialogController opened(onSecond, componentOf(onSecond), _bloc.get());
    QCOMPARE(opened.deviceIndex(), 1);
    // Saved channel 2 is at index 1 on the second device.
    QCOMPARE(opened.tags()->positions()[0].channelIndex, 1);

    const auto widget = droppedWidget("tank_graph_1", "Tank");
    WidgetConfigDialogController controller(widget, nullptr, _bloc.get());
    controller.chooseDevice(1);
    QCOMPARE(controller.deviceIndex(), 1);
    // Choosing the device takes its first channel by default.
    QCOMPARE(controller.tags()->positions()[0].channelIndex, 0);
    controller.chooseChannel(0, 1);
    const WidgetConfigTagPosition& position = controller.tags()->positions()[0];
    QCOMPARE(position.channelIndex, 1);
    QCOMPARE(position.channelId, 2);
    // The range follows the picked channel's maximum of 9, not the first channel's 5.
    QCOMPARE(position.rangeMax, 9.0);
    QVERIFY(controller.accept());
    QCOMPARE(widget->deviceId, 8);
    QCOMPARE((*widget->tags)[0].channelId, 2);
    QCOMPARE((*widget->tags)[0].goodRangeMax, 9.0);
}

void TestWidgetConfigDialogController::rangeBounds_data() {
    QTest::addColumn<bool>("minimum");
    QTest::addColumn<double>("value");
    QTest::addColumn<double>("expectedMin");
    QTest::addColumn<double>("expectedMax");
    // A minimum set above the maximum is pulled down to 100, and a maximum set below the minimum
    // is pulled up to 0, so both bounds end equal.
    QTest::newRow("min above max") << true << 150.0 << 100.0 << 100.0;
    QTest::newRow("max below min") << false << -5.0 << 0.0 << 0.0;
    QTest::newRow("min widened") << true << -50.0 << -50.0 << 100.0;
    QTest::newRow("max widened") << false << 500.0 << 0.0 << 500.0;
    // Values are held within -1e9 to 1e9.
    QTest::newRow("min past the limit") << true << -5e9 << -1e9 << 100.0;
    QTest::newRow("max past the limit") << false << 5e9 << 0.0 << 1e9;
}

void TestWidgetConfigDialogController::rangeBounds() {
    QFETCH(bool, minimum);
    QFETCH(double, value);
    QFETCH(double, expectedMin);
    QFETCH(double, expectedMax);
    WidgetConfigDialogController controller(droppedWidget("linear_gauge_1", "Flow"), nullptr, _bloc.get());
    WidgetConfigTagListModel& tags = *controller.tags();
    if (minimum)
        tags.setRangeMin(0, value);
    else
        tags.setRangeMax(0, value);
    QCOMPARE(tags.positions()[0].rangeMin, expectedMin);
    QCOMPARE(tags.positions()[0].rangeMax, expectedMax);
    // The list model's roles report the same clamped values.
    const QModelIndex row = tags.index(0);
    QCOMPARE(tags.data(row, WidgetConfigTagListModel::RangeMinRole).toDouble(), expectedMin);
    QCOMPARE(tags.data(row, WidgetConfigTagListModel::RangeMaxRole).toDouble(), expectedMax);
}

void TestWidgetConfigDialogController::positionsWithoutAChannel() {
    // Slot A1 holds no number, while slot 0 is channel id 0; device 8 has neither a name nor
    // channels.
    cacheDevices({device(7, QStringLiteral("Station"),
                         std::vector{channel(QStringLiteral("A1"), QStringLiteral("Aux")),
                                     channel(QStringLiteral("0"), QStringLiteral("Zero"))}),
                  device(8, std::nullopt, std::nullopt)});
    const auto widget = droppedWidget("text_box_1", "Aux");
    WidgetConfigDialogController controller(widget, nullptr, _bloc.get());
    // A device without a name is listed as Unknown.
    QCOMPARE(controller.deviceNames(), (QStringList{"Station", "Unknown"}));

    // A slot that holds no number names no channel, never the slot-0 one.
    controller.chooseDevice(0);
    QCOMPARE(tagNamesOf(controller), QStringList{"Aux"});
    QCOMPARE(channelIdsOf(controller), QList<qint64>{-1});
    QVERIFY(controller.accept());
    QCOMPARE((*widget->tags)[0].channelId, -1);
    QCOMPARE((*widget->tags)[0].tagName, std::nullopt);

    // Choosing the slot-0 channel by hand gives channel id 0.
    controller.chooseChannel(0, 1);
    QCOMPARE(channelIdsOf(controller), QList<qint64>{0});

    // A device without channels: each position names none.
    controller.chooseDevice(1);
    QCOMPARE(controller.deviceName(), QStringLiteral("Unknown"));
    QVERIFY(controller.channelNames().isEmpty());
    QCOMPARE(channelIdsOf(controller), QList<qint64>{-1});
    QVERIFY(controller.accept());
    // The device id is saved even when no channel is bound.
    QCOMPARE(widget->deviceId, 8);
    QCOMPARE((*widget->tags)[0].channelId, -1);
}

void TestWidgetConfigDialogController::aTypeOutsideTheTableKeepsItsTags() {
    // This type has no entry in the dialog's table, so the dialog is not data driven and shows no
    // positions.
    const auto widget = droppedWidget("dial_9", "Old");
    widget->deviceId = 7;
    TagModel tag = savedTag(4);
    tag.tagName = QStringLiteral("Flow");
    widget->tags = std::vector<TagModel>{tag};
    WidgetConfigDialogController controller(widget, componentOf(widget), _bloc.get());
    QVERIFY(!controller.dataDriven());
    QCOMPARE(controller.tags()->rowCount(), 0);
    controller.setTitle(QStringLiteral("Renamed"));
    // Accept writes the new title and leaves the device and the tags as saved.
    QVERIFY(controller.accept());
    QCOMPARE(widget->title, QStringLiteral("Renamed"));
    QCOMPARE(widget->deviceId, 7);
    QCOMPARE(widget->tags->size(), size_t(1));
    QCOMPARE((*widget->tags)[0].tagName, QStringLiteral("Flow"));
    QCOMPARE((*widget->tags)[0].channelId, 4);
}

// Runs the tests under a QCoreApplication, without a GUI.
QTEST_GUILESS_MAIN(TestWidgetConfigDialogController)
#include "test_widget_config_dialog_controller.moc"
