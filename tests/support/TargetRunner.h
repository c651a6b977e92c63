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

// `program` and its arguments, behind the runner when there is one.
inline std::vector<std::string> TargetCommand(std::vector<std::string> command)
{
    if (!TargetRunner().empty()) command.insert(command.begin(), TargetRunner());
    return command;
}

}  // namespace inktest
