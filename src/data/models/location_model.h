#pragma once

#include "bvxdata/bvxdata.h"
#include "data/models/json_fields.h"

#include <QString>
#include <QtGlobal>
#include <optional>

// A site of the account. The reader checks and drops the position, zone and role keys.
struct LocationModel {
    std::optional<qint64> id;
    std::optional<QString> name;

    // Throws FormatException.
    static LocationModel fromJson(JsonValue value);
    // The list answer of the account's locations. Throws FormatException.
    static bvxdata::SharedList<LocationModel> listFromJson(JsonValue answer);
};
