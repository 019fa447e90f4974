/*
 * Converts a user between the service's JSON and the model, reading every field as optional and
 * accepting two spellings for the id and the phone. Reading keeps the sign-in state, such as the
 * token and the two-factor flags. Writing builds the user-write body: missing names, phone and
 * account go out as explicit nulls, the id, pin and roles only when set, and the password only
 * when it is set and not empty.
 */
#include "data/models/user_model.h"

#include "data/models/json_fields.h"

namespace {

// Turns a missing text into JSON null instead of dropping the key, so the written body carries
// these keys even when they have no value.
nlohmann::ordered_json orNull(const std::optional<QString>& text) {
    return text ? nlohmann::ordered_json(text->toStdString()) : nlohmann::ordered_json();
}

} // namespace

UserModel UserModel::fromJson(JsonValue json) {
    JsonFields fields(json, "user");
    UserModel user;
    // The fallback keys count only when the first one is missing or null.
    user.id = fields.optionalInteger("userId");
    if (!user.id)
        user.id = fields.optionalInteger("id");
    user.first = fields.optionalText("first");
    user.middle = fields.optionalText("middle");
    user.last = fields.optionalText("last");
    // userName and email are plain strings: a missing or null value becomes an empty QString,
    // which is then written as "".
    user.userName = fields.optionalText("userName").value_or(QString());
    user.email = fields.optionalText("email").value_or(QString());
    user.mobilePhone = fields.optionalText("mobilePhone");
    if (!user.mobilePhone)
        user.mobilePhone = fields.optionalText("phoneNumber");
    user.accountId = fields.optionalInteger("accountId");
    if (const std::optional<std::vector<qint64>> roles = fields.optionalIntegerList("roles"))
        user.roles = QList<qint64>(roles->begin(), roles->end());
    user.token = fields.optionalText("token");
    // Missing flags read as false, so these optional fields are never empty after a read.
    user.forcePasswordReset = fields.optionalFlag("forcePasswordReset").value_or(false);
    user.twoFactorEnabled = fields.optionalFlag("twoFactorEnabled").value_or(false);
    user.pinCode = fields.optionalText("pinCode");
    user.twoFactorRequired = fields.optionalFlag("twoFactorRequired").value_or(false);
    user.twoFactorAttemptSuccess = fields.optionalFlag("twoFactorAttemptSuccess").value_or(false);
    // Read for their types only: the sign-in flow keeps none of them.
    for (const std::string_view ignored :
         {"twoFactorCodeInvalid", "codeResendCooldown", "newCodeSent", "phoneNumberError"})
        fields.dropFlag(ignored);
    return user;
}

nlohmann::ordered_json UserModel::toJson() const {
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    if (id)
        json["id"] = *id;
    // accountId is written even when unknown, as null, whereas id is left out when unknown.
    json["accountId"] = accountId ? nlohmann::ordered_json(*accountId) : nlohmann::ordered_json();
    json["first"] = orNull(first);
    json["middle"] = orNull(middle);
    json["last"] = orNull(last);
    json["userName"] = userName.toStdString();
    json["email"] = email.toStdString();
    if (password && !password->isEmpty())
        json["password"] = password->toStdString();
    json["mobilePhone"] = orNull(mobilePhone);
    json["forcePasswordReset"] = forcePasswordReset.value_or(false);
    json["twoFactorEnabled"] = twoFactorEnabled.value_or(false);
    if (pinCode)
        json["pinCode"] = pinCode->toStdString();
    if (roles) {
        nlohmann::ordered_json list = nlohmann::ordered_json::array();
        for (const qint64 role : *roles)
            list.push_back(role);
        json["roles"] = std::move(list);
    }
    return json;
}
