#pragma once
// How a test starts a program of this build: directly, or, in a cross build, through the
// emulator that runs the target's programs on the build machine (the build's run-target script,
// CMAKE_CROSSCOMPILING_EMULATOR). A process under qemu-user cannot start another target program
// by itself: the kernel knows only the build machine's programs.
#include <string>
#include <vector>

namespace inktest {

// Empty in a native build.
inline std::string TargetRunner()
{
    return INK_TEST_RUNNER;
}

// How many times longer a test's time limit must be, for an answer that has to beat it, when the
// tests run under the emulator: qemu-user runs arm64 code several times slower than this
// machine's own, and a loaded two-core machine slower still.
inline int EmulationSlowdown()
{
    return TargetRunner().empty() ? 1 : 10;
}

// `program` and its arguments, behind the runner when there is one.
inline std::vector<std::string> TargetCommand(std::vector<std::string> command)
{
    if (!TargetRunner().empty()) command.insert(command.begin(), TargetRunner());
    return command;
}

}  // namespace inktest
