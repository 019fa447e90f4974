#pragma once

class StandinServer;

// Test-only C++ for the alerts page's view tests; registered once by qml_tests.cpp.
void registerAlertsPageTestHelper(StandinServer& standin);
