#pragma once

class StandinServer;

// Test-only C++ for the devices page's info and snooze dialogs; registered once by qml_tests.cpp.
// Registers the singleton DeviceDialogsTest of the module BrenvoxDeviceDialogsTest.
void registerDeviceDialogsTestHelper(StandinServer& standin);
