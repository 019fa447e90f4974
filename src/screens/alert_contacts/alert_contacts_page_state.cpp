/*
 * Drives the alert contacts page from its AlertContactsBloc: read turns each state into the
 * frame's phase, loading step, error or refreshing flag, and listen carries out the side effects.
 * The add and edit buttons post events to the bloc; edit first stores the chosen contact in
 * bvxdata::selectedAlertContact, where the edit opener reads it later. A pressed state hands the
 * permission key, a dialog opener and a completion event to handshake; the opener starts its
 * dialog as a detached task. A loaded state rebuilds the tiles from the shared contacts cache.
 */
#include "screens/alert_contacts/alert_contacts_page_state.h"

#include "bvxdata/bvxdata.h"
#include "core/async/run_detached.h"
#include "core/ui/toast_service.h"
#include "data/models/alert_contact_model.h"
#include "data/repository/alert_repository.h"
#include "data/repository/user_repository.h"
#include "dialogs/add_alert_contact_dialog.h"
#include "dialogs/edit_alert_contact_dialog.h"

namespace {

// Passed both to the base and to runDetached, so the page and its dialog tasks carry one name.
const QString pageName = QStringLiteral("AlertContactsPage");

} // namespace

const QString AlertContactsPageState::permissionKey = QStringLiteral("alertContact");

// One loading step name, matching the loadingStep 0 that read sets for the loading state.
AlertContactsPageState::AlertContactsPageState(QObject* parent)
    : ListPageControllerOf(Texts{QStringLiteral("Brenvox Alert Contacts"),
                                 {QStringLiteral("Alert Contacts")},
                                 QStringLiteral("Refreshing Alert Contacts...")},
                           pageName, parent),
      _tiles(this) {}

std::unique_ptr<AlertContactsBloc> AlertContactsPageState::createBloc() {
    // Fresh repositories for the state holder; the page's own serve the checks and the frame.
    return std::make_unique<AlertContactsBloc>(std::make_shared<UserRepository>(),
                                               std::make_shared<AlertRepository>());
}

void AlertContactsPageState::addContact() {
    bloc().add(AlertContactsAddButtonPress{});
}

void AlertContactsPageState::editContact(int row) {
    // A row with no tile, or a tile without a contact, posts nothing.
    const AlertContactTile* tile = _tiles.shownTile(row);
    if (!tile || !tile->contact)
        return;
    // Set before the event is posted, so the edit opener finds it once the pressed state arrives.
    bvxdata::selectedAlertContact = tile->contact;
    bloc().add(AlertContactsEditButtonPress{});
}

ListPageController::Reading AlertContactsPageState::read(const AlertContactsState& state) const {
    Reading reading;
    // Before any request the page shows loading marked initial; a later load shows it as step 0.
    if (std::holds_alternative<AlertContactsUnitializedState>(state)) {
        reading.phase = Phase::Loading;
        reading.initial = true;
    } else if (std::holds_alternative<AlertContactsLoadingState>(state)) {
        reading.phase = Phase::Loading;
        reading.loadingStep = 0;
    } else if (const auto* failed = std::get_if<AlertContactsLoadingErrorState>(&state)) {
        reading.phase = Phase::Error;
        reading.error = failed->error;
    } else if (const auto* adding = std::get_if<AlertContactsAddButtonPressed>(&state)) {
        // While an add or edit is pending, the frame shows refreshing only for as long as the
        // state is busy.
        reading.refreshing = adding->busy;
    } else if (const auto* editing = std::get_if<AlertContactsEditButtonPressed>(&state)) {
        reading.refreshing = editing->busy;
    } else {
        // Any other state shows refreshing only when it is the page-refreshing state.
        reading.refreshing = std::holds_alternative<AlertContactsPageRefreshingState>(state);
    }
    return reading;
}

void AlertContactsPageState::listen(const AlertContactsState& state) {
    // A guarded pointer: the dialog is started later, and the QPointer reads null if the bloc is
    // destroyed first.
    const QPointer<AlertContactsBloc> receiver(&bloc());
    // Only a reload fails here: a save's failure is shown by its dialog.
    if (const auto* failed = std::get_if<AlertContactsOperationFailedState>(&state)) {
        ToastService::instance().showFailureBar(failed->message, failureBarMs);
    } else if (std::holds_alternative<AlertContactsAddButtonPressed>(state)) {
        handshake(
            permissionKey, [receiver] { runDetached(showAddAlertContactDialog(receiver), pageName); },
            AlertContactAddComplete{});
    } else if (std::holds_alternative<AlertContactsEditButtonPressed>(state)) {
        handshake(
            permissionKey,
            [receiver] {
                // The selection is read when the opener runs, not at the press; with none stored,
                // no dialog opens.
                if (const std::shared_ptr<AlertContactModel> selected = bvxdata::selectedAlertContact)
                    runDetached(showEditAlertContactDialog(receiver, *selected), pageName);
            },
            AlertContactEditComplete{});
    } else if (std::holds_alternative<AlertContactsPageLoadedState>(state)) {
        _rebuildTiles();
    }
}

void AlertContactsPageState::_rebuildTiles() {
    // Held for the build, so a reload replacing the cache meanwhile cannot pull the list away.
    const bvxdata::SharedList<AlertContactModel> contacts = bvxdata::bvxAlertContacts;
    std::vector<AlertContactTile> tiles;
    tiles.reserve(contacts->size());
    // Each tile shares the cached record and has an empty search text.
    for (const std::shared_ptr<AlertContactModel>& contact : *contacts)
        tiles.push_back(AlertContactTile{contact, {}});
    _tiles.setTiles(std::move(tiles));
}
