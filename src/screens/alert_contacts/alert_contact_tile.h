#pragma once

#include <QString>
#include <memory>

struct AlertContactModel;

// What one contact tile shows. It holds the cached record itself, so an edit that replaced the record
// shows once the tiles are rebuilt.
struct AlertContactTile {
    std::shared_ptr<AlertContactModel> contact;
    // The page has no search: every tile shows.
    QString searchText;

    // The name; "null" when missing.
    QString title() const;
    // "Email: " … "\nCell: " …, a missing value as "null".
    QString subtitle() const;
};
