/*
 * Breaks a time down into local calendar fields, returning false on failure.
 */
#include "platform/os/local_time.h"

namespace molvex {

bool LocalTimeAt(std::time_t seconds, std::tm& local) { return localtime_s(&local, &seconds) == 0; }

}  // namespace molvex
