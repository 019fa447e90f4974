#include "widgets/hmi/hmi_component_data.h"
