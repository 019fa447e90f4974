#include "demo_data.h"
#include "standin_server.h"

namespace demo {

void installHmis(StandinServer&) {}

} // namespace demo
