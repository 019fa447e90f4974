#pragma once

class StandinServer;

// Test-only C++ for the HMI editor's layout and toolbox-drop view tests; registered once by
// qml_tests.cpp. Registers the singleton HmiEditorLayoutTest of the module BrenvoxHmiEditorLayoutTest.
void registerHmiEditorLayoutTestHelper(StandinServer& standin);
