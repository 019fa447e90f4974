#pragma once

class StandinServer;

// Test-only C++ for the view tests of this area; registered once by qml_tests.cpp.
// Registers the singleton SigninTest of the module BrenvoxSigninTest.
void registerSigninTestHelper(StandinServer& standin);
