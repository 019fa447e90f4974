/*
 * Tests TrendSeriesEditState, which turns the device list in bvxdata::bvxDevices into drop-down
 * names and indices for one TrendSeriesModel and writes the user's choices back into that shared
 * model. init fills the global list from a fixture before each test function and cleanup empties
 * it, so every state must be built inside a test, after init has run. Channels are matched by a
 * number derived from the device's part number. Shown indices fall back to the first entry without
 * touching the model. Colour changes go through a picker dialog request that recolours the series
 * as soon as a swatch is tapped.
 */
#include "bvxdata/bvxdata.h"
#include "core/ui/color_picker_dialog_controller.h"
#include "core/ui/color_swatch_palette.h"
#include "data/api/json_document.h"
#include "data/models/channel_model.h"
#include "data/models/device_model.h"
#include "data/models/trend_series_model.h"
#include "support/fixtures.h"
#include "support/scripted_dialog_presenter.h"
#include "widgets/trend_series_edit_state.h"

#include <QtTest>

// Lets QTest data columns and QFETCH carry optional part numbers, slots and ids, so a row can hold
// a missing value.
Q_DECLARE_METATYPE(std::optional<QString>)
Q_DECLARE_METATYPE(std::optional<qint64>)

namespace {

// Four devices: KV (two named channels), QM (a channel without a name), an unnamed RTU, DAXO without
// channels.
bvxdata::SharedList<DeviceModel> fixtureDevices() {
    // Called from init, so the list is rebuilt from the fixture before each test function.
    const JsonDocumentPointer document = JsonDocument::parse(fixture("trend", "series_editor_devices.json"));
    return DeviceModel::listFromJson(document->root());
}

// Builds a series on the given device id and channel number, with a fixed colour that
// colourPickerRecoloursAtOnce expects the picker to open on. The shared pointer lets a test keep
// reading the model after handing it to a TrendSeriesEditState.
std::shared_ptr<TrendSeriesModel> series(qint64 deviceId, qint64 channelId) {
    auto made = std::make_shared<TrendSeriesModel>();
    made->deviceId = deviceId;
    made->channelId = channelId;
    made->color = QColor::fromRgba(0xFF4CAF50);
    return made;
}

} // namespace

class TestTrendSeriesEditState : public QObject {
    Q_OBJECT

private slots:
    // Every test function starts on the fixture devices. cleanup resets the global to an empty
    // list so no test leaves devices for the next, and noDevicesKeepsTheNumbers can still empty it
    // itself.
    void init() { bvxdata::bvxDevices = fixtureDevices(); }
    void cleanup() { bvxdata::bvxDevices = bvxdata::makeList<DeviceModel>(); }

    void channelNumberByPartNumber_data();
    void channelNumberByPartNumber();
    void showsTheSeriesOrTheFirstEntry_data();
    void showsTheSeriesOrTheFirstEntry();
    void unknownLabels();
    void choosingADeviceTakesItsFirstChannel_data();
    void choosingADeviceTakesItsFirstChannel();
    void choosingAChannelStoresItsNumber();
    void noDevicesKeepsTheNumbers();
    void colourPickerRecoloursAtOnce();
};

// Cases for the static channelNumber. Part numbers starting with KV, DAXO or QM take the slot
// string parsed as an integer, and others take the channel id. The prefix test is case-sensitive,
// so "kv-200" with id 15 gives 15, not slot 3. A slot that doesn't parse ("A3") or is missing, or
// a missing id where the id is used, gives 0.
void TestTrendSeriesEditState::channelNumberByPartNumber_data() {
    QTest::addColumn<std::optional<QString>>("partNumber");
    QTest::addColumn<std::optional<QString>>("slot");
    QTest::addColumn<std::optional<qint64>>("id");
    QTest::addColumn<qint64>("expected");
    const std::optional<QString> none;
    QTest::newRow("KV by slot") << std::optional<QString>("KV-200") << std::optional<QString>("3")
                                << std::optional<qint64>(11) << qint64(3);
    QTest::newRow("DAXO by slot") << std::optional<QString>("DAXO-8") << std::optional<QString>("5")
                                  << std::optional<qint64>(12) << qint64(5);
    QTest::newRow("QM by slot") << std::optional<QString>("QM-4") << std::optional<QString>("7")
                                << std::optional<qint64>(13) << qint64(7);
    // Same slot and id as the QM row, so only the part number decides between 7 and 13.
    QTest::newRow("others by id") << std::optional<QString>("RTU-500") << std::optional<QString>("7")
                                  << std::optional<qint64>(13) << qint64(13);
    QTest::newRow("no part number by id")
        << none << std::optional<QString>("7") << std::optional<qint64>(14) << qint64(14);
    QTest::newRow("lower-case prefix by id")
        << std::optional<QString>("kv-200") << std::optional<QString>("3") << std::optional<qint64>(15)
        << qint64(15);
    QTest::newRow("unparsable slot") << std::optional<QString>("KV-200") << std::optional<QString>("A3")
                                     << std::optional<qint64>(11) << qint64(0);
    QTest::newRow("no slot") << std::optional<QString>("QM-4") << none << std::optional<qint64>(11)
                             << qint64(0);
    QTest::newRow("no id") << std::optional<QString>("RTU-500") << std::optional<QString>("3")
                           << std::optional<qint64>() << qint64(0);
}

void TestTrendSeriesEditState::channelNumberByPartNumber() {
    QFETCH(std::optional<QString>, partNumber);
    QFETCH(std::optional<QString>, slot);
    QFETCH(std::optional<qint64>, id);
    QFETCH(qint64, expected);
    // Default-constructed models carry only the fields under test, so channelNumber is checked
    // without the fixture.
    DeviceModel device;
    device.partNumber = partNumber;
    ChannelModel channel;
    channel.channelId = slot;
    channel.id = id;
    QCOMPARE(TrendSeriesEditState::channelNumber(channel, device), expected);
}

// A series is shown by finding its device by id, then its channel by channelNumber within that
// device. An unknown device falls back to index 0. An unknown channel falls back to index 0, or to
// -1 when the device has no channels.
void TestTrendSeriesEditState::showsTheSeriesOrTheFirstEntry_data() {
    QTest::addColumn<qint64>("deviceId");
    QTest::addColumn<qint64>("channelId");
    QTest::addColumn<int>("deviceIndex");
    QTest::addColumn<int>("channelIndex");
    QTest::newRow("both found") << qint64(103) << qint64(8) << 1 << 1;
    // 31 is the id of slot 7: a QM device names its channels by slot here.
    QTest::newRow("QM channel by id is not found") << qint64(103) << qint64(31) << 1 << 0;
    QTest::newRow("RTU channel by id") << qint64(104) << qint64(41) << 2 << 0;
    // Device 999 falls back to the first device, and channel 4 is then looked up in that device,
    // where it is the second entry.
    QTest::newRow("device not found") << qint64(999) << qint64(4) << 0 << 1;
    // The device without channels has an empty channel list, so no channel index can be shown.
    QTest::newRow("device without channels") << qint64(105) << qint64(0) << 3 << -1;
}

void TestTrendSeriesEditState::showsTheSeriesOrTheFirstEntry() {
    QFETCH(qint64, deviceId);
    QFETCH(qint64, channelId);
    QFETCH(int, deviceIndex);
    QFETCH(int, channelIndex);
    const auto edited = series(deviceId, channelId);
    TrendSeriesEditState state(edited);
    QCOMPARE(state.deviceIndex(), deviceIndex);
    QCOMPARE(state.channelIndex(), channelIndex);
    // What is shown is not stored until the user chooses.
    QCOMPARE(edited->deviceId, deviceId);
    QCOMPARE(edited->channelId, channelId);
}

void TestTrendSeriesEditState::unknownLabels() {
    // The third device has no name and the QM device's second channel has none, so both show as
    // "Unknown"; names keep fixture order.
    TrendSeriesEditState onQm(series(103, 7));
    QCOMPARE(onQm.deviceNames(),
             (QStringList{"North Lift Station", "East Reservoir", "Unknown", "Spare Panel"}));
    QCOMPARE(onQm.channelNames(), (QStringList{"Chlorine", "Unknown"}));
    TrendSeriesEditState onEmpty(series(105, 0));
    QCOMPARE(onEmpty.channelNames(), QStringList());
}

// Choosing a device writes its id and the channelNumber of its first channel into the series, or 0
// when it has no channels. Starting from device 101, channel 4 makes every row a real change.
void TestTrendSeriesEditState::choosingADeviceTakesItsFirstChannel_data() {
    QTest::addColumn<int>("device");
    QTest::addColumn<qint64>("deviceId");
    QTest::addColumn<qint64>("channelId");
    QTest::addColumn<QStringList>("channels");
    QTest::newRow("QM: first slot") << 1 << qint64(103) << qint64(7) << QStringList{"Chlorine", "Unknown"};
    QTest::newRow("RTU: first id") << 2 << qint64(104) << qint64(41) << QStringList{"Flow"};
    QTest::newRow("no channels: 0") << 3 << qint64(105) << qint64(0) << QStringList();
}

void TestTrendSeriesEditState::choosingADeviceTakesItsFirstChannel() {
    QFETCH(int, device);
    QFETCH(qint64, deviceId);
    QFETCH(qint64, channelId);
    QFETCH(QStringList, channels);
    const auto edited = series(101, 4);
    TrendSeriesEditState state(edited);
    // Exactly one deviceChanged is expected per choice, even though the channel changes with it.
    QSignalSpy deviceChanged(&state, &TrendSeriesEditState::deviceChanged);
    state.chooseDevice(device);
    QCOMPARE(edited->deviceId, deviceId);
    QCOMPARE(edited->channelId, channelId);
    QCOMPARE(deviceChanged.count(), 1);
    QCOMPARE(state.deviceIndex(), device);
    QCOMPARE(state.channelNames(), channels);
    // The first channel is selected after the choice, or none when there are no channels.
    QCOMPARE(state.channelIndex(), channels.isEmpty() ? -1 : 0);
}

void TestTrendSeriesEditState::choosingAChannelStoresItsNumber() {
    const auto onKv = series(101, 3);
    TrendSeriesEditState kv(onKv);
    // Index 1 on the KV device is the channel with slot 4, so its slot number, not its id, is
    // stored.
    kv.chooseChannel(1);
    QCOMPARE(onKv->channelId, qint64(4));
    QCOMPARE(kv.channelIndex(), 1);
    // An index past the channel list is ignored: the stored number stays 4.
    kv.chooseChannel(5);
    QCOMPARE(onKv->channelId, qint64(4));

    // Channel 0 is no RTU channel id, so the state shows index 0 without storing it; choosing that
    // entry stores id 41 and leaves the device as it was.
    const auto onRtu = series(104, 0);
    TrendSeriesEditState rtu(onRtu);
    rtu.chooseChannel(0);
    QCOMPARE(onRtu->channelId, qint64(41));
    QCOMPARE(onRtu->deviceId, qint64(104));
}

// An account without devices: empty drop-downs, and the series keeps what it names.
void TestTrendSeriesEditState::noDevicesKeepsTheNumbers() {
    // Empties the global after init so the state is built over no devices.
    bvxdata::bvxDevices = bvxdata::makeList<DeviceModel>();
    const auto edited = series(101, 3);
    TrendSeriesEditState state(edited);
    QVERIFY(!state.hasDevices());
    QCOMPARE(state.deviceNames(), QStringList());
    QCOMPARE(state.deviceIndex(), -1);
    QCOMPARE(state.channelNames(), QStringList());
    QCOMPARE(state.channelIndex(), -1);
    // With nothing to choose, both choices must leave the series' numbers untouched.
    state.chooseDevice(0);
    state.chooseChannel(0);
    QCOMPARE(edited->deviceId, qint64(101));
    QCOMPARE(edited->channelId, qint64(3));
}

// The picker opens dismissible on the series' colour; a tap recolours the series before any button,
// and closing keeps it. A picker left open after its editor went changes nothing.
void TestTrendSeriesEditState::colourPickerRecoloursAtOnce() {
    // Created first so that it records the picker request opened below.
    ScriptedDialogPresenter presenter;
    const auto edited = series(101, 3);
    // Held by a raw pointer so the state can be deleted while its second picker stays open.
    auto* state = new TrendSeriesEditState(edited);
    QSignalSpy colorChanged(state, &TrendSeriesEditState::colorChanged);
    state->openColorPicker();
    QCOMPARE(presenter.requests().size(), 1);
    const DialogRequest& request = presenter.requests().first();
    QCOMPARE(request.kind, DialogKind::ColorPicker);
    QVERIFY(request.dismissible);
    auto* picker = qobject_cast<ColorPickerDialogController*>(request.controller.data());
    QVERIFY(picker);
    QCOMPARE(picker->color(), QColor::fromRgba(0xFF4CAF50));

    // Tapping swatch 1 writes that colour into the series and the state at once and emits one
    // colorChanged, before the dialog is closed.
    picker->pickSwatch(1);
    QCOMPARE(edited->color, QColor::fromRgba(0xFFE91E63));
    QCOMPARE(state->color(), edited->color);
    QCOMPARE(colorChanged.count(), 1);
    // Closing returns true because a dialog was open, and it doesn't undo the tap.
    QVERIFY(presenter.closeOpenDialog());
    QCOMPARE(edited->color, QColor::fromRgba(0xFFE91E63));

    state->openColorPicker();
    auto* second = qobject_cast<ColorPickerDialogController*>(presenter.requests().last().controller.data());
    // The test still holds the edited model, so its colour can be read after the state is gone.
    delete state;
    second->pickSwatch(0);
    QCOMPARE(edited->color, QColor::fromRgba(0xFFE91E63));
    // The picker left behind still takes primary swatch 0 as its own colour, while the series
    // keeps swatch 1's colour.
    QCOMPARE(second->color(), ColorSwatchPalette::primary(0));
}

QTEST_GUILESS_MAIN(TestTrendSeriesEditState)
#include "test_trend_series_edit_state.moc"
