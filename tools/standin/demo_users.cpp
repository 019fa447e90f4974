#include "demo_data.h"
#include "standin_server.h"

namespace demo {

void installUsers(StandinServer&) {}

} // namespace demo
