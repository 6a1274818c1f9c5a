/*
 * Hands out the version text set at build time through MOLVEX_PROGRAM_VERSION.
 */
#include "replay/program_version.h"

namespace molvex {

const char* ProgramVersion() { return MOLVEX_PROGRAM_VERSION; }

}  // namespace molvex
