// Where the highlight's dashes fall on an edge.
#include "canvas/widget/component_highlight_painter.h"

#include <QTest>

using Dashes = QList<ComponentHighlightPainter::Dash>;

class TestComponentHighlightPainter : public QObject {
    Q_OBJECT

private slots:
    // With dashes of 10 and gaps of 5, dashes start at -1, 14, 29 and 44, and the edge runs from
    // -1 to length + 1; a dash is cut at that end and dropped when nothing of it is left, so 43
    // ends just where the dash at 44 would begin.
    void edgeDashes_data() {
        QTest::addColumn<double>("length");
        QTest::addColumn<Dashes>("dashes");
        QTest::newRow("15: solid") << 15.0 << Dashes{{-1, 16}};
        // An edge extended to a length of at most 20 is drawn as one solid line.
        QTest::newRow("18, extended to 20: still solid") << 18.0 << Dashes{{-1, 19}};
        QTest::newRow("19, extended to 21: dashed, the last cut") << 19.0 << Dashes{{-1, 9}, {14, 20}};
        QTest::newRow("45: four dashes, the last cut at 46")
            << 45.0 << Dashes{{-1, 9}, {14, 24}, {29, 39}, {44, 46}};
        QTest::newRow("44: a last dash of one pixel")
            << 44.0 << Dashes{{-1, 9}, {14, 24}, {29, 39}, {44, 45}};
        QTest::newRow("43: no dash from the end's pixel") << 43.0 << Dashes{{-1, 9}, {14, 24}, {29, 39}};
    }
    void edgeDashes() {
        QFETCH(double, length);
        QFETCH(Dashes, dashes);
        QCOMPARE(ComponentHighlightPainter::edgeDashes(length, 10, 5), dashes);
    }
};

QTEST_GUILESS_MAIN(TestComponentHighlightPainter)
#include "test_component_highlight_painter.moc"
