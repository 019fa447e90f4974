#include "data/models/account_model.h"

#include "core/errors/exceptions.h"

#include <string_view>

namespace {

constexpr std::string_view requiredTexts[] = {
    "billingName", "billingAddress1", "billingAddress2", "billingCity",  "billingState",
    "billingZip",  "billingCountry",  "billingContact",  "billingPhone", "apiKey",
};
constexpr std::string_view requiredUnkeptWholes[] = {"editPaymentRoleId", "addDashboardRoleId",
                                                     "localDeviceLoginRoleId"};

} // namespace

AccountModel AccountModel::fromJson(JsonValue json) {
    try {
        const JsonObject object = asObject(json, "account");
        AccountModel account;
        account.id = readWhole(object, "id");
        account.addUserRoleId = readWhole(object, "addUserRoleId");
        account.addAlertContactRoleId = readWhole(object, "addAlertContactRoleId");
        account.addLocationRoleId = readWhole(object, "addLocationRoleId");
        account.addHMIRoleId = readWhole(object, "addHMIRoleId");
        for (const std::string_view field : requiredTexts)
            readText(object, field);
        for (const std::string_view field : requiredUnkeptWholes)
            readWhole(object, field);
        return account;
    } catch (const FormatException&) {
        // The one fixed text, whichever key failed.
        throw FormatException(QStringLiteral("Failed to load account model"));
    }
}
