#pragma once

class StandinServer;

// Test-only C++ for the devices page's view tests; registered once by qml_tests.cpp.
void registerDevicesPageTestHelper(StandinServer& standin);
