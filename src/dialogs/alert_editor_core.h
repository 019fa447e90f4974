#pragma once

#include "data/models/alert_repeat_choices.h"
#include "data/models/alert_trigger.h"

#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <memory>
#include <optional>
#include <utility>
#include <variant>
#include <vector>

struct AlertContactLinkModel;
struct AlertContactModel;
struct AlertDefinitionModel;
struct AlertDefinitionWithMetadataModel;

// What tells the two alert editors apart: the devices page's edits and creates definitions and saves the
// name as typed; the alerts page's only edits, and trims and requires the name.
struct AlertEditorRules {
    bool createsNew = false;
    bool trimsAndRequiresName = false;
    QString minutesEmptyMessage;

    static const AlertEditorRules devices;
    static const AlertEditorRules alerts;
};

// A field that Save may refuse, with its message under it.
enum class AlertEditorField { name, bitmask, minutes, threshold, hysteresis };

// The ids a new definition is created with; the account id also fills the placeholder contact.
struct AlertEditorIds {
    std::optional<qint64> accountId;
    std::optional<qint64> locationId;
    std::optional<qint64> deviceId;
    std::optional<qint64> channelId;
};

// The logic of one open alert editor, without any view: the copy of the definition it edits, the field
// texts and choices the controls show, the contact rows and Save's outcome. The given definition and its
// lists are never changed; the copy shares their link records.
class AlertEditorCore {
public:
    // Save's outcome for a new definition: the copy's definition and the contacts of its links.
    struct NewDefinition {
        std::shared_ptr<AlertDefinitionModel> definition;
        std::vector<std::shared_ptr<AlertContactModel>> contacts;
        AlertEditorIds ids;
    };
    // For an existing one: the copy's definition, its whole link list and the contacts removed.
    struct EditedDefinition {
        std::shared_ptr<AlertDefinitionModel> definition;
        std::vector<std::shared_ptr<AlertContactLinkModel>> contactLinks;
        std::vector<qint64> removedContactIds;
    };
    // The refused fields in control order, each with its message; nothing is written into the copy.
    struct Refusal {
        std::vector<std::pair<AlertEditorField, QString>> messages;
    };
    using SaveOutcome = std::variant<Refusal, NewDefinition, EditedDefinition>;

    static const QString bitmaskEmptyMessage;
    static const QString bitmaskWholeMessage;
    static const QString nameEmptyMessage;
    static const QString thresholdEmptyMessage;
    static const QString hysteresisEmptyMessage;

    // The definition must hold a definition record.
    AlertEditorCore(const AlertEditorRules& rules,
                    const std::shared_ptr<AlertDefinitionWithMetadataModel>& given, bool isNew,
                    AlertEditorIds ids);

    const AlertEditorRules& rules() const { return _rules; }
    bool isNew() const { return _isNew; }
    QString title() const;
    // Empty, or the notice shown above the controls when the stored trigger could not be read or an
    // untouched Save would not write it back as stored.
    const QString& notice() const { return _notice; }
    const std::shared_ptr<AlertDefinitionWithMetadataModel>& copy() const { return _copy; }

    // The controls' values; the view changes them directly.
    QString name;
    QString bitmask;
    QString minutes;
    QString message;
    AlertTrigger trigger; // kind, comparison, threshold and hysteresis texts, Text and Email flags
    qint64 enabled = 0;
    AlertDelayChoices::Choice delay = AlertDelayChoices::Choice::immediately;
    int repeatIndex = 0; // into repeatLabels()

    const QStringList& repeatLabels() const { return _repeatLabels; }
    bool minutesShown() const { return delay == AlertDelayChoices::Choice::timeThreshold; }

    // One contact per link of the copy, in order: the first of bvxAlertContacts with the link's contactId,
    // else the "error" placeholder.
    std::vector<std::shared_ptr<AlertContactModel>> contactRows() const;
    // The placeholder of a link whose contact is not cached.
    std::shared_ptr<AlertContactModel> placeholderContact() const;
    // The row's link leaves the copy; false for no such row.
    bool removeContact(int row);

    // Checks the fields shown, then writes them into the copy and says what to post: a new definition
    // until the service has given the copy its id, an edited one from then on.
    SaveOutcome save();

private:
    Refusal _check() const;
    void _writeCopy();
    std::vector<std::shared_ptr<AlertContactModel>> _newContacts() const;
    std::vector<qint64> _removedContactIds() const;

    AlertEditorRules _rules;
    bool _isNew = false;
    // A save has sent the copy's definition record.
    bool _sent = false;
    // The id a new definition was opened with (0); the state holder writes the created one into the copy.
    std::optional<qint64> _openedId;
    AlertEditorIds _ids;
    std::shared_ptr<AlertDefinitionWithMetadataModel> _copy;
    // The given definition's links as it was opened with them.
    std::vector<std::shared_ptr<AlertContactLinkModel>> _givenLinks;
    QStringList _repeatLabels;
    QString _notice;
};
