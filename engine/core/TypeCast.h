#pragma once
// dynamic_cast from a component to one of its bases, remembered per concrete type: the same
// answer as dynamic_cast (a component's concrete type fixes where each base lies in it) for a
// table look-up instead of a walk through the type's bases. For lists drawn up often over many
// components (drawing orders, press targets).
#include <cstddef>
#include <cstdint>
#include <typeinfo>
#include <unordered_map>

#include "engine/core/Component.h"

namespace ink {

template <class To>
To* CastTo(Component* c)
{
    if (!c) return nullptr;
    // Per thread, so lists drawn up on different threads never share the table.
    thread_local std::unordered_map<const std::type_info*, std::ptrdiff_t> offsets;
    constexpr std::ptrdiff_t kNone = PTRDIFF_MIN;  // no offset is that far
    const std::type_info* type = &typeid(*c);
    auto it = offsets.find(type);
    if (it == offsets.end()) {
        To* to = dynamic_cast<To*>(c);
        const std::ptrdiff_t offset =
            to ? reinterpret_cast<const char*>(to) - reinterpret_cast<const char*>(c) : kNone;
        it = offsets.emplace(type, offset).first;
    }
    if (it->second == kNone) return nullptr;
    return reinterpret_cast<To*>(reinterpret_cast<char*>(c) + it->second);
}

}  // namespace ink
