#include "server/src/Log.h"

#include <cstdio>

namespace inkserver {

void Log::Write(const std::string& line)
{
    std::lock_guard<std::mutex> lock(mutex_);
    std::fprintf(stderr, "%s\n", line.c_str());
}

}  // namespace inkserver
