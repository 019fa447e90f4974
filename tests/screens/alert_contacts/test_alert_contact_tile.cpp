/*
 * Checks the title and subtitle an AlertContactTile builds from an AlertContactModel. One row
 * fills the name, email and cell; the other sets only the id, and the tile then shows the text
 * "null" in each place. The subtitle always puts the email line and the cell line on two lines,
 * joined by a newline.
 */
#include "data/models/alert_contact_model.h"
#include "screens/alert_contacts/alert_contact_tile.h"

#include <QtTest>

// A contact tile's texts, with "null" for what the record lacks.
class TestAlertContactTile : public QObject {
    Q_OBJECT

private slots:
    void texts_data();
    void texts();
};

void TestAlertContactTile::texts_data() {
    QTest::addColumn<bool>("complete");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("subtitle");

    QTest::newRow("every value") << true << "Dana Whitfield"
                                 << "Email: dana@example.com\nCell: +15550100102";
    QTest::newRow("none") << false << "null"
                          << "Email: null\nCell: null";
}

void TestAlertContactTile::texts() {
    QFETCH(bool, complete);
    QFETCH(QString, title);
    QFETCH(QString, subtitle);

    // In the "none" row only this id is set, so both texts come from the unset name, email and
    // cell alone.
    auto contact = std::make_shared<AlertContactModel>();
    contact->id = 302;
    if (complete) {
        contact->name = QStringLiteral("Dana Whitfield");
        contact->email = QStringLiteral("dana@example.com");
        contact->cell = QStringLiteral("+15550100102");
    }
    const AlertContactTile tile{contact, {}};
    QCOMPARE(tile.title(), title);
    QCOMPARE(tile.subtitle(), subtitle);
}

QTEST_GUILESS_MAIN(TestAlertContactTile)
#include "test_alert_contact_tile.moc"
