#pragma once

// Test-only C++ for the view tests of the trend graph editor; registered once by qml_tests.cpp.
// Registers the singleton TrendGraphDialogTest of the module BrenvoxTrendGraphDialogTest.
void registerTrendGraphDialogTestHelper();
