#pragma once

class StandinServer;

// Test-only C++ for the alert contacts and flow meters pages' view tests; registered once by qml_tests.cpp.
void registerAlertContactsPageTestHelper(StandinServer& standin);
