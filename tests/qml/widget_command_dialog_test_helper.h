#pragma once

class StandinServer;

// Test-only C++ for the command dialog's view tests; registered once by qml_tests.cpp.
// Registers the singleton WidgetCommandTest of the module BrenvoxWidgetCommandTest.
void registerWidgetCommandDialogTestHelper(StandinServer& standin);
