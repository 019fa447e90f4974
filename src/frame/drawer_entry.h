#pragma once

#include <QList>
#include <QString>
#include <optional>

// The tiles of the page drawer, in drawer order.
enum class DrawerEntry {
    Hmi,
    Graphs,
    Devices,
    FlowMeters,
    Alerts,
    AlertContacts,
    Users,
    Support,
    DeleteAccount,
    Logout
};

// The glyph some pages draw for several entries instead of their own.
constexpr int drawerAlternateGlyph = 0xe66c;

QList<DrawerEntry> allDrawerEntries();
// The entry's name for the views ("deleteAccount").
QString drawerEntryKey(DrawerEntry entry);
std::optional<DrawerEntry> drawerEntryOf(const QString& key);
QString drawerEntryTitle(DrawerEntry entry);
// Its Font Awesome code point.
int drawerEntryGlyph(DrawerEntry entry);
// The route a navigation entry pushes; empty for the others.
QString drawerEntryRoute(DrawerEntry entry);
