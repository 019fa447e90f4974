#pragma once

#include "data/models/json_fields.h"

#include <QList>
#include <QString>
#include <QtGlobal>
#include <nlohmann/json.hpp>
#include <optional>

// A user of the account, as the users list, the sign-in answers and the user writes carry it.
struct UserModel {
    std::optional<qint64> id;
    std::optional<QString> first;
    std::optional<QString> middle;
    std::optional<QString> last;
    QString userName;
    QString email;
    std::optional<QString> password; // sent only, never read
    std::optional<QString> mobilePhone;
    std::optional<qint64> accountId;
    std::optional<QList<qint64>> roles; // role ids
    std::optional<QString> token;       // read only, never sent
    std::optional<bool> forcePasswordReset;
    std::optional<bool> twoFactorEnabled;
    std::optional<QString> pinCode;
    std::optional<bool> twoFactorRequired;
    std::optional<bool> twoFactorAttemptSuccess;

    // Throws FormatException when the value is not an object or a present field has the wrong type.
    static UserModel fromJson(JsonValue json);
    // The body of the user writes, keys in the service's order.
    nlohmann::ordered_json toJson() const;
};
