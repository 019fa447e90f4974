#pragma once

class StandinServer;

// Test-only C++ for the tank graph's view tests; registered once by qml_tests.cpp.
// Registers the singleton TankGraphTest of the module BrenvoxTankGraphTest.
void registerTankGraphTestHelper(StandinServer& standin);
