// The user, account and role readers, with the user writer.
#include "fuzz_input.h"

#include "data/models/account_model.h"
#include "data/models/brenvox_role_model.h"
#include "data/models/user_model.h"

// Each object that fuzz::eachObject finds under the parsed root goes through all three readers;
// only the user model is written back out, so the user reader and writer are exercised on the same
// input.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::optional<JsonDocumentPointer> document = fuzz::parse(data, size);
    // Input that fuzz::parse rejects ends the run with 0, as the other path does.
    if (!document)
        return 0;
    const JsonValue root = (*document)->root();

    fuzz::eachObject(root, [](JsonValue value) { fuzz::write(UserModel::fromJson(value).toJson()); });
    fuzz::eachObject(root, [](JsonValue value) { (void)AccountModel::fromJson(value); });
    fuzz::eachObject(root, [](JsonValue value) { (void)BrenvoxRoleModel::fromJson(value); });
    return 0;
}
