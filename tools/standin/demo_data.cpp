/*
 * Installs the demo areas in order: users, then HMIs, then devices.
 */
#include "demo_data.h"

namespace demo {

void installAll(StandinServer& server) {
    installUsers(server);
    installHmis(server);
    installDevices(server);
}

} // namespace demo
