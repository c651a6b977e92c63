#pragma once
// How much memory the process holds, as the platform counts it (what a phone's memory killer
// weighs), and handing freed memory back to it.
#include <cstddef>
#include <optional>

namespace ink {

// Resident memory in bytes (Linux and Android: /proc/self/statm); nullopt where it cannot be read.
std::optional<std::size_t> ResidentBytes();
// The largest resident size the process has had, in bytes (/proc/self/status VmHWM).
std::optional<std::size_t> PeakResidentBytes();
// Gives the allocator's free memory back to the system where the allocator keeps it (glibc's).
void ReturnFreeMemory();
// Large blocks (a picture, a line of text's pixels) get pages of their own, handed back the moment
// they are freed. glibc otherwise raises that size to the largest block freed so far, and a freed
// screen-sized picture then stays resident in its heap; phone allocators do this already.
void KeepLargeBlocksApart();

}  // namespace ink
