#pragma once

#include <functional>
#include <memory>

class AccountRepository;
class AuthBloc;
class TrendBloc;
class DeviceRepository;
class HmiBloc;
class HmiRepository;
class LocationRepository;
class UserRepository;

// What a page frame asks of the application-wide state holders: posting HmiExitingEvent to HmiBloc
// (on Logout) and clearing the graph that TrendBloc shows (the "Graphs" entry). Filled in by the
// composition root as those holders join; empty means the holder does not exist yet.
struct FrameSteps {
    std::function<void()> postHmiExiting;
    std::function<void()> resetTrendGraph;
    // Forgets the signed-in user's trend graphs (Logout, and the sign-in screen opening).
    std::function<void()> resetTrendState;
};

// The composition root. The repositories every page finds above it and the application-wide state
// holders: each is created on its first lookup and kept for the life of the application. Pages that need
// instances of their own create them with the same constructors; what all instances share is the global
// caches. It also makes the connections between the application-wide services, once.
class AppServices {
public:
    static AppServices& instance();

    AppServices(const AppServices&) = delete;
    AppServices& operator=(const AppServices&) = delete;
    ~AppServices();

    UserRepository& userRepository();
    AccountRepository& accountRepository();
    HmiRepository& hmiRepository();
    DeviceRepository& deviceRepository();
    LocationRepository& locationRepository();

    // The session state holder, on the application's UserRepository.
    AuthBloc& authBloc();
    // The trend page's state holder, on the application's HmiRepository.
    TrendBloc& trendBloc();
    // The HMI list state holder of the home pages, on the application's account, device and location
    // repositories.
    HmiBloc& hmiBloc();

    FrameSteps& frameSteps() { return _frameSteps; }

    // Connects the application-wide services to each other: a replacement of the whole route stack
    // closes every open dialog; the frame steps reach TrendBloc, and a page frame's Logout resets HmiBloc.
    // Later calls do nothing.
    void connectApplication();

private:
    AppServices();

    std::unique_ptr<UserRepository> _userRepository;
    std::unique_ptr<AccountRepository> _accountRepository;
    std::unique_ptr<HmiRepository> _hmiRepository;
    std::unique_ptr<DeviceRepository> _deviceRepository;
    std::unique_ptr<LocationRepository> _locationRepository;
    std::unique_ptr<AuthBloc> _authBloc;
    std::unique_ptr<TrendBloc> _trendBloc;
    std::unique_ptr<HmiBloc> _hmiBloc;
    FrameSteps _frameSteps;
    bool _applicationConnected = false;
};
