#pragma once

#include <QString>
#include <QtGlobal>
#include <variant>

// Logout from any page frame: back to the uninitialised state with empty caches.
struct HmiExitingEvent {};
// The account load: the home page after its first frame, and its error view's retry.
struct AccountRequestEvent {};
// A create button of the home page.
struct HmiCreateHmiEvent {};
// "Cancel" of the new-HMI dialog.
struct HmiCancelCreateEvent {};
// "Create" of the new-HMI dialog.
struct HmiCreatedEvent {
    qint64 editRoleId = 0;
    qint64 viewRoleId = 0;
    qint64 modifyRoleId = 0;
    QString name;
    QString iconName;
};

using HmiEvent = std::variant<HmiExitingEvent, AccountRequestEvent, HmiCreateHmiEvent, HmiCancelCreateEvent,
                              HmiCreatedEvent>;
