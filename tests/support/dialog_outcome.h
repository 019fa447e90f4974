#pragma once

#include <QCoro/QCoroTask>
#include <QMetaType>
#include <QVariant>
#include <optional>

using DialogResult = std::optional<QVariant>;
Q_DECLARE_METATYPE(DialogResult)

// Where an open() that is left running puts its result once the dialog closes.
struct Outcome {
    bool resumed = false;
    DialogResult result;
};

inline QCoro::Task<> collect(QCoro::Task<DialogResult> opening, Outcome& outcome) {
    outcome.result = co_await std::move(opening);
    outcome.resumed = true;
}
