#pragma once

// The sound of a row clear, played on the speaker (the caller checks the
// Sound setting).

namespace molvex {

class Platform;

// A buzz after the rows are gone: a rising and a falling tone interleaved
// with a low one, 1 ms each, about 0.3 s. It leaves the last tone sounding.
void PlaySweep(Platform& platform);

}  // namespace molvex
