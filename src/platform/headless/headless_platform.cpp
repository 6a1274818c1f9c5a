#include "platform/headless/headless_platform.h"
