#pragma once

// Test-only C++ for the widget configuration dialog's view tests; registered once by qml_tests.cpp.
// Registers the singleton WidgetConfigTest of the module BrenvoxWidgetConfigTest.
void registerWidgetConfigDialogTestHelper();
