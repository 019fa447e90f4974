#pragma once

#include <QCoro/QCoroTask>

class QObject;

// How to reach support, from the page drawer: tapping the telephone number or the e-mail address calls
// launchPhone() or launchEmail() on launchers while the dialog stays open. Shows it and returns at once.
QCoro::Task<> showSupportInfoDialog(QObject* launchers);
