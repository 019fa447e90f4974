#include "demo_data.h"
#include "standin_server.h"

namespace demo {

void installDevices(StandinServer&) {}

} // namespace demo
