#pragma once

#include <QString>
#include <exception>

// The text form of a caught failure, as the user or the service sees it.
QString failureTextForm(const std::exception_ptr& failure);

// The text form of the failure being handled; call only inside a catch block.
QString currentFailureTextForm();
