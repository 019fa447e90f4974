/*
 * Gives tests that skip the full start the application's start-up connections.
 */
#include "support/app_wiring.h"

#include "app/app_services.h"

void connectApplicationForTests() {
    AppServices::instance().connectApplication();
}
