#pragma once

// Test-only C++ for the HMI widget view tests; registered once by qml_tests.cpp.
// Registers the singleton HmiWidgetTest of the module BrenvoxHmiWidgetTest.
void registerHmiWidgetTestHelper();
