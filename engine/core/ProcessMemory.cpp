/*
 * Reads the process's memory use from the kernel's text files under /proc and adjusts glibc's
 * allocator. The readers return nullopt when the figure cannot be had; the allocator functions do
 * nothing without glibc.
 */
#include "engine/core/ProcessMemory.h"

#include <unistd.h>

#include <cstdio>
#include <cstring>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace ink {

std::optional<std::size_t> ResidentBytes()
{
    std::FILE* f = std::fopen("/proc/self/statm", "r");
    if (!f) return std::nullopt;
    unsigned long size = 0, resident = 0;
    const bool read = std::fscanf(f, "%lu %lu", &size, &resident) == 2;
    std::fclose(f);
    if (!read) return std::nullopt;
    // statm counts in pages: 5000 resident pages of 4096 bytes are 20480000 bytes.
    return static_cast<std::size_t>(resident) * static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
}

std::optional<std::size_t> PeakResidentBytes()
{
    std::FILE* f = std::fopen("/proc/self/status", "r");
    if (!f) return std::nullopt;
    char line[256];
    std::optional<std::size_t> peak;
    while (std::fgets(line, sizeof line, f)) {
        unsigned long kb = 0;
        if (std::strncmp(line, "VmHWM:", 6) == 0 && std::sscanf(line + 6, "%lu", &kb) == 1) {
            // The kernel gives this figure in units of 1024 bytes.
            peak = static_cast<std::size_t>(kb) * 1024;
            break;
        }
    }
    std::fclose(f);
    return peak;
}

void KeepLargeBlocksApart()
{
#if defined(__GLIBC__)
    // Setting the threshold by hand also stops glibc from adjusting it.
    mallopt(M_MMAP_THRESHOLD, 256 * 1024);
#endif
}

void ReturnFreeMemory()
{
#if defined(__GLIBC__)
    // The 0 asks for no spare room to be kept at the top of the heap.
    malloc_trim(0);
#endif
}

}  // namespace ink
