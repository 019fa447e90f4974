/*
 * Runs the home page's account load and HMI list. An account request empties the lists and global
 * caches, then reads the stored account id, account, roles, locations, devices and HMIs in that
 * order, emitting a state after each step. Exit only empties and resets. A dialog-created HMI gets
 * id -1, goes into the bloc's list and the repository's list at once, and is saved in the
 * background; one created before the list load finished is kept aside and merged into the list
 * that load reads.
 */
#include "bloc/hmi/hmi_bloc.h"

#include "bvxdata/bvxdata.h"
#include "core/async/run_detached.h"
#include "core/errors/error_handler.h"
#include "core/errors/exceptions.h"
#include "core/errors/failure_text.h"
#include "data/repository/device_repository.h"
#include "data/repository/i_account_repository.h"
#include "data/repository/location_repository.h"
#include "data/repository/session_ids.h"
#include "services/secure_storage_service.h"

#include <QDebug>
#include <QLoggingCategory>
#include <algorithm>
#include <exception>
#include <utility>

namespace {
Q_LOGGING_CATEGORY(logHmiBloc, "brenvox.hmi.state")

// A stored id as the new HMI carries it: 0 when none is stored or it is not a number.
QCoro::Task<qint64> storedIdOrZero(QCoro::Task<qint64> read) {
    try {
        const qint64 id = co_await std::move(read);
        co_return id;
    } catch (...) {
        // Any failure of the read, not only a missing or non-numeric id, yields 0 here.
        co_return 0;
    }
}

} // namespace

const QString HmiBloc::noAccountIdMessage = QStringLiteral("No account ID found. Please log in again.");

HmiBloc::HmiBloc(IAccountRepository& accounts, DeviceRepository& devices, LocationRepository& locations,
                 QObject* parent)
    : Bloc(HmiUnitializedState{}, parent), _accounts(accounts), _devices(devices), _locations(locations),
      _hmiRepository(new HmiRepository(this)) {
    // Kept in _hmiListSubscription so onClose can cut it; until then every list pushed to the
    // stream replaces _hmiList.
    _hmiListSubscription = _hmiRepository->listenToHmiListStream(
        this, [this](const IHmiRepository::HmiList& list) { _onHmiListReceived(list); });
    on(&HmiBloc::_onExiting);
    on(&HmiBloc::_onAccountRequest);
    on(&HmiBloc::_onCreateHmi);
    on(&HmiBloc::_onCancelCreate);
    on(&HmiBloc::_onCreated);
}

HmiBloc::~HmiBloc() {
    close();
}

void HmiBloc::onClose() {
    disconnect(_hmiListSubscription);
}

void HmiBloc::_onHmiListReceived(const IHmiRepository::HmiList& list) {
    // A null list from the stream counts as empty. The copy is kept even before the load finished,
    // but it is only drawn once _listLoaded is set.
    _hmiList = list ? *list : HmiList();
    if (_listLoaded)
        emitState(HmiListLoadedState{_hmiList});
}

void HmiBloc::_emptyHmiLists() {
    _hmiList.clear();
    _hmiRepository->hmiList = bvxdata::makeList<HmiModel>();
    _createdDuringLoad.clear();
    _listLoaded = false;
}

// The read answers with the list as it was before the creation; one the service already lists is not
// added twice.
void HmiBloc::_addCreatedDuringLoad() {
    for (const std::shared_ptr<HmiModel>& created : std::exchange(_createdDuringLoad, {})) {
        // An unsaved HMI (id -1) is always added; a saved one is skipped when the read list
        // already has its id. For example, created ids -1 and 42 against a read list holding 42:
        // only the -1 entry is appended.
        const bool listed =
            created->id != -1 && std::any_of(_hmiList.begin(), _hmiList.end(),
                                             [&](const auto& hmi) { return hmi && hmi->id == created->id; });
        if (listed)
            continue;
        _hmiList.push_back(created);
        _hmiRepository->hmiList->push_back(created);
    }
}

void HmiBloc::_clearAllGlobalState() {
    bvxdata::clearAllButCurrentUser();
}

QCoro::Task<> HmiBloc::_onExiting(const HmiExitingEvent&) {
    _emptyHmiLists();
    _clearAllGlobalState();
    emitState(HmiUnitializedState{});
    co_return;
}

QCoro::Task<> HmiBloc::_onAccountRequest(const AccountRequestEvent&) {
    _emptyHmiLists();
    _clearAllGlobalState();
    emitState(HmiLoadingState{});
    const Guard alive = guard();
    try {
        QCoro::Task<> load = _loadAccount();
        co_await std::move(load);
    } catch (...) {
        if (!alive)
            co_return;
        const AppError error = ErrorHandler::fromException(std::current_exception());
        qCWarning(logHmiBloc).noquote()
            << QStringLiteral("HmiBloc: the account load failed: ") + currentFailureTextForm().simplified();
        emitState(HmiLoadingErrorState{error});
    }
}

// Steps 3 to 10 of the account load; each await may outlive the bloc.
QCoro::Task<> HmiBloc::_loadAccount() {
    const Guard alive = guard();
    const std::optional<QString> accountId = co_await SecureStorageService::instance().getAccountId();
    if (!alive)
        co_return;
    // An unset or empty id fails the load with noAccountIdMessage before any service is asked.
    if (!accountId || accountId->isEmpty())
        throw BrenvoxException(noAccountIdMessage);

    QCoro::Task<std::shared_ptr<AccountModel>> account = _accounts.getAccount();
    co_await std::move(account);
    if (!alive)
        co_return;
    emitState(AccountLoadedState{});

    QCoro::Task<bvxdata::SharedList<BrenvoxRoleModel>> roles = _accounts.getRoles();
    co_await std::move(roles);
    if (!alive)
        co_return;
    emitState(RolesLoadedState{});

    QCoro::Task<bvxdata::SharedList<LocationModel>> locations = _locations.getLocationsByAccountId(true);
    co_await std::move(locations);
    if (!alive)
        co_return;
    emitState(LocationsLoadedState{});

    QCoro::Task<bvxdata::SharedList<DeviceModel>> devices = _devices.getDevicesByAccountId(true);
    co_await std::move(devices);
    if (!alive)
        co_return;
    emitState(DevicesLoadedState{});

    QCoro::Task<> hmis = _hmiRepository->getHmiList();
    co_await std::move(hmis);
    if (!alive)
        co_return;
    _listLoaded = true;
    // The repository's list, as the read left it, becomes the bloc's list; HMIs created meanwhile
    // are then appended to both lists.
    _hmiList = *_hmiRepository->hmiList;
    _addCreatedDuringLoad();
    // With an empty list the page stays in DevicesLoadedState: one was emitted right after the
    // devices read, and a second of the same class in a row is not emitted.
    if (!_hmiList.empty())
        emitState(HmiListLoadedState{_hmiList});
    else
        emitState(DevicesLoadedState{});
}

QCoro::Task<> HmiBloc::_onCreateHmi(const HmiCreateHmiEvent&) {
    emitState(HmiCreateHmiState{});
    co_return;
}

QCoro::Task<> HmiBloc::_onCancelCreate(const HmiCancelCreateEvent&) {
    // Re-publishes the unchanged list on the stream. Once the list is loaded, _onHmiListReceived
    // draws it as HmiListLoadedState, which replaces the create state.
    _hmiRepository->addToHmiListStream(std::make_shared<HmiList>(_hmiList));
    co_return;
}

QCoro::Task<> HmiBloc::_onCreated(const HmiCreatedEvent& event) {
    const Guard alive = guard();
    // The two stored ids are read one after the other; a missing one leaves 0 on the new HMI.
    QCoro::Task<qint64> readAccount = storedIdOrZero(storedAccountId());
    const qint64 accountId = co_await std::move(readAccount);
    QCoro::Task<qint64> readUser = storedIdOrZero(storedUserId());
    const qint64 userId = co_await std::move(readUser);
    if (!alive)
        co_return;

    auto hmi = std::make_shared<HmiModel>();
    // Id -1 marks the HMI as not yet saved; _addCreatedDuringLoad relies on this.
    hmi->id = -1;
    hmi->name = event.name;
    hmi->iconName = event.iconName;
    hmi->tabColor = QColor::fromRgba(HmiModel::materialOrange);
    hmi->shadeColor = QColor::fromRgba(HmiModel::materialPurple);
    hmi->accountId = accountId;
    hmi->createdByUserId = userId;
    hmi->editRoleId = event.editRoleId;
    hmi->viewRoleId = event.viewRoleId;
    hmi->modifyRoleId = event.modifyRoleId;

    _hmiList.push_back(hmi);
    _hmiRepository->hmiList->push_back(hmi);
    // While the load runs, the list it reads will not hold this HMI, so the HMI is also kept for
    // _addCreatedDuringLoad.
    if (!_listLoaded)
        _createdDuringLoad.push_back(hmi);
    _hmiRepository->addToHmiListStream(std::make_shared<HmiList>(_hmiList));
    // Not awaited: the new tab shows before the service answers.
    runDetached(_saveNewHmi(hmi), QStringLiteral("HmiBloc"));
}

QCoro::Task<> HmiBloc::_saveNewHmi(std::shared_ptr<HmiModel> hmi) {
    // A QPointer is used because the detached save can outlive the bloc; the signal is sent only
    // if the bloc still exists and is not closed.
    const QPointer<HmiBloc> self(this);
    QString failure;
    try {
        QCoro::Task<bool> save = _hmiRepository->saveHmi(hmi);
        co_await std::move(save);
        co_return;
    } catch (const TextFormException& exception) {
        // A TextFormException gives its own message; any other failure gives its text form.
        failure = exception.message();
    } catch (...) {
        failure = currentFailureTextForm();
    }
    qCWarning(logHmiBloc).noquote() << QStringLiteral("HmiBloc: the new HMI was not saved: ") +
                                           failure.simplified();
    if (self && !self->isClosed())
        emit self->hmiSaveFailed(failure);
}
