#include "rows/row_clearing.h"

#include "shell/program.h"

namespace molvex {

// Placeholder until row clearing lands: no rows are removed.
void ClearFullRows(Program&) {}

}  // namespace molvex
