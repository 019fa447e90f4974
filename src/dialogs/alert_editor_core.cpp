/*
 * Builds and checks one alert editor's state over a private copy of the given definition. The
 * constructor copies the definition record and its link list, fills the field texts and choices
 * from that record, and keeps the opened links and id. The view then edits the public fields and
 * removes links from the copy. save() runs _check first, and only when nothing is refused does
 * _writeCopy write the fields into the copy's record. It then returns a NewDefinition (contacts of
 * the links added since opening) or an EditedDefinition (the whole link list plus the contact ids
 * removed since opening); contacts are looked up in bvxAlertContacts.
 */
#include "dialogs/alert_editor_core.h"

#include "bvxdata/bvxdata.h"
#include "core/text/number_text.h"
#include "data/models/alert_contact_link_model.h"
#include "data/models/alert_contact_model.h"
#include "data/models/alert_definition_model.h"
#include "data/models/alert_definition_with_metadata_model.h"

#include <algorithm>

// Brace order follows AlertEditorRules: createsNew, trimsAndRequiresName, minutesEmptyMessage.
const AlertEditorRules AlertEditorRules::devices{true, false,
                                                 QStringLiteral("Please specify Alert Trigger Delay")};
const AlertEditorRules AlertEditorRules::alerts{
    false, true, QStringLiteral("Please specify Alert Trigger Delay In Minutes")};

const QString AlertEditorCore::bitmaskEmptyMessage = QStringLiteral("Please specify Alert Bitmask Value");
const QString AlertEditorCore::bitmaskWholeMessage = QStringLiteral("Bitmask must be an integer");
const QString AlertEditorCore::nameEmptyMessage = QStringLiteral("Please specify Alert Name");
const QString AlertEditorCore::thresholdEmptyMessage = QStringLiteral("Please specify Alert Trigger Value");
const QString AlertEditorCore::hysteresisEmptyMessage =
    QStringLiteral("Please specify Alert Trigger Hysteresis");

namespace {

// Every text field of the placeholder contact gets this, so a link whose contact is not cached
// still fills a row.
const QString placeholderText = QStringLiteral("error");

// Linear scan of the cached contact list: the first non-null contact whose id equals contactId, or
// null when none matches.
std::shared_ptr<AlertContactModel> cachedContact(const std::optional<qint64>& contactId) {
    const bvxdata::SharedList<AlertContactModel> contacts = bvxdata::bvxAlertContacts;
    const auto found = std::find_if(contacts->begin(), contacts->end(),
                                    [&](const auto& contact) { return contact && contact->id == contactId; });
    return found == contacts->end() ? nullptr : *found;
}

// Both ids are optionals, so a link without a contact id matches an empty contactId.
bool hasContactId(const std::vector<std::shared_ptr<AlertContactLinkModel>>& links,
                  const std::optional<qint64>& contactId) {
    return std::any_of(links.begin(), links.end(),
                       [&](const auto& link) { return link && link->contactId == contactId; });
}

// The message under a number field of the trigger: empty, or not a decimal number.
std::optional<QString> numberFieldMessage(const QString& text, AlertTriggerField field,
                                          const QString& emptyMessage) {
    // Emptiness is tested before parsing, so "" gets the field's own empty message, and only a
    // non-empty text that parseDecimal rejects gets the trigger field's message.
    if (text.isEmpty())
        return emptyMessage;
    if (!NumberText::parseDecimal(text))
        return alertTriggerFieldMessage(field);
    return std::nullopt;
}

} // namespace

// _isNew needs both the caller's flag and rules that create, so an alerts-rules core is never new,
// whatever isNew says.
AlertEditorCore::AlertEditorCore(const AlertEditorRules& rules,
                                 const std::shared_ptr<AlertDefinitionWithMetadataModel>& given, bool isNew,
                                 AlertEditorIds ids)
    : _rules(rules), _isNew(isNew && rules.createsNew), _ids(ids) {
    // Every field, the alarm flag included, so that a saved definition keeps its warning until the next
    // load says otherwise.
    _copy = std::make_shared<AlertDefinitionWithMetadataModel>(
        std::make_shared<AlertDefinitionModel>(*given->alertDefinition));
    // Vector assignment: erasing from the copy's list leaves the given list as it was, while the
    // link records stay shared.
    _copy->alertHistory = given->alertHistory;
    _copy->alertContacts = given->alertContacts;
    // _newContacts and _removedContactIds compare the copy's links against this list.
    _givenLinks = given->alertContacts;
    // save compares the copy's id with this to tell whether the state holder has written a created
    // id yet.
    _openedId = given->alertDefinition->id;

    const AlertDefinitionModel& definition = *_copy->alertDefinition;
    name = definition.name.value_or(QString());
    bitmask = QString::number(definition.bitmask);
    minutes = AlertDelayChoices::openingMinutes(definition.timeThreshold);
    message = definition.message.value_or(QString());
    enabled = definition.isActive;
    delay = AlertDelayChoices::opening(definition.timeThreshold);
    _repeatLabels = AlertRepeatChoices::labels(definition.repeat);
    // indexOf gives -1 when the label is absent, and _writeCopy's value() then reads an empty
    // label.
    repeatIndex = int(_repeatLabels.indexOf(AlertRepeatChoices::label(definition.repeat)));
    const AlertTriggerReading reading = readAlertTrigger(definition.action);
    trigger = reading.trigger;
    // A new definition's trigger was made here, not stored: the notice would only alarm.
    if (!reading.kept && !_isNew)
        _notice = alertTriggerUnreadableNotice;
}

// Only a core that is new under its rules gets the Add title.
QString AlertEditorCore::title() const {
    return _isNew ? QStringLiteral("Add Alert Configuration") : QStringLiteral("Edit Alert Configuration");
}

// A new object on each call, with zero ids and the editor's account id.
std::shared_ptr<AlertContactModel> AlertEditorCore::placeholderContact() const {
    auto placeholder = std::make_shared<AlertContactModel>();
    placeholder->id = 0;
    placeholder->name = placeholderText;
    placeholder->email = placeholderText;
    placeholder->cell = placeholderText;
    placeholder->accountId = _ids.accountId;
    placeholder->userId = 0;
    return placeholder;
}

// One row per link, null links included, so rows and links line up by index for removeContact.
std::vector<std::shared_ptr<AlertContactModel>> AlertEditorCore::contactRows() const {
    std::vector<std::shared_ptr<AlertContactModel>> rows;
    rows.reserve(_copy->alertContacts.size());
    for (const std::shared_ptr<AlertContactLinkModel>& link : _copy->alertContacts) {
        std::shared_ptr<AlertContactModel> contact = link ? cachedContact(link->contactId) : nullptr;
        rows.push_back(contact ? std::move(contact) : placeholderContact());
    }
    return rows;
}

// Out of range, for example row 3 with 3 links, changes nothing and gives false. Only the copy
// loses the link, so a removed opened link later shows up in _removedContactIds.
bool AlertEditorCore::removeContact(int row) {
    std::vector<std::shared_ptr<AlertContactLinkModel>>& links = _copy->alertContacts;
    if (row < 0 || row >= int(links.size()))
        return false;
    links.erase(links.begin() + row);
    return true;
}

// Every failing field is collected rather than stopping at the first. A field is checked only when
// its rule or control applies: the name only under trimming rules, the minutes only while shown,
// and the threshold and hysteresis only for the threshold kind.
AlertEditorCore::Refusal AlertEditorCore::_check() const {
    Refusal refusal;
    const auto refuse = [&](AlertEditorField field, QString text) {
        refusal.messages.emplace_back(field, std::move(text));
    };
    // Under the alerts rules a name of only spaces trims to empty and is refused.
    if (_rules.trimsAndRequiresName && name.trimmed().isEmpty())
        refuse(AlertEditorField::name, nameEmptyMessage);
    if (bitmask.isEmpty())
        refuse(AlertEditorField::bitmask, bitmaskEmptyMessage);
    else if (!NumberText::parseWhole64(bitmask))
        refuse(AlertEditorField::bitmask, bitmaskWholeMessage);
    // Hidden minutes are not checked, whatever text they hold.
    if (minutesShown()) {
        if (minutes.isEmpty())
            refuse(AlertEditorField::minutes, _rules.minutesEmptyMessage);
        else if (!AlertDelayChoices::saved(delay, minutes))
            refuse(AlertEditorField::minutes, AlertDelayChoices::timeThresholdMessage);
    }
    if (trigger.kind == AlertTriggerKind::threshold) {
        if (auto text = numberFieldMessage(trigger.thresholdText, AlertTriggerField::threshold,
                                           thresholdEmptyMessage))
            refuse(AlertEditorField::threshold, std::move(*text));
        if (auto text = numberFieldMessage(trigger.hysteresisText, AlertTriggerField::hysteresis,
                                           hysteresisEmptyMessage))
            refuse(AlertEditorField::hysteresis, std::move(*text));
    }
    return refusal;
}

void AlertEditorCore::_writeCopy() {
    // The record an earlier save sent may be cached by now: a later save writes into a record of its own,
    // so the cache changes only once the service has taken it. The id the first save got stays.
    if (_sent)
        _copy->alertDefinition = std::make_shared<AlertDefinitionModel>(*_copy->alertDefinition);
    // Set after the clone test, so the first save writes into the record the constructor copied
    // and every later save writes into a fresh one.
    _sent = true;
    AlertDefinitionModel& definition = *_copy->alertDefinition;
    // Trimmed under the same rule that checked the trimmed name.
    definition.name = _rules.trimsAndRequiresName ? name.trimmed() : name;
    definition.isActive = enabled;
    definition.message = message;
    // The bitmask as the record holds it: any whole number of 64 bits.
    definition.bitmask = NumberText::parseWhole64(bitmask).value_or(0);
    // Zero when AlertDelayChoices gives no threshold for the chosen delay.
    definition.timeThreshold = AlertDelayChoices::saved(delay, minutes).value_or(0);
    const QString repeatLabel = _repeatLabels.value(repeatIndex);
    // An empty label or one AlertRepeatChoices does not know stores a repeat of 0.
    definition.repeat = AlertRepeatChoices::repeat(repeatLabel).value_or(0);
    const auto composed = composeAlertTrigger(trigger);
    // The checks passed, so both number fields hold numbers.
    if (const auto* text = std::get_if<QString>(&composed))
        definition.action = *text;
}

// Contacts of links added since opening, in order of first appearance: null links, ids the opened
// list had and repeats are skipped. Example: opened {1,2}, copy {2,3,3,4} gives the cached
// contacts of 3 and 4.
std::vector<std::shared_ptr<AlertContactModel>> AlertEditorCore::_newContacts() const {
    std::vector<std::shared_ptr<AlertContactModel>> contacts;
    std::vector<std::shared_ptr<AlertContactLinkModel>> taken;
    for (const std::shared_ptr<AlertContactLinkModel>& link : _copy->alertContacts) {
        if (!link || hasContactId(_givenLinks, link->contactId) || hasContactId(taken, link->contactId))
            continue;
        taken.push_back(link);
        // A link whose contact is not cached adds none.
        if (std::shared_ptr<AlertContactModel> contact = cachedContact(link->contactId))
            contacts.push_back(std::move(contact));
    }
    return contacts;
}

// Each id once. Example: opened {1,2,2,5}, copy {2} gives {1,5}.
std::vector<qint64> AlertEditorCore::_removedContactIds() const {
    std::vector<qint64> removed;
    for (const std::shared_ptr<AlertContactLinkModel>& link : _givenLinks) {
        // A link without a contact id has nothing the service could unlink.
        if (!link || !link->contactId || hasContactId(_copy->alertContacts, link->contactId))
            continue;
        if (std::find(removed.begin(), removed.end(), *link->contactId) == removed.end())
            removed.push_back(*link->contactId);
    }
    return removed;
}

// A refusal returns before _writeCopy, so neither the copy nor _sent changes.
AlertEditorCore::SaveOutcome AlertEditorCore::save() {
    Refusal refusal = _check();
    if (!refusal.messages.empty())
        return refusal;
    _writeCopy();
    // The definition record travels itself: the state holder may put it into the cache, and writes the id
    // of a created one into it. Once created, it is only ever updated.
    if (_isNew && _copy->alertDefinition->id == _openedId)
        return NewDefinition{_copy->alertDefinition, _newContacts(), _ids};
    // The link list is copied out whole, null links included.
    return EditedDefinition{_copy->alertDefinition, _copy->alertContacts, _removedContactIds()};
}
