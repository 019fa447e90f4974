#pragma once

class StandinServer;

// Test-only C++ for the users page's view tests; registered once by qml_tests.cpp.
void registerUsersPageTestHelper(StandinServer& standin);
