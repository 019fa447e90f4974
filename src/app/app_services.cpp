/*
 * Holds one application-wide set of repositories and state holders. Each is made by its accessor
 * on first use and kept in a unique_ptr until the singleton is destroyed. The state holders get
 * their repositories through the same accessors, so asking for hmiBloc first also makes the
 * account, device and location repositories. connectApplication links navigation to the dialog
 * host and fills FrameSteps with lambdas that call trendBloc() and hmiBloc() only when run, so
 * those holders are still made on first use.
 */
#include "app/app_services.h"

#include "bloc/auth/auth_bloc.h"
#include "bloc/trend/trend_bloc.h"
#include "bloc/hmi/hmi_bloc.h"
#include "core/ui/dialog_host.h"
#include "data/repository/account_repository.h"
#include "data/repository/device_repository.h"
#include "data/repository/hmi_repository.h"
#include "data/repository/location_repository.h"
#include "data/repository/user_repository.h"
#include "services/navigator_service.h"

#include <QObject>

namespace {

// Makes the repository with its default constructor on the first call and returns the same object
// afterwards; the slot keeps ownership.
template <class Repository> Repository& created(std::unique_ptr<Repository>& slot) {
    if (!slot)
        slot = std::make_unique<Repository>();
    return *slot;
}

} // namespace

AppServices::AppServices() = default;
AppServices::~AppServices() = default;

AppServices& AppServices::instance() {
    // A function-local static, built on the first call and destroyed when the program exits.
    static AppServices services;
    return services;
}

UserRepository& AppServices::userRepository() {
    return created(_userRepository);
}

AccountRepository& AppServices::accountRepository() {
    return created(_accountRepository);
}

HmiRepository& AppServices::hmiRepository() {
    return created(_hmiRepository);
}

DeviceRepository& AppServices::deviceRepository() {
    return created(_deviceRepository);
}

LocationRepository& AppServices::locationRepository() {
    return created(_locationRepository);
}

void AppServices::connectApplication() {
    if (_applicationConnected)
        return;
    // The flag is set before the connections are made, so a second call returns at once and no
    // duplicate connection is added.
    _applicationConnected = true;
    NavigationService& navigation = NavigationService::instance();
    // The navigation service is both the sender and the context object, so the connection lasts as
    // long as the service.
    QObject::connect(&navigation, &NavigationService::routeStackReplaced, &navigation,
                     [] { DialogHost::instance().closeAll(); });
    // The lambdas capture this and reach the state holders through their accessors, which create
    // them if they do not exist yet.
    _frameSteps.resetTrendGraph = [this] { trendBloc().add(TrendUnitializedEvent{true}); };
    _frameSteps.resetTrendState = [this] { trendBloc().reset(); };
    _frameSteps.postHmiExiting = [this] { hmiBloc().add(HmiExitingEvent{}); };
}

AuthBloc& AppServices::authBloc() {
    if (!_authBloc)
        _authBloc = std::make_unique<AuthBloc>(userRepository());
    return *_authBloc;
}

TrendBloc& AppServices::trendBloc() {
    if (!_trendBloc)
        _trendBloc = std::make_unique<TrendBloc>(hmiRepository());
    return *_trendBloc;
}

HmiBloc& AppServices::hmiBloc() {
    if (!_hmiBloc)
        _hmiBloc = std::make_unique<HmiBloc>(accountRepository(), deviceRepository(), locationRepository());
    return *_hmiBloc;
}
