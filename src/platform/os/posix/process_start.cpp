#include "platform/os/process_start.h"

namespace molvex {

void PrepareProcess() {}

}  // namespace molvex
