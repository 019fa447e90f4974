/*
 * Tests HmiEditorLoader's linkTag, linkWidgets and nextWidgetId and HmiZoomToFit::compute as plain
 * function calls, with no network or scene. devices() builds a one-device cache whose channels the
 * tags bind to. savedTag gives each tag a name, type and options distinct from every channel's, so
 * a test can tell which values came from the channel. optionsText turns an option list into one
 * string, so a single QCOMPARE covers values, labels and colours.
 */
#include "data/models/device_model.h"
#include "data/models/hmi_model.h"
#include "data/models/hmi_widget_model.h"
#include "screens/home/hmi_editor_loader.h"
#include "screens/home/hmi_zoom_to_fit.h"

#include <QtTest>
#include <memory>

namespace {

// Builds one selection option; colours are given as ARGB integers.
SelectionOption option(double value, QString label, QRgb color) {
    SelectionOption result;
    result.value = value;
    result.label = std::move(label);
    result.color = QColor::fromRgba(color);
    return result;
}

// Every channel gets value type "multi" and a list of options of its own, even when that list is
// empty.
std::shared_ptr<ChannelModel> channel(std::optional<QString> slot, QString name, bool writeable,
                                      std::vector<SelectionOption> options = {}) {
    auto result = std::make_shared<ChannelModel>();
    result->channelId = std::move(slot);
    result->channelName = std::move(name);
    result->valueType = QStringLiteral("multi");
    result->writeable = writeable;
    result->selectionOptions = std::make_shared<std::vector<SelectionOption>>(std::move(options));
    return result;
}

// Values 0 to 4 with distinct colours, which the expected texts use to see whether values and
// colours came from the channel.
std::vector<SelectionOption> fiveOptions() {
    return {option(0, "Off", 0xff000000), option(1, "Hand", 0xff111111), option(2, "Auto", 0xff222222),
            option(3, "Fault", 0xff333333), option(4, "Trip", 0xff444444)};
}

// Device 102 as the cache holds it: a channel without slot, one whose slot is no number (both first, so a
// loose match would take them), the slot-0 and slot-1 channels, and a read-only slot 2.
bvxdata::SharedList<DeviceModel> devices() {
    auto device = std::make_shared<DeviceModel>();
    device->id = 102;
    device->partNumber = QStringLiteral("QM-4");
    device->channels = std::vector<std::shared_ptr<ChannelModel>>{
        channel(std::nullopt, "No slot", true), channel(QStringLiteral("x"), "Bad slot", true),
        channel(QStringLiteral("0"), "Pump Mode", false, fiveOptions()),
        channel(QStringLiteral("1"), "Run", true, fiveOptions()),
        channel(QStringLiteral("2"), "Level", false)};
    auto list = bvxdata::makeList<DeviceModel>();
    list->push_back(device);
    return list;
}

// Saved values start at 90 and every saved colour is #ffabcdef, both unlike any channel option.
// writeable starts true, so a false result shows the binding changed it.
TagModel savedTag(std::optional<qint64> slot, int options) {
    TagModel tag;
    tag.tagName = QStringLiteral("saved name");
    tag.valueType = QStringLiteral("saved");
    tag.channelId = slot;
    tag.writeable = true;
    tag.selectOptions = std::make_shared<std::vector<SelectionOption>>();
    for (int index = 0; index < options; ++index)
        tag.selectOptions->push_back(option(90 + index, QStringLiteral("mine %1").arg(index), 0xffabcdef));
    return tag;
}

// A null list prints "none" while an empty list prints "", so the two stay distinguishable; a
// missing value prints as -1.
QString optionsText(const SelectionOptionList& options) {
    if (!options)
        return QStringLiteral("none");
    QStringList texts;
    for (const SelectionOption& entry : *options)
        texts.append(QStringLiteral("%1 %2 %3")
                         .arg(entry.value.value_or(-1))
                         .arg(entry.label.value_or(QString()), entry.color.name(QColor::HexArgb)));
    return texts.join(QStringLiteral(", "));
}

} // namespace

// The editor's pure steps: binding tags to channels, the next widget id and zoom to fit.
class TestHmiEditorLayout : public QObject {
    Q_OBJECT

private slots:
    void tagsBindOnlyToTheChannelTheyName_data();
    void tagsBindOnlyToTheChannelTheyName();
    void aWidgetIsWriteableOnlyThroughItsTags();
    void nextWidgetId_data();
    void nextWidgetId();
    void zoomToFit_data();
    void zoomToFit();
};

void TestHmiEditorLayout::tagsBindOnlyToTheChannelTheyName_data() {
    QTest::addColumn<qint64>("deviceId");
    QTest::addColumn<std::optional<qint64>>("slot");
    QTest::addColumn<int>("savedOptions");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("writeable");
    QTest::addColumn<QString>("options");

    // Expected text whenever the channel's five options are copied across unchanged.
    const QString channelFive = optionsText(std::make_shared<std::vector<SelectionOption>>(fiveOptions()));
    QTest::newRow("writeable channel, its options copied")
        << qint64(102) << std::optional<qint64>(1) << 0 << "Run" << true << channelFive;
    // Example: 3 saved against 5 on the channel keeps three entries, taking values and colours
    // from the channel and labels from the saved tag.
    QTest::newRow("three saved of five: values and colours, own labels")
        << qint64(102) << std::optional<qint64>(1) << 3 << "Run" << true
        << "0 mine 0 #ff000000, 1 mine 1 #ff111111, 2 mine 2 #ff222222";
    QTest::newRow("slot 0, not the channel whose slot is no number")
        << qint64(102) << std::optional<qint64>(0) << 0 << "Pump Mode" << false << channelFive;
    // An empty string rather than "none": the tag ends with an empty list, not a null one.
    QTest::newRow("channel without options, none saved")
        << qint64(102) << std::optional<qint64>(2) << 0 << "Level" << false << "";
    QTest::newRow("channel without options keeps the saved ones")
        << qint64(102) << std::optional<qint64>(2) << 2 << "Level" << false
        << "90 mine 0 #ffabcdef, 91 mine 1 #ffabcdef";
    // Tags that bind to nothing keep their saved name and options but end with writeable false,
    // although savedTag set it true.
    QTest::newRow("no channel id binds nothing")
        << qint64(102) << std::optional<qint64>() << 1 << "saved name" << false << "90 mine 0 #ffabcdef";
    QTest::newRow("no such slot") << qint64(102) << std::optional<qint64>(9) << 1 << "saved name" << false
                                  << "90 mine 0 #ffabcdef";
    QTest::newRow("device not cached")
        << qint64(555) << std::optional<qint64>(1) << 1 << "saved name" << false << "90 mine 0 #ffabcdef";
}

// A bound tag takes the channel's name and value type; its options never share the channel's list.
void TestHmiEditorLayout::tagsBindOnlyToTheChannelTheyName() {
    QFETCH(qint64, deviceId);
    QFETCH(std::optional<qint64>, slot);
    QFETCH(int, savedOptions);
    QFETCH(QString, name);
    QFETCH(bool, writeable);
    QFETCH(QString, options);
    const auto cache = devices();
    HmiWidgetModel widget;
    widget.deviceId = deviceId;
    TagModel tag = savedTag(slot, savedOptions);

    HmiEditorLoader::linkTag(widget, tag, cache);
    QCOMPARE(tag.tagName.value_or(QString()), name);
    // value_or(true) makes a missing flag read as true, so an expected false proves the flag was
    // set to false.
    QCOMPARE(tag.writeable.value_or(true), writeable);
    QCOMPARE(optionsText(tag.selectOptions), options);
    // Comparing the shared pointers shows the tag never shares the channel's list itself.
    for (const auto& candidate : *cache->front()->channels)
        QVERIFY(tag.selectOptions != candidate->selectionOptions);
    if (!tag.selectOptions->empty()) {
        // Writing into the tag's copy must leave the first option of channel "Run" (slot 1) at 0.
        tag.selectOptions->front().value = 77;
        QCOMPARE((*cache->front()->channels)[3]->selectionOptions->front().value.value_or(-1.0), 0.0);
    }
}

void TestHmiEditorLayout::aWidgetIsWriteableOnlyThroughItsTags() {
    const auto cache = devices();
    auto readOnly = HmiWidgetModel::fromData(1, 102, 5, 1, 1, 0.0, 0.0,
                                             std::vector<TagModel>{savedTag(2, 0), savedTag(std::nullopt, 0)},
                                             QStringLiteral("Level"), QStringLiteral("text_box_1"));
    // Forced true before linking, to show that linkWidgets replaces the flag from the tags rather
    // than keeping it.
    readOnly->writeable = true;
    auto commanded = HmiWidgetModel::fromData(1, 102, 5, 2, 1, 0.0, 0.0,
                                              std::vector<TagModel>{savedTag(2, 0), savedTag(1, 0)},
                                              QStringLiteral("Pump"), QStringLiteral("pump_controller_1"));
    auto untagged = HmiWidgetModel::fromData(1, 102, 5, 3, 1, 0.0, 0.0, std::nullopt, QStringLiteral("Note"),
                                             QStringLiteral("text_box_1"));
    HmiModel hmi;
    hmi.widgets = {readOnly, commanded, untagged};

    HmiEditorLoader::linkWidgets(hmi, cache);
    QCOMPARE(readOnly->writeable.value_or(true), false);
    QCOMPARE((*readOnly->tags)[1].writeable.value_or(true), false);
    QCOMPARE(commanded->writeable.value_or(false), true);
    // A widget is writeable if any one of its tags binds to a writeable channel; here the slot-1
    // tag does, while the slot-2 tag stays read-only.
    QCOMPARE((*commanded->tags)[0].writeable.value_or(true), false);
    QCOMPARE((*commanded->tags)[1].writeable.value_or(false), true);
    QCOMPARE(untagged->writeable.value_or(true), false);
    // A widget with no tags keeps its null tag list and comes out not writeable.
    QVERIFY(!untagged->tags);
}

void TestHmiEditorLayout::nextWidgetId_data() {
    QTest::addColumn<QList<qint64>>("ids");
    QTest::addColumn<qint64>("next");
    // The next id is the highest id plus one, so 7 gives 8; an empty list or ids no higher than 0
    // give 1.
    QTest::newRow("after 1, 2 and 7") << QList<qint64>{1, 2, 7} << qint64(8);
    QTest::newRow("empty HMI") << QList<qint64>{} << qint64(1);
    QTest::newRow("never below 1") << QList<qint64>{-4, 0} << qint64(1);
    QTest::newRow("unordered") << QList<qint64>{12, 3} << qint64(13);
}

void TestHmiEditorLayout::nextWidgetId() {
    QFETCH(QList<qint64>, ids);
    QFETCH(qint64, next);
    HmiModel hmi;
    for (const qint64 id : ids) {
        hmi.widgets.push_back(std::make_shared<HmiWidgetModel>());
        hmi.widgets.back()->id = id;
    }
    // A widget without an id does not count.
    hmi.widgets.push_back(std::make_shared<HmiWidgetModel>());
    // The id-less widget pushed above must not change any row's result.
    QCOMPARE(HmiEditorLoader::nextWidgetId(hmi), next);
}

void TestHmiEditorLayout::zoomToFit_data() {
    QTest::addColumn<QList<QRectF>>("components");
    QTest::addColumn<std::optional<QSizeF>>("window");
    QTest::addColumn<double>("scale");
    QTest::addColumn<QPointF>("position");
    QTest::addColumn<QString>("line");

    const std::optional<QSizeF> window(QSizeF(1240, 840));
    // Content is the bounding box of both widgets, 1000x600. At scale 0.84 that becomes 840x504,
    // and 840 is 0.7 of the 1200-wide canvas.
    QTest::newRow("two widgets") << QList<QRectF>{{0, 0, 150, 120}, {850, 480, 150, 120}} << window << 0.84
                                 << QPointF(4, 54.4)
                                 << "ZoomToFit: viewport=1240.0x840.0 canvas=1200x800 content=1000x600 "
                                    "scaled=840x504 target=0.840";
    // One 150x120 widget would scale far past 3, so it is held at 3, giving 450x360.
    QTest::newRow("one small widget, at most 3")
        << QList<QRectF>{{100, 200, 150, 120}} << window << 3.0 << QPointF(-296, -560)
        << "ZoomToFit: viewport=1240.0x840.0 canvas=1200x800 "
           "content=150x120 scaled=450x360 target=3.000";
    // 20150 wide would need a scale far below 0.3, so it is held at 0.3, giving 6045x30.
    QTest::newRow("huge content, at least 0.3")
        << QList<QRectF>{{0, 0, 150, 100}, {20000, 0, 150, 100}} << window << 0.3 << QPointF(4, 7)
        << "ZoomToFit: viewport=1240.0x840.0 canvas=1200x800 content=20150x100 scaled=6045x30 target=0.300";
    // Without a window the scale stays 1 and no log line is produced.
    QTest::newRow("no window: natural scale, no line")
        << QList<QRectF>{{100, 200, 150, 120}} << std::optional<QSizeF>() << 1.0 << QPointF(-96, -184) << "";
}

void TestHmiEditorLayout::zoomToFit() {
    QFETCH(QList<QRectF>, components);
    QFETCH(std::optional<QSizeF>, window);
    QFETCH(double, scale);
    QFETCH(QPointF, position);
    QFETCH(QString, line);
    const std::optional<HmiZoomToFit> fit =
        HmiZoomToFit::compute(std::vector<QRectF>(components.begin(), components.end()), window);
    QVERIFY(fit);
    QCOMPARE(fit->scale, scale);
    QCOMPARE(fit->position, position);
    QCOMPARE(fit->line.value_or(QString()), line);
    // No components means nothing to fit, so compute returns nullopt.
    QVERIFY(!HmiZoomToFit::compute({}, window));
}

QTEST_MAIN(TestHmiEditorLayout)
#include "test_hmi_editor_layout.moc"
