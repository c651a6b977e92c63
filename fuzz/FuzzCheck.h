/*
 * Gives the fuzz targets one way to fail: a broken invariant prints its place and condition, then
 * aborts so that the fuzzer records a crash. Unlike assert, the check stays active when NDEBUG is
 * defined.
 */
#pragma once
// Helpers shared by the fuzz targets: an invariant check that stops the run with a message, and
// the well-formedness of what the readers hand back.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "engine/core/Mesh.h"

#define FUZZ_CHECK(cond)                                                                      \
    do {                                                                                      \
        if (!(cond)) {                                                                        \
            std::fprintf(stderr, "%s:%d: invariant failed: %s\n", __FILE__, __LINE__, #cond); \
            std::abort();                                                                     \
        }                                                                                     \
    } while (false)

namespace fuzz {

// The view borrows the fuzzer's bytes without a terminating zero, so it must not outlive the
// input.
inline std::string_view Text(const uint8_t* data, size_t size)
{
    return {reinterpret_cast<const char*>(data), size};
}

inline bool Finite(ink::Vec2 p)
{
    return std::isfinite(p.x) && std::isfinite(p.y);
}

// Colour indices are required for every vertex, so a mesh with vertices needs a palette too;
// texture coordinates may be left out entirely.
inline void CheckMesh(const ink::Mesh& m)
{
    FUZZ_CHECK(m.positions.size() == m.colorIndex.size());
    for (uint16_t k : m.colorIndex) FUZZ_CHECK(k < m.palette.size());
    FUZZ_CHECK(m.uvs.empty() || m.uvs.size() == m.positions.size());
    FUZZ_CHECK(m.indices.size() % 3 == 0);
    for (uint32_t i : m.indices) FUZZ_CHECK(i < m.positions.size());
    for (ink::Vec2 p : m.positions) FUZZ_CHECK(Finite(p));
}

}  // namespace fuzz
