/*
 * Checks how HmiPumpControllerWidgetPresenter turns a pump_controller_1 model's tags and channel
 * values into call, run and error colours, speed and mode text, a mode glyph and diagnostic log
 * lines. pumpTags and pumpValues build the five-tag layout on channels 1 to 5 and matching values.
 * shownBy feeds a model to a fresh presenter and reads back what it shows, and the data table
 * pairs each model with its expected result. LogCapture captures the presenter's logging.
 */
#include "widgets/hmi/hmiWidgets/hmi_pump_controller_widget_presenter.h"
#include "widgets/hmi/hmi_widget_model_ref.h"

#include <QtTest>

#include "support/log_capture.h"
#include "widget_models.h"

using namespace widget_models;

namespace {

const QColor green = QColor::fromRgba(0xFF4CAF50);
const QColor grey = QColor::fromRgba(0xFF9E9E9E);
const QColor red600 = QColor::fromRgba(0xFFE53935);

// Five tags on channels 1 to 5: run, running and error with the options given, the speed enabled, the
// mode with Off, Hand and Auto.
std::vector<TagModel> pumpTags(SelectionOptionList runOptions = options({"Stopped", "Running"}),
                               SelectionOptionList errorOptions = options({"OK", "Error"})) {
    // Tags by index: 0 run, 1 running, 2 speed, 3 mode, 4 error; the channel of tag i is i + 1.
    std::vector<TagModel> tags(5);
    for (qint64 index = 0; index < 5; ++index)
        tags[size_t(index)].channelId = index + 1;
    tags[0].selectOptions = runOptions;
    tags[1].selectOptions = runOptions;
    tags[2].enabled = true;
    tags[3].selectOptions = options({"Off", "Hand", "Auto"});
    tags[4].selectOptions = errorOptions;
    return tags;
}

// The values of channels 1 to 5 in order; an invalid one is left out.
std::vector<HmiWidgetValueModel> pumpValues(QList<QVariant> byChannel) {
    // Skipping invalid entries keeps the later channel numbers fixed: {1, QVariant(), 3} yields
    // values on channels 1 and 3.
    std::vector<HmiWidgetValueModel> values;
    for (qsizetype index = 0; index < byChannel.size(); ++index)
        if (byChannel[index].isValid())
            values.push_back(value(byChannel[index], index + 1));
    return values;
}

struct Shown {
    QColor call;
    QColor run;
    QColor error;
    QString speed;
    QString mode;
};

Shown shownBy(const std::shared_ptr<HmiWidgetModel>& model) {
    HmiPumpControllerWidgetPresenter presenter;
    presenter.setModel(HmiWidgetModelRef(model));
    // The pump glyph always takes the Call colour.
    if (presenter.property("pumpColor").value<QColor>() != presenter.callColor())
        qFatal("pump glyph and Call badge differ");
    return {presenter.callColor(), presenter.runColor(), presenter.errorColor(), presenter.speedText(),
            presenter.modeText()};
}

} // namespace

class TestHmiPumpControllerPresenter : public QObject {
    Q_OBJECT

private slots:
    void pump_data() {
        QTest::addColumn<std::shared_ptr<HmiWidgetModel>>("model");
        QTest::addColumn<QList<QColor>>("colors"); // call, run, error
        QTest::addColumn<QString>("speed");
        QTest::addColumn<QString>("mode");
        // When byChannel is absent, setValues is never called; the first two rows tell this apart
        // from an empty list.
        const auto pump = [](std::vector<TagModel> tags, std::optional<QList<QVariant>> byChannel) {
            auto model = widget(QStringLiteral("pump_controller_1"), std::move(tags));
            if (byChannel)
                model->setValues(pumpValues(*byChannel));
            return model;
        };
        const QList<QColor> allGrey{grey, grey, grey};
        QTest::newRow("no values") << pump(pumpTags(), std::nullopt) << allGrey << "No Data"
                                   << "Off";
        QTest::newRow("empty values") << pump(pumpTags(), QList<QVariant>{}) << allGrey << "No Data"
                                      << "Off";
        auto fourTags = pumpTags();
        fourTags.pop_back();
        // With only four tags the error tag is missing, so everything shows grey and No Data even
        // though four values are set.
        QTest::newRow("four tags") << pump(fourTags, QList<QVariant>{1, 1, 45, 1}) << allGrey << "No Data"
                                   << "Off";
        // Run value 1 picks the second option, "Running", so call and run are green. Speed 45
        // shows with two decimals, and mode value 1 is "Hand".
        QTest::newRow("running, hand") << pump(pumpTags(), QList<QVariant>{1, 1, 45, 1, 0})
                                       << QList<QColor>{green, green, grey} << "45.00 %"
                                       << "Hand";
        // 12.346 rounds to 12.35 %. Error value 1 picks "Error" and turns the badge red600, and
        // mode 2 is Auto.
        QTest::newRow("stopped, auto, error") << pump(pumpTags(), QList<QVariant>{0.0, 0.0, 12.346, 2.0, 1.0})
                                              << QList<QColor>{grey, grey, red600} << "12.35 %"
                                              << "Auto";
        // Run and error labels are matched without regard to case, so "RUNNING" and "ERROR" still
        // count.
        QTest::newRow("labels in any case")
            << pump(pumpTags(options({"off", "RUNNING"}), options({"ok", "ERROR"})),
                    QList<QVariant>{1, 1, 0, 0, 1})
            << QList<QColor>{green, green, red600} << "0.00 %"
            << "Off";
        // Value 0 picks "Start" on the run tag and value 1 picks "started" on the running tag;
        // both count as running.
        QTest::newRow("start and started")
            << pump(pumpTags(options({"Start", "started"})), QList<QVariant>{0, 1, 0, 0, 0})
            << QList<QColor>{green, green, grey} << "0.00 %"
            << "Off";
        // A missing mode value falls back to Off, while speed still shows 0.00 %.
        QTest::newRow("no mode value")
            << pump(pumpTags(), QList<QVariant>{0, 0, 0, QVariant(), 0}) << allGrey << "0.00 %"
            << "Off";
        auto lowerHand = pumpTags();
        lowerHand[3].selectOptions = options({"off", "hand", "auto"});
        // Modes match exactly.
        QTest::newRow("hand in lower case")
            << pump(lowerHand, QList<QVariant>{0, 0, 0, 1, 0}) << allGrey << "0.00 %"
            << "Off";
        // Values past the option lists pick nothing: call, run and error stay grey, and mode 7
        // shows Off.
        QTest::newRow("value past the options")
            << pump(pumpTags(), QList<QVariant>{3, 3, 0, 7, 3}) << allGrey << "0.00 %"
            << "Off";
        // A negative run value picks no option, so call goes grey while running value 1 stays
        // green.
        QTest::newRow("negative value") << pump(pumpTags(), QList<QVariant>{-1, 1, 0, 1, 0})
                                        << QList<QColor>{grey, green, grey} << "0.00 %"
                                        << "Hand";
        // Only channel 1 has a value. The invalid entries for 2 and 3 are dropped, and channels 4
        // and 5 get none, so speed is No Data.
        QTest::newRow("channel without value") << pump(pumpTags(), QList<QVariant>{1, QVariant(), QVariant()})
                                               << QList<QColor>{green, grey, grey} << "No Data"
                                               << "Off";
        // Text values are not read as numbers: "1" on the run tag leaves call grey, and "45" gives
        // No Data. true on the error channel does not turn it red.
        QTest::newRow("values that are texts")
            << pump(pumpTags(), QList<QVariant>{QStringLiteral("1"), 1, QStringLiteral("45"), 1, true})
            << QList<QColor>{grey, green, grey} << "No Data"
            << "Hand";
        auto noOptions = pumpTags();
        // With no run options, run value 1 stays grey; error value 1 picks an option without a
        // label and also stays grey.
        noOptions[0].selectOptions = nullptr;
        noOptions[4].selectOptions = options({"OK", std::nullopt});
        QTest::newRow("no options, option without label")
            << pump(noOptions, QList<QVariant>{1, 0, 1, 0, 1}) << allGrey << "1.00 %"
            << "Off";
    }
    void pump() {
        QFETCH(std::shared_ptr<HmiWidgetModel>, model);
        QFETCH(QList<QColor>, colors);
        QFETCH(QString, speed);
        QFETCH(QString, mode);
        const LogCapture quiet;
        const Shown shown = shownBy(model);
        QCOMPARE((QList<QColor>{shown.call, shown.run, shown.error}), colors);
        QCOMPARE(shown.speed, speed);
        QCOMPARE(shown.mode, mode);
    }

    // The first value of the tag's channel counts, wherever it stands in the list.
    void valueOfATagIsTheFirstOfItsChannel() {
        auto model = widget(QStringLiteral("pump_controller_1"), pumpTags());
        // Channel 7 matches no tag. Of the two channel-1 values the first, 1.0, is used and picks
        // "Running"; tag 1 on channel 2 has no value and reads No Data.
        model->setValues({value(9.0, 7), value(1.0, 1), value(0.0, 1)});
        const TagModel& run = model->tags->at(0);
        QCOMPARE(HmiPumpControllerWidgetPresenter::valueForTag(*model, run)->real(), 1.0);
        QCOMPARE(HmiPumpControllerWidgetPresenter::labelForTag(*model, run), QStringLiteral("Running"));
        QCOMPARE(HmiPumpControllerWidgetPresenter::labelForTag(*model, model->tags->at(1)),
                 QStringLiteral("No Data"));
    }

    void speedLineNeedsAnEnabledThirdTag() {
        const LogCapture quiet;
        auto tags = pumpTags();
        auto model = widget(QStringLiteral("pump_controller_1"), tags);
        HmiPumpControllerWidgetPresenter presenter;
        presenter.setModel(HmiWidgetModelRef(model));
        // The speed line shows only while tag index 2 exists with enabled set to true. false,
        // unset and a two-tag list all hide it, each seen after refresh().
        QVERIFY(presenter.showsSpeed());
        model->tags->at(2).enabled = false;
        presenter.refresh();
        QVERIFY(!presenter.showsSpeed());
        model->tags->at(2).enabled.reset();
        presenter.refresh();
        QVERIFY(!presenter.showsSpeed());
        model->tags = std::vector<TagModel>(2);
        presenter.refresh();
        QVERIFY(!presenter.showsSpeed());
    }

    void modeGlyphs() {
        const LogCapture quiet;
        auto model = widget(QStringLiteral("pump_controller_1"), pumpTags());
        HmiPumpControllerWidgetPresenter presenter;
        presenter.setModel(HmiWidgetModelRef(model));
        // Each mode value gives its own glyph code: no values gives the Off code, and values 1 and
        // 2 give theirs.
        QCOMPARE(presenter.modeGlyph(), 0xf011);
        model->setValues(pumpValues({0, 0, 0, 1, 0}));
        presenter.refresh();
        QCOMPARE(presenter.modeGlyph(), 0xf256);
        model->setValues(pumpValues({0, 0, 0, 2, 0}));
        presenter.refresh();
        QCOMPARE(presenter.modeGlyph(), 0xe0b6);
        // callFill is the badge grey with its own alpha byte, checked while the call state is
        // grey.
        QCOMPARE(presenter.callFill(), QColor::fromRgba(0x329E9E9E));
    }

    // Once when shown and once per value update: the counts, each value and each tag.
    void diagnosticLinesPerValueUpdate() {
        auto tags = pumpTags();
        tags[1].valueType = QStringLiteral("MultiSelect");
        tags[1].writeable = true;
        tags.resize(2);
        auto model = widget(QStringLiteral("pump_controller_1"), tags);
        model->title = QStringLiteral("Pump 1");
        // The capture is given two spaces, and the expected lines are the indented per-tag and
        // per-value lines.
        const LogCapture log(QStringLiteral("  "));
        HmiPumpControllerWidgetPresenter presenter;
        presenter.setModel(HmiWidgetModelRef(model));
        HmiWidgetValueModel first = value(2.5, 1);
        first.widgetId = 40;
        model->setValues({first, value(QVariant(), std::nullopt)});
        presenter.refresh();
        // The first tag pair comes from setModel. The value update then logs one line per value,
        // with null for unset fields, followed by the tag lines again. The explicit refresh() adds
        // no lines.
        const QStringList expected{
            "  tag[0]: ch=1 selOpts=2 vType=null writable=null",
            "  tag[1]: ch=2 selOpts=2 vType=MultiSelect writable=true",
            "  val: wid=40 ch=1 val=2.5",
            "  val: wid=null ch=null val=null",
            "  tag[0]: ch=1 selOpts=2 vType=null writable=null",
            "  tag[1]: ch=2 selOpts=2 vType=MultiSelect writable=true",
        };
        QCOMPARE(log.lines(), expected);
    }

    void diagnosticCountLines() {
        auto model = widget(QStringLiteral("pump_controller_1"), pumpTags());
        model->title = QStringLiteral("Pump 1");
        model->tags.reset();
        const LogCapture log(QStringLiteral("PumpCtrl"));
        HmiPumpControllerWidgetPresenter presenter;
        presenter.setModel(HmiWidgetModelRef(model));
        model->setValues({value(1.0, 1)});
        // With no tags, both lines say tags=null. valueModels is null at setModel and 1 after
        // setValues, with no refresh called.
        QCOMPARE(log.lines(), (QStringList{"PumpCtrl[Pump 1]: valueModels=null, tags=null",
                                           "PumpCtrl[Pump 1]: valueModels=1, tags=null"}));
    }
};

QTEST_GUILESS_MAIN(TestHmiPumpControllerPresenter)
#include "test_hmi_pump_controller_presenter.moc"
