/*
 * Tests WidgetFactory's static kind table, its fallbacks for any type not in that table, the title
 * indicator that HmiWidgetTitlePresenter derives from a batch of command statuses, and the text
 * forms of the status and AHO mode enums. The indicator folds a list of statuses into the least
 * favourable one and maps it to a glyph and a colour. It is checked both from enum values and from
 * the raw numbers a view passes in.
 */
#include "data/models/hmi_command_status.h"
#include "widgets/hmi/hmi_status_text.h"
#include "widgets/hmi/hmi_widget_title_presenter.h"
#include "widgets/hmi/widget_factory.h"

#include <QtTest>

using Statuses = std::vector<HmiCommandStatus>;
// Registers the status vector so it can be a QTest data column.
Q_DECLARE_METATYPE(Statuses)

class TestWidgetFactory : public QObject {
    Q_OBJECT

private slots:
    void kindTableInToolboxOrder() {
        // typeNames is compared in toolbox order, so adding a kind in the middle changes what this
        // expects.
        QCOMPARE(WidgetFactory::typeNames(),
                 (QStringList{"radial_gauge_1", "text_box_1", "led_1", "linear_gauge_1", "tank_graph_1",
                              "pump_controller_1"}));
        QCOMPARE(WidgetFactory::sizeOf(QStringLiteral("linear_gauge_1")), QSizeF(230, 120));
        QCOMPARE(WidgetFactory::sizeOf(QStringLiteral("tank_graph_1")), QSizeF(410, 160));
        QCOMPARE(WidgetFactory::defaultTagsOf(QStringLiteral("tank_graph_1")), QStringList{"Level"});
        QCOMPARE(WidgetFactory::defaultTagsOf(QStringLiteral("pump_controller_1")),
                 (QStringList{"Run", "Running", "Speed Setpoint", "AHO", "Error"}));
    }

    void typesOutsideTheTable_data() {
        QTest::addColumn<QString>("type");
        // Lookups match the type exactly: an empty string, upper case or a trailing space all miss
        // the table.
        QTest::newRow("empty") << "";
        QTest::newRow("other") << "gauge";
        QTest::newRow("case differs") << "LED_1";
        QTest::newRow("padded") << "led_1 ";
    }
    void typesOutsideTheTable() {
        QFETCH(QString, type);
        QVERIFY(!WidgetFactory::isDataDriven(type));
        // Every miss gets the same defaults: a 150 by 100 size, no tags, an empty body URL, glyph
        // 0 and a text naming the type.
        QCOMPARE(WidgetFactory::sizeOf(type), QSizeF(150, 100));
        QVERIFY(WidgetFactory::defaultTagsOf(type).isEmpty());
        QVERIFY(WidgetFactory::bodyUrl(type).isEmpty());
        QCOMPARE(WidgetFactory::menuGlyph(type), 0);
        QCOMPARE(WidgetFactory::unknownWidgetText(type), QStringLiteral("UnknownWidget: ") + type);
    }

    void everyKindIsDataDrivenWithABodyAndATile() {
        for (const QString& type : WidgetFactory::typeNames()) {
            QVERIFY2(WidgetFactory::isDataDriven(type), qPrintable(type));
            // Drops the first three characters of the body URL so that the rest can be checked
            // with QFile::exists; the failure message shows the full URL.
            QVERIFY2(QFile::exists(WidgetFactory::bodyUrl(type).toString().replace(0, 3, QString())),
                     qPrintable(WidgetFactory::bodyUrl(type).toString()));
            QVERIFY(WidgetFactory::menuGlyph(type) != 0);
        }
    }

    void titleGlyph_data() {
        QTest::addColumn<Statuses>("statuses");
        QTest::addColumn<int>("glyph");
        QTest::addColumn<QColor>("color");
        using enum HmiCommandStatus;
        const QColor orange = QColor::fromRgba(0xFFFF9800);
        const QColor blue = QColor::fromRgba(0xFF2196F3);
        const QColor green = QColor::fromRgba(0xFF4CAF50);
        const QColor red = QColor::fromRgba(0xFFF44336);
        // Ranking shown by these rows: failures beat idle, unknown and an empty batch, which beat
        // inflight, which beats acknowledged.
        QTest::newRow("none") << Statuses{} << 0xe142 << orange;
        QTest::newRow("idle") << Statuses{idle} << 0xe142 << orange;
        QTest::newRow("unknown") << Statuses{unknown} << 0xe142 << orange;
        QTest::newRow("inflight") << Statuses{inflight} << 0xe32a << blue;
        QTest::newRow("acknowledged") << Statuses{acknowledged} << 0xe267 << green;
        QTest::newRow("timeout") << Statuses{timeout} << 0xf55a << red;
        QTest::newRow("apiFailure") << Statuses{apiFailure} << 0xf55a << red;
        // A batch shows its least favourable status.
        QTest::newRow("acknowledged, then timeout") << Statuses{acknowledged, timeout} << 0xf55a << red;
        QTest::newRow("acknowledged, then idle")
            << Statuses{acknowledged, acknowledged, idle} << 0xe142 << orange;
        // Order within the batch doesn't matter: inflight listed last still wins over
        // acknowledged.
        QTest::newRow("inflight, then acknowledged") << Statuses{acknowledged, inflight} << 0xe32a << blue;
        QTest::newRow("failure beats idle") << Statuses{idle, apiFailure, inflight} << 0xf55a << red;
        QTest::newRow("all acknowledged") << Statuses{acknowledged, acknowledged} << 0xe267 << green;
    }
    void titleGlyph() {
        QFETCH(Statuses, statuses);
        QFETCH(int, glyph);
        QFETCH(QColor, color);
        const HmiWidgetTitlePresenter::Indicator indicator = HmiWidgetTitlePresenter::indicatorOf(statuses);
        QCOMPARE(indicator.glyph, glyph);
        QCOMPARE(indicator.color, color);
    }

    // The view hands status numbers; one outside the six positions is unknown.
    void titleReadsStatusNumbers() {
        // A new presenter holds no statuses and shows the idle glyph, like an empty batch.
        HmiWidgetTitlePresenter presenter;
        QCOMPARE(presenter.glyph(), 0xe142);
        presenter.setStatuses({2});
        QCOMPARE(presenter.glyph(), 0xe267);
        // 9 is outside the enum and reads as unknown, and unknown outranks acknowledged, so the
        // idle glyph returns.
        presenter.setStatuses({2, 9});
        QCOMPARE(presenter.glyph(), 0xe142);
        // 5 ranks as a failure, so it outweighs 2.
        presenter.setStatuses({2, 5});
        QCOMPARE(presenter.glyph(), 0xf55a);
    }

    void textForms() {
        // Each text is the enum's name, a dot and the value's name; auto_ is written without its
        // underscore.
        QCOMPARE(hmiCommandStatusText(HmiCommandStatus::apiFailure),
                 QStringLiteral("HmiCommandStatus.apiFailure"));
        QCOMPARE(hmiCommandStatusText(HmiCommandStatus::inflight),
                 QStringLiteral("HmiCommandStatus.inflight"));
        QCOMPARE(ahoModeText(AHOModes::auto_), QStringLiteral("AHOModes.auto"));
        QCOMPARE(ahoModeText(AHOModes::hand), QStringLiteral("AHOModes.hand"));
        QCOMPARE(ahoModeText(AHOModes::off), QStringLiteral("AHOModes.off"));
    }
};

QTEST_GUILESS_MAIN(TestWidgetFactory)
#include "test_widget_factory.moc"
