#pragma once

#include "bloc/hmi/hmi_event.h"
#include "bloc/hmi/hmi_state.h"
#include "core/bloc/bloc.h"
#include "data/repository/hmi_repository.h"

#include <QMetaObject>
#include <QString>
#include <memory>
#include <vector>

class DeviceRepository;
class IAccountRepository;
class LocationRepository;

// The application-wide state holder behind the home page: the account load (which refills the global
// caches), the account's HMI list, the creation of HMIs and the reset on logout.
class HmiBloc : public Bloc<HmiEvent, HmiState> {
    Q_OBJECT

public:
    using HmiList = std::vector<std::shared_ptr<HmiModel>>;

    static const QString noAccountIdMessage;

    // The repositories must outlive the bloc.
    HmiBloc(IAccountRepository& accounts, DeviceRepository& devices, LocationRepository& locations,
            QObject* parent = nullptr);
    ~HmiBloc() override;

    const HmiList& hmiList() const { return _hmiList; }
    bool listLoaded() const { return _listLoaded; }
    HmiRepository& hmiRepository() { return *_hmiRepository; }

signals:
    // The POST of a new HMI failed; the HMI stays in the list with id -1. A notice, not a state.
    void hmiSaveFailed(const QString& message);

protected:
    void onClose() override;

private:
    void _onHmiListReceived(const IHmiRepository::HmiList& list);
    void _emptyHmiLists();
    void _addCreatedDuringLoad();
    static void _clearAllGlobalState();

    QCoro::Task<> _onExiting(const HmiExitingEvent& event);
    QCoro::Task<> _onAccountRequest(const AccountRequestEvent& event);
    QCoro::Task<> _onCreateHmi(const HmiCreateHmiEvent& event);
    QCoro::Task<> _onCancelCreate(const HmiCancelCreateEvent& event);
    QCoro::Task<> _onCreated(const HmiCreatedEvent& event);
    QCoro::Task<> _saveNewHmi(std::shared_ptr<HmiModel> hmi);
    QCoro::Task<> _loadAccount();

    IAccountRepository& _accounts;
    DeviceRepository& _devices;
    LocationRepository& _locations;
    HmiRepository* _hmiRepository; // a child of the bloc
    HmiList _hmiList;
    // Created while the account load still reads the list: added to the list it reads.
    HmiList _createdDuringLoad;
    bool _listLoaded = false;
    QMetaObject::Connection _hmiListSubscription;
};
