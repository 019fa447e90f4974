/*
 * Tests AlertEditorCore, the alert editor logic with no scene, under its two rule sets, "devices"
 * and "alerts", which rulesOf picks by name. Each test builds a definition with stored() or the
 * device tile and constructs the core from rules, definition, an isNew flag and AlertEditorIds. It
 * then changes the core's public control fields or contact links and calls save(), checking which
 * SaveOutcome alternative comes back: NewDefinition, EditedDefinition or Refusal. The contact
 * cache bvxdata::bvxAlertContacts is shared state: init refills it with contacts 1 to 4 before
 * each run and cleanup clears all bvxdata after. Several checks confirm that the core edits a
 * copy, reached through copy(), and leaves the given definition untouched.
 */
#include "bvxdata/bvxdata.h"
#include "data/models/alert_contact_link_model.h"
#include "data/models/alert_contact_model.h"
#include "data/models/alert_definition_model.h"
#include "data/models/alert_definition_with_metadata_model.h"
#include "data/models/channel_model.h"
#include "data/models/device_model.h"
#include "dialogs/alert_contact_candidates.h"
#include "dialogs/alert_editor_core.h"
#include "screens/devices/device_tile.h"

#include <QtTest>

namespace {

// Marks "no value" in these helpers' id lists. link() leaves contactId unset for it, stored()
// leaves timeThreshold unset for it, and contactIdsOf and idsOf report an unset id as -1.
constexpr qint64 absent = -1;

// Builds a fresh cache-style contact from an id and optional name; email and cell stay unset
// unless given, which candidatesFollowTheCopy uses to reach each fallback of the row text.
std::shared_ptr<AlertContactModel> contact(qint64 id, std::optional<QString> name,
                                           std::optional<QString> email = std::nullopt,
                                           std::optional<QString> cell = std::nullopt) {
    auto made = std::make_shared<AlertContactModel>();
    made->id = id;
    made->name = std::move(name);
    made->email = std::move(email);
    made->cell = std::move(cell);
    return made;
}

// Contacts 1 to 4 are cached; any other id is not.
void cacheContacts() {
    *bvxdata::bvxAlertContacts = {contact(1, "Ann"), contact(2, "Ben"), contact(3, "Cy"), contact(4, "Dee")};
}

// Builds a stored link to the given contact. A link made from absent has an id but no contactId,
// which is how the alerts row in contactChanges_data models a link without a contact.
std::shared_ptr<AlertContactLinkModel> link(qint64 contactId) {
    auto made = std::make_shared<AlertContactLinkModel>();
    // Every link built here gets a nonzero id, for example contact 3 gives 5003 and absent gives
    // 77. contactChanges relies on this to tell given links from those the picker adds, which
    // carry id 0 as candidatesFollowTheCopy shows.
    made->id = contactId == absent ? 77 : 5000 + contactId;
    if (contactId != absent)
        made->contactId = contactId;
    return made;
}

// A stored definition as the alert load reads it, its alarm not cleared.
std::shared_ptr<AlertDefinitionWithMetadataModel> stored(std::optional<QString> action, qint64 repeat,
                                                         qint64 timeThreshold, const QList<qint64>& linked) {
    // Only action, repeat, timeThreshold and the linked contact ids vary between callers; the
    // other fields are fixed, and the name and bitmask are what refusals expects the copy to keep.
    // Linked ids are kept in order with duplicates, so {1, 2, 1} gives three links.
    auto definition = std::make_shared<AlertDefinitionModel>();
    definition->id = 501;
    definition->accountId = 1;
    definition->name = QStringLiteral("Wet well high");
    definition->isActive = 1;
    definition->action = std::move(action);
    definition->message = QStringLiteral("%devname% %val%");
    definition->repeat = repeat;
    if (timeThreshold != absent)
        definition->timeThreshold = timeThreshold;
    definition->channelId = 1;
    definition->deviceId = 101;
    definition->bitmask = 65535;
    // The alarm flag that copyKeepsTheAlarmAndLeavesTheGivenDefinition expects the copy to carry
    // over.
    definition->alertsActive = true;
    auto record = std::make_shared<AlertDefinitionWithMetadataModel>(definition);
    for (const qint64 contactId : linked)
        record->alertContacts.push_back(link(contactId));
    return record;
}

// Any name other than "alerts" selects the devices rules, so a misspelt twin in a data row
// silently runs as devices.
const AlertEditorRules& rulesOf(const QString& twin) {
    return twin == QStringLiteral("alerts") ? AlertEditorRules::alerts : AlertEditorRules::devices;
}

// Keeps link order, which the expected links column depends on, and reports a link without a
// contact id as -1.
QList<qint64> contactIdsOf(const std::vector<std::shared_ptr<AlertContactLinkModel>>& links) {
    QList<qint64> ids;
    for (const auto& item : links)
        ids.append(item->contactId.value_or(absent));
    return ids;
}

// Same as contactIdsOf, but for contact records such as NewDefinition::contacts.
QList<qint64> idsOf(const std::vector<std::shared_ptr<AlertContactModel>>& contacts) {
    QList<qint64> ids;
    for (const auto& item : contacts)
        ids.append(item->id.value_or(absent));
    return ids;
}

// "field: message" per refused field, in control order.
QStringList refusalTexts(const AlertEditorCore::Refusal& refusal) {
    // Indexed by the refused field's integer value, so the position of each name must match that
    // field's value for the expected texts in refusals_data to line up.
    static const QStringList names{"name", "bitmask", "minutes", "threshold", "hysteresis"};
    QStringList texts;
    // Texts come out in the order the refusal holds them, so the data rows' message lists also
    // test that order.
    for (const auto& [field, message] : refusal.messages)
        texts.append(names[int(field)] + QStringLiteral(": ") + message);
    return texts;
}

// Runs a script of contact edits on the editor: "+N" links contact N as the picker does (N need not be
// cached), "-R" removes the link of row R.
void edit(AlertEditorCore& core, const QString& script) {
    // Skipping empty parts makes an empty script a no-op, as the row "edited: nothing changed
    // still posts" needs. Any step not starting with '+' is taken as a removal.
    for (const QString& step : script.split(u' ', Qt::SkipEmptyParts)) {
        // The number is everything after the sign, so "+99" gives 99 and "-0" gives row 0.
        const qint64 number = step.mid(1).toLongLong();
        // Linking goes straight to the copy through AlertContactCandidates::link with a contact
        // holding only an id, so ids that are not cached, such as 99, can be linked too.
        if (step.startsWith(u'+'))
            AlertContactCandidates::link(*core.copy(), *contact(number, std::nullopt));
        else
            QVERIFY(core.removeContact(int(number)));
    }
}

} // namespace

// Registers QList<qint64> as a meta-type so it can serve as a QTest data column and be fetched
// with QFETCH.
Q_DECLARE_METATYPE(QList<qint64>)

// The alert editors' logic without a scene: the copy, the opening values, the checks of each twin, what
// Save posts and the contact pickers' candidates.
class TestAlertEditorCore : public QObject {
    Q_OBJECT

private slots:
    // QtTest calls init before and cleanup after every test function, once per data row in
    // data-driven tests.
    void init();
    void cleanup();

    void newDefinitionFromTheTileSavedAtOnce();
    // Each slot ending in _data fills a table that QtTest runs the slot of the same name against,
    // once per row.
    void contactChanges_data();
    void contactChanges();
    void savedFields_data();
    void savedFields();
    void refusals_data();
    void refusals();
    void bitmaskTakesTheRecordsWholeRange_data();
    void bitmaskTakesTheRecordsWholeRange();
    void openingReadsTheStoredTrigger_data();
    void openingReadsTheStoredTrigger();
    void copyKeepsTheAlarmAndLeavesTheGivenDefinition();
    void contactRowsWithThePlaceholder();
    void candidatesFollowTheCopy();
};

// Refilling here means each run starts with contacts 1 to 4, even after a test replaced, extended
// or cleared the cache.
void TestAlertEditorCore::init() {
    cacheContacts();
}

// Clears all bvxdata so contacts added by one test cannot appear in the next.
void TestAlertEditorCore::cleanup() {
    bvxdata::clearAll();
}

// The tile's new definition opens with its values and, saved unchanged, posts the new-definition event
// with the composed trigger and the ids the page gave.
void TestAlertEditorCore::newDefinitionFromTheTileSavedAtOnce() {
    DeviceModel device;
    device.id = 101;
    device.accountId = 1;
    device.locationId = 9;
    device.partNumber = QStringLiteral("KV-200");
    ChannelModel channel;
    channel.id = 1100;
    channel.channelId = QStringLiteral("3");
    // The tile returns a pointer, which the next check requires to be non-null before the core is
    // built on it.
    const auto definition = DeviceTileContent::newAlertDefinition(device, channel);
    QVERIFY(definition);

    // The ids are account 1, location 9, device 101 and channel 3 in that order, as the saved->ids
    // checks below read them back.
    AlertEditorCore core(AlertEditorRules::devices, definition, true, AlertEditorIds{1, 9, 101, 3});
    QCOMPARE(core.title(), QStringLiteral("Add Alert Configuration"));
    // The tile's stored action spells its numbers "0", and Save writes "0.0", yet this new
    // definition opens with no notice. The edited definitions in savedFields get the notice for
    // the same kind of respelling.
    QCOMPARE(core.notice(), QString());
    // A threshold trigger, greater-than, with both numbers shown as "0.0" and both flags set; the
    // composed action at Save lists them as threshold, comparison sign joined to hysteresis, then
    // the flags.
    QCOMPARE(core.trigger, (AlertTrigger{AlertTriggerKind::threshold, AlertComparison::greaterThan,
                                         QStringLiteral("0.0"), QStringLiteral("0.0"), true, true}));
    QCOMPARE(core.delay, AlertDelayChoices::Choice::timeThreshold);
    QCOMPARE(core.minutes, QStringLiteral("30"));
    // value() gives an empty string for an out-of-range index, so a wrong repeatIndex fails the
    // compare instead of reading past the list.
    QCOMPARE(core.repeatLabels().value(core.repeatIndex), QStringLiteral("Once"));
    QCOMPARE(core.enabled, 1);
    QCOMPARE(core.bitmask, QStringLiteral("65535"));

    // get_if yields null unless Save produced that alternative, so the QVERIFY also checks that a
    // new definition was posted rather than a refusal or an edit.
    AlertEditorCore::SaveOutcome outcome = core.save();
    const auto* saved = std::get_if<AlertEditorCore::NewDefinition>(&outcome);
    QVERIFY(saved);
    QCOMPARE(saved->definition->action, QStringLiteral("OnThreshold(0.0,>0.0,text,email)"));
    // The "30" shown in minutes becomes the stored timeThreshold, and the "Once" repeat item is
    // saved as 0.
    QCOMPARE(saved->definition->timeThreshold, std::optional<qint64>(30));
    QCOMPARE(saved->definition->repeat, 0);
    QCOMPARE(saved->definition->bitmask, 65535);
    QCOMPARE(saved->definition->isActive, 1);
    QCOMPARE(saved->definition->channelId, std::optional<qint64>(3));
    // No contact was linked during this visit, so the new definition posts no contacts.
    QVERIFY(saved->contacts.empty());
    QCOMPARE(saved->ids.accountId, std::optional<qint64>(1));
    QCOMPARE(saved->ids.locationId, std::optional<qint64>(9));
    QCOMPARE(saved->ids.deviceId, std::optional<qint64>(101));
    QCOMPARE(saved->ids.channelId, std::optional<qint64>(3));
    // The record Save hands on is the copy's, not the tile's.
    QVERIFY(saved->definition != definition->alertDefinition);
    // The tile's record still holds its own spelling, so Save wrote only into the copy.
    QCOMPARE(definition->alertDefinition->action, QStringLiteral("OnThreshold(0,>0,text,email)"));
}

// The links and removed columns describe an EditedDefinition and the added column describes a
// NewDefinition. Only a new definition under devices rules takes the added column; every other row
// takes the other two.
void TestAlertEditorCore::contactChanges_data() {
    QTest::addColumn<QString>("twin");
    QTest::addColumn<bool>("isNew");
    QTest::addColumn<QList<qint64>>("given");
    QTest::addColumn<QString>("script");
    QTest::addColumn<QList<qint64>>("links");   // an edited definition's whole link list
    QTest::addColumn<QList<qint64>>("removed"); // its removed contact ids
    QTest::addColumn<QList<qint64>>("added");   // a new definition's contacts
    // Stands in for the columns a row does not use.
    const QList<qint64> none;
    // "+1 +2" links contacts 1 and 2, and "-0" removes row 0, contact 1, leaving only 2 to post.
    QTest::newRow("new: two added, one deleted")
        << "devices" << true << none << "+1 +2 -0" << none << none << QList<qint64>{2};
    QTest::newRow("new: linked, deleted and linked again")
        << "devices" << true << none << "+3 -0 +3" << none << none << QList<qint64>{3};
    QTest::newRow("new: the same contact twice counts once")
        << "devices" << true << none << "+2 +2" << none << none << QList<qint64>{2};
    // Contact 99 is not among the cached contacts 1 to 4, so only 4 is posted.
    QTest::newRow("new: an uncached contact adds none")
        << "devices" << true << none << "+99 +4" << none << none << QList<qint64>{4};
    QTest::newRow("edited: nothing changed still posts")
        << "devices" << false << QList<qint64>{1, 2} << "" << QList<qint64>{1, 2} << none << none;
    // Given [1], "+2 +3" makes [1, 2, 3], and "-1" drops row 1, contact 2. Contact 2 was never a
    // given link, so nothing counts as removed.
    QTest::newRow("edited: two added, one deleted")
        << "devices" << false << QList<qint64>{1} << "+2 +3 -1" << QList<qint64>{1, 3} << none << none;
    // Each "-0" drops the current first row, so three steps empty [1, 2, 1]. The removed ids list
    // contact 1 only once.
    QTest::newRow("edited: all deleted, each former id once")
        << "devices" << false << QList<qint64>{1, 2, 1} << "-0 -0 -0" << none << QList<qint64>{1, 2} << none;
    // Removing contact 1 and linking it again leaves [2, 1], where 1 is a new record with id 0.
    // Contact 1 is not reported as removed.
    QTest::newRow("edited: linked, deleted and linked again is unchanged")
        << "alerts" << false << QList<qint64>{1, 2} << "-0 +1" << QList<qint64>{2, 1} << none << none;
    // Row 1 is contact 1. Uncached contact 99 stays linked and is not dropped for missing from the
    // cache.
    QTest::newRow("edited: an uncached row stays linked")
        << "devices" << false << QList<qint64>{99, 1} << "-1" << QList<qint64>{99} << QList<qint64>{1}
        << none;
    // Two removals delete the link without a contact id and then contact 3. Only 3 appears among
    // the removed ids.
    QTest::newRow("alerts: a deleted link without a contact id is no removal")
        << "alerts" << false << QList<qint64>{absent, 3} << "-0 -0" << none << QList<qint64>{3} << none;
    // With isNew set, the alerts rules still post an EditedDefinition whose links hold the contact
    // linked here.
    QTest::newRow("alerts: never creates, even when asked to")
        << "alerts" << true << none << "+1" << QList<qint64>{1} << none << none;
}

// The contact changes Save posts, and the given definition's links as they were whatever the editor did.
void TestAlertEditorCore::contactChanges() {
    QFETCH(QString, twin);
    QFETCH(bool, isNew);
    QFETCH(QList<qint64>, given);
    QFETCH(QString, script);
    QFETCH(QList<qint64>, links);
    QFETCH(QList<qint64>, removed);
    QFETCH(QList<qint64>, added);
    // A readable inactivity trigger with valid stored fields, so every row expects Save to post
    // rather than refuse and only the contacts differ.
    const auto definition = stored(QStringLiteral("OnInactivity(email)"), 0, 0, given);
    // Copies the vector of shared pointers before editing. The compare below is element by element
    // on pointers, so it fails if the given list gained, lost or swapped any record.
    const std::vector<std::shared_ptr<AlertContactLinkModel>> givenLinks = definition->alertContacts;

    AlertEditorCore core(rulesOf(twin), definition, isNew, AlertEditorIds{1, 9, 101, 3});
    edit(core, script);
    AlertEditorCore::SaveOutcome outcome = core.save();

    QVERIFY(definition->alertContacts == givenLinks);
    // Only a new definition under devices rules yields NewDefinition; every other row must yield
    // EditedDefinition.
    if (isNew && twin == QStringLiteral("devices")) {
        const auto* saved = std::get_if<AlertEditorCore::NewDefinition>(&outcome);
        QVERIFY(saved);
        QCOMPARE(idsOf(saved->contacts), added);
        return;
    }
    const auto* saved = std::get_if<AlertEditorCore::EditedDefinition>(&outcome);
    QVERIFY(saved);
    QCOMPARE(contactIdsOf(saved->contactLinks), links);
    // Turns the removed ids into a QList so they compare in order against the expected column.
    QCOMPARE(QList<qint64>(saved->removedContactIds.begin(), saved->removedContactIds.end()), removed);
    // Kept links are the given records themselves.
    for (const auto& kept : saved->contactLinks) {
        // A link with a nonzero id must be one of the given records, and a link with id 0 must not
        // be. Since link() never builds id 0, this separates kept links from those added in this
        // visit.
        const auto same = std::find(givenLinks.begin(), givenLinks.end(), kept);
        QCOMPARE(same != givenLinks.end(), kept->id != 0);
    }
}

// Every row stores "16" and "0.5". Since Save writes "16.0", composed is what an unchanged
// threshold trigger saves as.
void TestAlertEditorCore::savedFields_data() {
    QTest::addColumn<QString>("twin");
    QTest::addColumn<QString>("action"); // stored
    QTest::addColumn<qint64>("repeat");  // stored
    QTest::addColumn<qint64>("delay");   // stored timeThreshold
    QTest::addColumn<QStringList>("edits");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("savedAction");
    QTest::addColumn<qint64>("savedRepeat");
    QTest::addColumn<qint64>("savedDelay");
    QTest::addColumn<qint64>("savedBitmask");
    const QString stored = "OnThreshold(16,>0.5,text,email)";
    const QString composed = "OnThreshold(16.0,>0.5,text,email)";
    QTest::newRow("devices: unchanged")
        << "devices" << stored << qint64(30) << qint64(5) << QStringList{} << "Wet well high" << composed
        << qint64(30) << qint64(5) << qint64(65535);
    // Edits apply in order: minutes gets "junk", then "Immediately" is chosen. Save writes
    // timeThreshold 0 from the stored 45 and does not refuse the hidden minutes text.
    QTest::newRow("devices: Immediately saves 0 whatever the hidden field holds")
        << "devices" << stored << qint64(0) << qint64(45) << QStringList{"minutes=junk", "delay=0"}
        << "Wet well high" << composed << qint64(0) << qint64(0) << qint64(65535);
    // Any delay value but "0" selects "Time Threshold...", which makes the typed 45 the saved
    // timeThreshold.
    QTest::newRow("devices: Time Threshold... with 45 minutes")
        << "devices" << stored << qint64(0) << qint64(0) << QStringList{"delay=1", "minutes=45"}
        << "Wet well high" << composed << qint64(0) << qint64(45) << qint64(65535);
    QTest::newRow("devices: bitmask 255")
        << "devices" << stored << qint64(0) << qint64(0) << QStringList{"bitmask=255"} << "Wet well high"
        << composed << qint64(0) << qint64(0) << qint64(255);
    // Switching to inactivity hides the threshold fields, so their empty texts are not refused.
    // With both flags cleared the action is "OnInactivity()".
    QTest::newRow("alerts: inactivity with empty threshold fields")
        << "alerts" << stored << qint64(0) << qint64(0)
        << QStringList{"kind=inactivity", "threshold=", "hysteresis=", "text=0", "email=0"} << "Wet well high"
        << "OnInactivity()" << qint64(0) << qint64(0) << qint64(65535);
    // The devices rules keep the name as typed, even all blanks; the alerts row below trims only
    // its ends.
    QTest::newRow("devices: a blank name is saved as typed")
        << "devices" << stored << qint64(0) << qint64(0) << QStringList{"name=   "} << "   " << composed
        << qint64(0) << qint64(0) << qint64(65535);
    QTest::newRow("devices: a padded name is saved as typed")
        << "devices" << stored << qint64(0) << qint64(0) << QStringList{"name= Pump  one "} << " Pump  one "
        << composed << qint64(0) << qint64(0) << qint64(65535);
    QTest::newRow("alerts: a padded name is trimmed, inner blanks kept")
        << "alerts" << stored << qint64(0) << qint64(0) << QStringList{"name= \tPump  one  "} << "Pump  one"
        << composed << qint64(0) << qint64(0) << qint64(65535);
    // Under alerts rules a stored repeat of 5 or 15 goes back unchanged when nothing edits it.
    QTest::newRow("alerts: repeat 5 kept without a control")
        << "alerts" << stored << qint64(5) << qint64(0) << QStringList{} << "Wet well high" << composed
        << qint64(5) << qint64(0) << qint64(65535);
    QTest::newRow("alerts: repeat 15 kept without a control")
        << "alerts" << stored << qint64(15) << qint64(0) << QStringList{} << "Wet well high" << composed
        << qint64(15) << qint64(0) << qint64(65535);
    QTest::newRow("devices: repeat 15 kept as its own item")
        << "devices" << stored << qint64(15) << qint64(0) << QStringList{} << "Wet well high" << composed
        << qint64(15) << qint64(0) << qint64(65535);
    // Repeat index 1 writes 5, replacing the stored 15.
    QTest::newRow("devices: repeat 15 changed to Every 5 Minutes")
        << "devices" << stored << qint64(15) << qint64(0) << QStringList{"repeat=1"} << "Wet well high"
        << composed << qint64(5) << qint64(0) << qint64(65535);
    // Stored "-5" and "<1" are respelt "-5.0" and "<1.0", and only the email flag is written
    // because only it was stored.
    QTest::newRow("alerts: -5.0 kept although it cannot be typed")
        << "alerts"
        << "OnThreshold(-5,<1,email)" << qint64(0) << qint64(0) << QStringList{} << "Wet well high"
        << "OnThreshold(-5.0,<1.0,email)" << qint64(0) << qint64(0) << qint64(65535);
    // The threshold keeps its "1e-7" form, while the hysteresis "0" is respelt "0.0".
    QTest::newRow("alerts: 1e-7 kept")
        << "alerts"
        << "OnThreshold(1e-7,>0)" << qint64(0) << qint64(0) << QStringList{} << "Wet well high"
        << "OnThreshold(1e-7,>0.0)" << qint64(0) << qint64(0) << qint64(65535);
    // "greater=0" selects less-than and "email=0" drops that flag. The typed "2.50" is written as
    // "2.5", just as a stored "16" becomes "16.0".
    QTest::newRow("devices: comparison and flags changed")
        << "devices" << stored << qint64(0) << qint64(0)
        << QStringList{"greater=0", "email=0", "threshold=2.50"} << "Wet well high"
        << "OnThreshold(2.5,<0.5,text)" << qint64(0) << qint64(0) << qint64(65535);
}

// What Save writes into the copy after the controls changed ("control=value" edits in order).
void TestAlertEditorCore::savedFields() {
    QFETCH(QString, twin);
    QFETCH(QString, action);
    QFETCH(qint64, repeat);
    QFETCH(qint64, delay);
    QFETCH(QStringList, edits);
    QFETCH(QString, name);
    QFETCH(QString, savedAction);
    QFETCH(qint64, savedRepeat);
    QFETCH(qint64, savedDelay);
    QFETCH(qint64, savedBitmask);
    // Not new and with only an account id, so every row must end as an EditedDefinition of the
    // stored record's copy.
    AlertEditorCore core(rulesOf(twin), stored(action, repeat, delay, {1}), false,
                         AlertEditorIds{1, {}, {}, {}});
    // Each stored text here is respelt on Save ("16" as "16.0"), which the notice tells.
    QCOMPARE(core.notice(), alertTriggerUnreadableNotice);
    // Edits apply in list order, so a later edit of the same control overrides an earlier one.
    for (const QString& change : edits) {
        const QString control = change.section(u'=', 0, 0);
        // Takes everything after the first '=', so "threshold=" gives an empty text and "name=
        // Pump  one " keeps its blanks.
        const QString value = change.section(u'=', 1);
        if (control == "name")
            core.name = value;
        else if (control == "bitmask")
            core.bitmask = value;
        else if (control == "minutes")
            core.minutes = value;
        else if (control == "delay")
            core.delay = value == "0" ? AlertDelayChoices::Choice::immediately
                                      : AlertDelayChoices::Choice::timeThreshold;
        else if (control == "repeat")
            core.repeatIndex = value.toInt();
        else if (control == "kind")
            core.trigger.kind =
                value == "inactivity" ? AlertTriggerKind::inactivity : AlertTriggerKind::threshold;
        else if (control == "greater")
            core.trigger.comparison = value == "1" ? AlertComparison::greaterThan : AlertComparison::lessThan;
        else if (control == "threshold")
            core.trigger.thresholdText = value;
        else if (control == "hysteresis")
            core.trigger.hysteresisText = value;
        else if (control == "text")
            core.trigger.text = value == "1";
        else if (control == "email")
            core.trigger.email = value == "1";
        else
            QFAIL(qPrintable(change));
    }
    AlertEditorCore::SaveOutcome outcome = core.save();
    const auto* saved = std::get_if<AlertEditorCore::EditedDefinition>(&outcome);
    QVERIFY(saved);
    const AlertDefinitionModel& written = *saved->definition;
    QCOMPARE(written.name, std::optional(name));
    QCOMPARE(written.action, std::optional(savedAction));
    QCOMPARE(written.repeat, savedRepeat);
    QCOMPARE(written.timeThreshold, std::optional(savedDelay));
    QCOMPARE(written.bitmask, savedBitmask);
    // The stored message and active flag are expected unchanged, since no control in this test
    // edits them.
    QCOMPARE(written.message, std::optional<QString>("%devname% %val%"));
    QCOMPARE(written.isActive, 1);
}

// Expected messages follow field order: name, bitmask, minutes, threshold and hysteresis, with one
// message per refused field.
void TestAlertEditorCore::refusals_data() {
    QTest::addColumn<QString>("twin");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("bitmask");
    QTest::addColumn<QString>("minutes"); // "Time Threshold..." selected
    QTest::addColumn<QString>("threshold");
    QTest::addColumn<QString>("hysteresis");
    QTest::addColumn<QStringList>("messages");
    // The devices rules leave an empty name unrefused, and their minutes message is shorter than
    // the one the alerts rules give.
    QTest::newRow("devices: every field empty, the name not required")
        << "devices"
        << ""
        << ""
        << ""
        << ""
        << ""
        << QStringList{"bitmask: Please specify Alert Bitmask Value",
                       "minutes: Please specify Alert Trigger Delay",
                       "threshold: Please specify Alert Trigger Value",
                       "hysteresis: Please specify Alert Trigger Hysteresis"};
    // A name of blanks and a tab counts as empty under alerts rules.
    QTest::newRow("alerts: every field empty")
        << "alerts"
        << " \t "
        << ""
        << ""
        << ""
        << ""
        << QStringList{"name: Please specify Alert Name", "bitmask: Please specify Alert Bitmask Value",
                       "minutes: Please specify Alert Trigger Delay In Minutes",
                       "threshold: Please specify Alert Trigger Value",
                       "hysteresis: Please specify Alert Trigger Hysteresis"};
    // "nan" and "inf" are refused as numbers, and "12a" and "ten" as integers. The name "x"
    // passes.
    QTest::newRow("devices: texts that are not numbers")
        << "devices"
        << "x"
        << "12a"
        << "ten"
        << "nan"
        << "inf"
        << QStringList{"bitmask: Bitmask must be an integer", "minutes: Time Threshold must be an integer",
                       "threshold: Threshold must be numeric", "hysteresis: Hysteresis must be numeric"};
    // One past the largest qint64, a leading blank, an overflowing exponent and a decimal comma
    // are each refused.
    QTest::newRow("devices: overflow, blanks and fractions")
        << "devices"
        << "x"
        << "9223372036854775808"
        << " 5"
        << "1e999"
        << "1,5"
        << QStringList{"bitmask: Bitmask must be an integer", "minutes: Time Threshold must be an integer",
                       "threshold: Threshold must be numeric", "hysteresis: Hysteresis must be numeric"};
    // Bitmask "255" and hysteresis "0.5" pass, so only the fractional minutes and "NaN" are named.
    QTest::newRow("alerts: minutes with a fraction, a threshold word")
        << "alerts"
        << "x"
        << "255"
        << "1.5"
        << "NaN"
        << "0.5"
        << QStringList{"minutes: Time Threshold must be an integer", "threshold: Threshold must be numeric"};
}

// A refused Save names each failing field and writes nothing into the copy.
void TestAlertEditorCore::refusals() {
    QFETCH(QString, twin);
    QFETCH(QString, name);
    QFETCH(QString, bitmask);
    QFETCH(QString, minutes);
    QFETCH(QString, threshold);
    QFETCH(QString, hysteresis);
    QFETCH(QStringList, messages);
    // A readable stored action with no links and a stored delay of 5.
    const QString action = QStringLiteral("OnThreshold(16,>0.5,text,email)");
    AlertEditorCore core(rulesOf(twin), stored(action, 0, 5, {}), false, AlertEditorIds{1, {}, {}, {}});
    core.name = name;
    core.bitmask = bitmask;
    core.minutes = minutes;
    core.trigger.thresholdText = threshold;
    core.trigger.hysteresisText = hysteresis;

    AlertEditorCore::SaveOutcome outcome = core.save();
    const auto* refusal = std::get_if<AlertEditorCore::Refusal>(&outcome);
    QVERIFY(refusal);
    QCOMPARE(refusalTexts(*refusal), messages);
    // After a refusal the copy still holds the stored name, action and bitmask, so nothing from
    // the controls was written.
    const AlertDefinitionModel& copy = *core.copy()->alertDefinition;
    QCOMPARE(copy.name, std::optional<QString>("Wet well high"));
    QCOMPARE(copy.action, std::optional(action));
    QCOMPARE(copy.bitmask, 65535);

    // The hidden fields are not checked: "Immediately" and the inactivity kind.
    core.delay = AlertDelayChoices::Choice::immediately;
    // With inactivity and "Immediately" selected, only name and bitmask are still shown, so only
    // their messages should remain.
    core.trigger.kind = AlertTriggerKind::inactivity;
    QStringList shownOnly;
    for (const QString& message : messages) {
        if (message.startsWith(QStringLiteral("name")) || message.startsWith(QStringLiteral("bitmask")))
            shownOnly.append(message);
    }
    outcome = core.save();
    refusal = std::get_if<AlertEditorCore::Refusal>(&outcome);
    // Only the alerts fraction row then has nothing left to refuse and must post; every other row
    // must be refused with just the name and bitmask texts.
    if (shownOnly.isEmpty())
        QVERIFY(std::holds_alternative<AlertEditorCore::EditedDefinition>(outcome));
    else
        QCOMPARE(refusal ? refusalTexts(*refusal) : QStringList(), shownOnly);
}

// The saved column holds either the decimal Save writes or the refusal message expected for that
// text.
void TestAlertEditorCore::bitmaskTakesTheRecordsWholeRange_data() {
    QTest::addColumn<QString>("bitmask");
    QTest::addColumn<QString>("saved"); // the saved value in decimal, or the message
    // The messages come from the core's own constants, so these rows follow their wording.
    const QString whole = AlertEditorCore::bitmaskWholeMessage;
    QTest::newRow("32 bits all set") << "4294967295"
                                     << "4294967295";
    QTest::newRow("past 32 bits") << "4294967296"
                                  << "4294967296";
    QTest::newRow("the largest") << "9223372036854775807"
                                 << "9223372036854775807";
    QTest::newRow("the smallest, stored") << "-9223372036854775808"
                                          << "-9223372036854775808";
    // Leading zeros are accepted and stored as the plain number, 255.
    QTest::newRow("leading zeros") << "000255"
                                   << "255";
    QTest::newRow("zero") << "0"
                          << "0";
    QTest::newRow("one past the largest") << "9223372036854775808" << whole;
    QTest::newRow("one past the smallest") << "-9223372036854775809" << whole;
    QTest::newRow("64 bits unsigned") << "18446744073709551615" << whole;
    QTest::newRow("far past") << "99999999999999999999999" << whole;
    // A plus sign, a lone sign, a trailing blank and an exponent are each refused with the same
    // message as an out-of-range value.
    QTest::newRow("a plus sign") << "+5" << whole;
    QTest::newRow("a sign alone") << "-" << whole;
    QTest::newRow("a blank") << "5 " << whole;
    QTest::newRow("exponent") << "1e3" << whole;
    QTest::newRow("empty") << "" << AlertEditorCore::bitmaskEmptyMessage;
}

// Both editors take any whole number the record holds and refuse every other text with its message.
void TestAlertEditorCore::bitmaskTakesTheRecordsWholeRange() {
    QFETCH(QString, bitmask);
    QFETCH(QString, saved);
    // Both rule sets run each row, so both take the same bitmask range.
    for (const char* twin : {"devices", "alerts"}) {
        // An inactivity trigger with valid stored fields, so the bitmask is the only field a row
        // can make Save refuse.
        AlertEditorCore core(rulesOf(twin), stored(QStringLiteral("OnInactivity(text)"), 0, 0, {}), false,
                             AlertEditorIds{1, {}, {}, {}});
        core.bitmask = bitmask;
        const AlertEditorCore::SaveOutcome outcome = core.save();
        // Any refusal must carry just the bitmask message the row expects, so a refused text in a
        // row that expects a number fails here.
        if (const auto* refusal = std::get_if<AlertEditorCore::Refusal>(&outcome)) {
            QCOMPARE(refusalTexts(*refusal), QStringList{QStringLiteral("bitmask: ") + saved});
            continue;
        }
        const auto* edited = std::get_if<AlertEditorCore::EditedDefinition>(&outcome);
        QVERIFY(edited);
        // Comparing in decimal checks the full 64-bit value, for example "-9223372036854775808"
        // stored as itself.
        QCOMPARE(QString::number(edited->definition->bitmask), saved);
    }
}

// An empty saved column means Save must refuse; otherwise it is the action Save writes.
void TestAlertEditorCore::openingReadsTheStoredTrigger_data() {
    QTest::addColumn<QString>("twin");
    QTest::addColumn<QString>("action"); // "-" for none
    QTest::addColumn<bool>("noticed");
    QTest::addColumn<QString>("threshold");
    QTest::addColumn<QString>("hysteresis");
    QTest::addColumn<QString>("saved");
    QTest::newRow("kept") << "alerts"
                          << "OnThreshold(12.5,<1.0,email)" << false << "12.5"
                          << "1.0"
                          << "OnThreshold(12.5,<1.0,email)";
    QTest::newRow("kept inactivity") << "devices"
                                     << "OnInactivity(text,email)" << false << ""
                                     << ""
                                     << "OnInactivity(text,email)";
    // Readable, but an untouched Save would not write the stored text back.
    QTest::newRow("respelt numbers") << "alerts"
                                     << "OnThreshold(12.5,<1,email)" << true << "12.5"
                                     << "1.0"
                                     << "OnThreshold(12.5,<1.0,email)";
    // Flags with blanks around them are not read, so Save writes the trigger with no flags.
    QTest::newRow("blanks around the flags") << "devices"
                                             << "OnThreshold(1.0,>2.0, text,email )" << true << "1.0"
                                             << "2.0"
                                             << "OnThreshold(1.0,>2.0)";
    QTest::newRow("a flag after )") << "alerts"
                                    << "OnThreshold(1.0,>2.0),email" << true << "1.0"
                                    << "2.0"
                                    << "OnThreshold(1.0,>2.0)";
    // The numeric argument is dropped and the text flag is kept.
    QTest::newRow("an inactivity argument") << "devices"
                                            << "OnInactivity(60,text)" << true << ""
                                            << ""
                                            << "OnInactivity(text)";
    // An unknown kind opens as a threshold trigger with its two numbers.
    QTest::newRow("an unknown kind") << "alerts"
                                     << "OnRateOfChange(1.0,>2.0)" << true << "1.0"
                                     << "2.0"
                                     << "OnThreshold(1.0,>2.0)";
    // An unset action or one without a bracket opens with empty fields, which Save then refuses.
    QTest::newRow("absent") << "devices"
                            << "-" << true << ""
                            << ""
                            << "";
    QTest::newRow("no bracket") << "alerts"
                                << "OnThreshold" << true << ""
                                << ""
                                << "";
    // The threshold field stays empty while the hysteresis "2" is still read as "2.0". The test
    // fills only an empty hysteresis, so this row is refused.
    QTest::newRow("threshold not a number") << "devices"
                                            << "OnThreshold(high,>2,text)" << true << ""
                                            << "2.0"
                                            << "";
    // The unreadable hysteresis opens empty; the test fills "0.25" before Save, which then writes
    // it.
    QTest::newRow("hysteresis not a number, fixed before Save") << "alerts"
                                                                << "OnThreshold(4,>x)" << true << "4.0"
                                                                << ""
                                                                << "OnThreshold(4.0,>0.25)";
}

// An unreadable trigger opens with the notice and its unreadable number fields empty, which Save then asks
// for; the editor opens all the same.
void TestAlertEditorCore::openingReadsTheStoredTrigger() {
    QFETCH(QString, twin);
    QFETCH(QString, action);
    QFETCH(bool, noticed);
    QFETCH(QString, threshold);
    QFETCH(QString, hysteresis);
    QFETCH(QString, saved);
    AlertEditorCore core(rulesOf(twin),
                         stored(action == "-" ? std::nullopt : std::optional(action), 0, 0, {}), false,
                         AlertEditorIds{1, {}, {}, {}});
    // Every row but the exactly spelled ones expects the notice, and the editor opens either way.
    QCOMPARE(core.notice(), noticed ? alertTriggerUnreadableNotice : QString());
    QCOMPARE(core.trigger.thresholdText, threshold);
    QCOMPARE(core.trigger.hysteresisText, hysteresis);
    // Fills the hysteresis only when the threshold was read, so a row whose threshold was
    // unreadable still reaches Save with an empty threshold.
    if (core.trigger.hysteresisText.isEmpty() && !core.trigger.thresholdText.isEmpty())
        core.trigger.hysteresisText = QStringLiteral("0.25");
    AlertEditorCore::SaveOutcome outcome = core.save();
    if (saved.isEmpty()) {
        QVERIFY(std::holds_alternative<AlertEditorCore::Refusal>(outcome));
        return;
    }
    const auto* edited = std::get_if<AlertEditorCore::EditedDefinition>(&outcome);
    QVERIFY(edited);
    QCOMPARE(edited->definition->action, std::optional(saved));
}

// The copy holds every stored field and the alarm flag, in records of its own; the given definition, its
// record and its lists stay as they were through edits and Save.
void TestAlertEditorCore::copyKeepsTheAlarmAndLeavesTheGivenDefinition() {
    // Extra fields are set below so that the JSON comparison covers more than the fields stored()
    // fills.
    const auto given = stored(QStringLiteral("OnThreshold(16,>0.5)"), 30, 5, {1, 2});
    AlertDefinitionModel& record = *given->alertDefinition;
    record.script = QStringLiteral("s");
    record.historyId = 8;
    record.locationId = 9;
    record.icon = QStringLiteral("i");
    record.instantValue = 3;
    given->alertHistory.push_back(std::make_shared<AlertHistoryModel>());
    // A copy by value to compare the record against after the edits.
    const AlertDefinitionModel before = record;
    // Copies of the pointer lists, so the checks below compare the records the lists hold.
    const auto history = given->alertHistory;
    const auto links = given->alertContacts;

    AlertEditorCore core(AlertEditorRules::devices, given, false, AlertEditorIds{1, {}, {}, {}});
    const AlertDefinitionModel& copy = *core.copy()->alertDefinition;
    // The copy's definition is a record of its own, not the given one.
    QVERIFY(&copy != &record);
    QVERIFY(copy.alertsActive);
    QCOMPARE(copy.toJson(), before.toJson());
    // The copy's lists hold the same history and link records as the given ones, yet removing a
    // link from the copy leaves the given list as it was.
    QVERIFY(core.copy()->alertHistory == history);
    QVERIFY(core.copy()->alertContacts == links);

    core.name = QStringLiteral("renamed");
    core.bitmask = QStringLiteral("7");
    core.trigger.comparison = AlertComparison::lessThan;
    QVERIFY(core.removeContact(0));
    AlertEditorCore::SaveOutcome outcome = core.save();
    QVERIFY(std::holds_alternative<AlertEditorCore::EditedDefinition>(outcome));
    // The copy reference taken before editing now shows the saved name, so Save wrote into that
    // same record.
    QCOMPARE(copy.name, std::optional<QString>("renamed"));
    QVERIFY(copy.alertsActive);
    // The given record serializes exactly as before, and its alarm flag is still set.
    QCOMPARE(record.toJson(), before.toJson());
    QVERIFY(record.alertsActive);
    QVERIFY(given->alertHistory == history);
    QVERIFY(given->alertContacts == links);
}

// A link shows its cached contact, else the placeholder with the page's account id and user id 0; the
// first cached contact with the id wins.
void TestAlertEditorCore::contactRowsWithThePlaceholder() {
    // A second contact with id 2 follows "Ben", and contact 5 has an e-mail address but no name.
    bvxdata::bvxAlertContacts->push_back(contact(2, "second Ben"));
    bvxdata::bvxAlertContacts->push_back(contact(5, std::nullopt, "e@x"));
    // Contact 42 is not cached, so its row should be the placeholder carrying account id 31 from
    // the page's ids.
    AlertEditorCore core(AlertEditorRules::alerts, stored(QStringLiteral("OnInactivity()"), 0, 0, {2, 42, 5}),
                         false, AlertEditorIds{31, {}, {}, {}});
    const auto rows = core.contactRows();
    // One row per link, in link order.
    QCOMPARE(rows.size(), size_t(3));
    // The first cached contact with id 2 wins over the "second Ben" added later.
    QCOMPARE(rows[0]->name, std::optional<QString>("Ben"));
    // Row 2 is cached contact 5 as stored, so its name stays unset.
    QVERIFY(!rows[2]->name);
    const AlertContactModel& placeholder = *rows[1];
    QCOMPARE(placeholder.id, std::optional<qint64>(0));
    QCOMPARE(placeholder.name, std::optional<QString>("error"));
    QCOMPARE(placeholder.email, std::optional<QString>("error"));
    QCOMPARE(placeholder.cell, std::optional<QString>("error"));
    QCOMPARE(placeholder.accountId, std::optional<qint64>(31));
    QCOMPARE(placeholder.userId, std::optional<qint64>(0));
    // Index 3 equals the row count and -1 is negative, so both removals fail.
    QVERIFY(!core.removeContact(3));
    QVERIFY(!core.removeContact(-1));
}

// The candidates are the cached contacts the copy does not link, as the editor holds it now: a contact
// linked in this visit is no longer offered, one deleted here is offered again. A row shows the name, else
// the e-mail address, else the cell number, else "null".
void TestAlertEditorCore::candidatesFollowTheCopy() {
    *bvxdata::bvxAlertContacts = {contact(1, "Ann"), contact(2, "", "b@x", "+1"),
                                  contact(3, std::nullopt, "", "+3"), contact(4, std::nullopt),
                                  contact(5, "Eve")};
    // Lists the candidates' row texts in the order AlertContactCandidates::of returns them.
    const auto rowsOf = [](const AlertDefinitionWithMetadataModel& copy) {
        QStringList rows;
        for (const auto& candidate : AlertContactCandidates::of(copy))
            rows.append(AlertContactCandidates::rowText(*candidate));
        return rows;
    };
    // The copy links contact 1, so Ann is left out of the first list.
    AlertEditorCore core(AlertEditorRules::devices, stored(QStringLiteral("OnInactivity()"), 0, 0, {1}),
                         false, AlertEditorIds{1, {}, {}, {}});
    // Contact 2's empty name falls to its e-mail address, contact 3's empty e-mail address to its
    // cell number, and contact 4 has none of the three and shows "null".
    QCOMPARE(rowsOf(*core.copy()), (QStringList{"b@x", "+3", "null", "Eve"}));

    // The last candidate is Eve, contact 5.
    const auto picked = AlertContactCandidates::of(*core.copy()).back();
    AlertContactCandidates::link(*core.copy(), *picked);
    const auto& added = core.copy()->alertContacts.back();
    // A link made by the picker has id 0 and the picked contact's id.
    QCOMPARE(added->id, std::optional<qint64>(0));
    QCOMPARE(added->contactId, std::optional<qint64>(5));
    QCOMPARE(rowsOf(*core.copy()), (QStringList{"b@x", "+3", "null"}));

    // Row 0 is the link to contact 1, so Ann is offered again, first in cache order.
    QVERIFY(core.removeContact(0));
    QCOMPARE(rowsOf(*core.copy()), (QStringList{"Ann", "b@x", "+3", "null"}));
    // Linking and removing changed only the copy's links; the cache still holds five contacts.
    QCOMPARE(bvxdata::bvxAlertContacts->size(), size_t(5));

    bvxdata::bvxAlertContacts->clear();
    // With an empty cache nothing is offered, even though the copy still links contact 5.
    QVERIFY(AlertContactCandidates::of(*core.copy()).empty());
}

// Runs the tests without a GUI application, and the moc include supplies the Q_OBJECT code for the
// class in this file.
QTEST_GUILESS_MAIN(TestAlertEditorCore)
#include "test_alert_editor_core.moc"
