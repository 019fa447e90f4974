#pragma once

class StandinServer;

// Test-only C++ for the trend page's view tests; registered once by qml_tests.cpp.
void registerTrendTestHelper(StandinServer& standin);
