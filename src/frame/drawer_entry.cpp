/*
 * Maps each drawer entry to its view key, title, Font Awesome code point and route through a
 * single table whose order is the drawer order. Every lookup scans the table from the start.
 */
#include "frame/drawer_entry.h"

namespace {

// One row of the table. The route is empty for entries that act on the spot instead of opening a
// page.
struct EntryInfo {
    DrawerEntry entry;
    const char* key;
    const char* title;
    int glyph;
    const char* route;
};

// The tiles in drawer order.
constexpr EntryInfo entryTable[] = {
    {DrawerEntry::Hmi, "hmi", "HMI", 0xf015, "/home"},
    {DrawerEntry::Graphs, "graphs", "Graphs", 0xf201, "/trend"},
    {DrawerEntry::Devices, "devices", "Devices", 0xf2db, "/devices"},
    {DrawerEntry::FlowMeters, "flowMeters", "Flow Meters", 0xf625, "/flow_meters"},
    {DrawerEntry::Alerts, "alerts", "Alerts", 0xf0f3, "/alerts"},
    {DrawerEntry::AlertContacts, "alertContacts", "Alert Contacts", 0xf2b9, "/alert_contacts"},
    {DrawerEntry::Users, "users", "Users", 0xf0c0, "/users"},
    {DrawerEntry::Support, "support", "Support", 0xf590, ""},
    {DrawerEntry::DeleteAccount, "deleteAccount", "Delete Account", 0xf235, ""},
    {DrawerEntry::Logout, "logout", "Logout", 0xf2f5, ""},
};

const EntryInfo& infoOf(DrawerEntry entry) {
    for (const EntryInfo& info : entryTable) {
        if (info.entry == entry)
            return info;
    }
    // Reached only by an entry that has no row in the table; each current enumerator has one.
    Q_UNREACHABLE();
}

} // namespace

QList<DrawerEntry> allDrawerEntries() {
    QList<DrawerEntry> entries;
    for (const EntryInfo& info : entryTable)
        entries.append(info.entry);
    return entries;
}

QString drawerEntryKey(DrawerEntry entry) {
    return QString::fromLatin1(infoOf(entry).key);
}

// Matches the keys exactly, case included. An unknown key gives nullopt, which PageFrame logs.
std::optional<DrawerEntry> drawerEntryOf(const QString& key) {
    for (const EntryInfo& info : entryTable) {
        if (key == QLatin1String(info.key))
            return info.entry;
    }
    return std::nullopt;
}

QString drawerEntryTitle(DrawerEntry entry) {
    return QString::fromLatin1(infoOf(entry).title);
}

int drawerEntryGlyph(DrawerEntry entry) {
    return infoOf(entry).glyph;
}

// Support, DeleteAccount and Logout give an empty string here.
QString drawerEntryRoute(DrawerEntry entry) {
    return QString::fromLatin1(infoOf(entry).route);
}
