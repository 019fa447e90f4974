#pragma once

#include <QString>

// What the home page hands to the new-HMI dialog; the dialog does not read it.
struct HmiData {
    QString name;
};
