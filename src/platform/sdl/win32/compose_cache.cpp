#include "platform/sdl/compose_cache.h"

namespace molvex {

// SDL uses no X library on Windows.
void OfferComposeCache() {}

}  // namespace molvex
