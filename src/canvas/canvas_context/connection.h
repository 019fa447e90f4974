#pragma once

#include <QString>
#include <nlohmann/json.hpp>

// A component's end of a link. Nothing in this client links components, so no connection is ever made;
// the type exists so that a component's list of them has its element type.
struct Connection {
    QString connectionId;
    QString otherComponentId;

    nlohmann::ordered_json toJson() const {
        return {{"connection_id", connectionId.toStdString()},
                {"other_component_id", otherComponentId.toStdString()}};
    }
};
