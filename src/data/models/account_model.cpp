/*
 * Reads the account answer through JsonFields. It keeps the id and four role ids, and only checks
 * the remaining keys. Any FormatException from a missing or mistyped key becomes one fixed
 * message.
 */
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
        JsonFields fields(json, "account");
        AccountModel account;
        account.id = fields.integer("id");
        account.addUserRoleId = fields.integer("addUserRoleId");
        account.addAlertContactRoleId = fields.integer("addAlertContactRoleId");
        account.addLocationRoleId = fields.integer("addLocationRoleId");
        account.addHMIRoleId = fields.integer("addHMIRoleId");
        // Each value is read and discarded: the read throws when the key is absent or not text,
        // and that check is all these keys need.
        for (const std::string_view field : requiredTexts)
            (void)fields.utf8(field);
        // The same check for whole numbers whose values the model does not keep.
        for (const std::string_view field : requiredUnkeptWholes)
            (void)fields.integer(field);
        return account;
    } catch (const FormatException&) {
        // The one fixed text, whichever key failed.
        throw FormatException(QStringLiteral("Failed to load account model"));
    }
}
