#pragma once

class StandinServer;

// Test-only C++ for the alert editors and their contact picker; registered once by qml_tests.cpp.
// Registers the singleton AlertEditorsTest of the module BrenvoxAlertEditorsTest.
void registerAlertEditorsTestHelper(StandinServer& standin);
