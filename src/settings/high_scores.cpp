#include "settings/high_scores.h"

#include "shell/program.h"

namespace molvex {

// Placeholders until the tables and name entry land: no score is asked for
// and "High Scores" returns to the menu at once.
void InsertHighScore(Program&) {}
void ShowTopTen(Program&, int) {}

}  // namespace molvex
