#pragma once
// The test command runs every benchmark program once, as briefly as shows it works
// (bench/run_once.sh sets INK_BENCH_QUICK): loops of frames and fixed iteration counts shrink to
// a few. Its figures mean nothing; a benchmark that errors out or stops still fails.
#include <cstdlib>

namespace benchsupport {

inline bool QuickRun()
{
    const char* quick = std::getenv("INK_BENCH_QUICK");
    return quick && *quick && *quick != '0';
}

// `full` normally, `quick` in the test command's run.
inline int Scaled(int full, int quick)
{
    return QuickRun() ? quick : full;
}

}  // namespace benchsupport
