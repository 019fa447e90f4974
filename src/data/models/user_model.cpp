#include "data/models/user_model.h"

#include "data/models/json_read_users.h"

namespace {

nlohmann::ordered_json orNull(const std::optional<QString>& text) {
    return text ? nlohmann::ordered_json(text->toStdString()) : nlohmann::ordered_json();
}

// The field, or the fallback field when the first one is missing or null.
template <class T, class Read>
std::optional<T> withFallback(JsonObject object, std::string_view field, std::string_view fallback,
                              Read read) {
    std::optional<T> value = read(object, field);
    return value ? value : read(object, fallback);
}

} // namespace

UserModel UserModel::fromJson(JsonValue json) {
    const JsonObject object = asObject(json, "user");
    UserModel user;
    user.id = withFallback<qint64>(object, "userId", "id", readOptionalWhole);
    user.first = readOptionalText(object, "first");
    user.middle = readOptionalText(object, "middle");
    user.last = readOptionalText(object, "last");
    user.userName = readOptionalText(object, "userName").value_or(QString());
    user.email = readOptionalText(object, "email").value_or(QString());
    user.mobilePhone = withFallback<QString>(object, "mobilePhone", "phoneNumber", readOptionalText);
    user.accountId = readOptionalWhole(object, "accountId");
    if (const std::optional<JsonArray> roles = readOptionalList(object, "roles")) {
        user.roles.emplace();
        qsizetype index = 0;
        for (const JsonValue role : *roles) {
            user.roles->append(readWholeItem(role, "roles[" + std::to_string(index) + "]"));
            ++index;
        }
    }
    user.token = readOptionalText(object, "token");
    user.forcePasswordReset = readOptionalFlag(object, "forcePasswordReset").value_or(false);
    user.twoFactorEnabled = readOptionalFlag(object, "twoFactorEnabled").value_or(false);
    user.pinCode = readOptionalText(object, "pinCode");
    user.twoFactorRequired = readOptionalFlag(object, "twoFactorRequired").value_or(false);
    user.twoFactorAttemptSuccess = readOptionalFlag(object, "twoFactorAttemptSuccess").value_or(false);
    // Read for their types only: the sign-in flow keeps none of them.
    for (const std::string_view ignored :
         {"twoFactorCodeInvalid", "codeResendCooldown", "newCodeSent", "phoneNumberError"})
        readOptionalFlag(object, ignored);
    return user;
}

nlohmann::ordered_json UserModel::toJson() const {
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    if (id)
        json["id"] = *id;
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
