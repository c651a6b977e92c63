/*
 * Keeps the indices in one of two vectors, with wide_ telling which is in use. The first value
 * above 65535 moves everything to 32 bits; later pushes never narrow the list, but clear() returns
 * it to 16.
 */
#include "engine/core/IndexList.h"

#include <algorithm>

namespace ink {

IndexList::IndexList(std::vector<uint32_t> values)
{
    if (std::any_of(values.begin(), values.end(), [](uint32_t v) { return v > 0xffff; })) {
        long_ = std::move(values);
        wide_ = true;
    } else {
        // Narrowing loses nothing here, as the test above found no value over 0xffff.
        short_.assign(values.begin(), values.end());
    }
}

IndexList& IndexList::operator=(std::initializer_list<uint32_t> values)
{
    clear();
    reserve(values.size());
    for (uint32_t v : values) push_back(v);
    return *this;
}

void IndexList::Widen()
{
    // The stored values must be copied before short_ is emptied; push_back then adds the value
    // that did not fit.
    long_.assign(short_.begin(), short_.end());
    short_ = {};
    wide_ = true;
}

void IndexList::push_back(uint32_t value)
{
    if (!wide_ && value > 0xffff) Widen();
    if (wide_)
        long_.push_back(value);
    else
        short_.push_back(static_cast<uint16_t>(value));
}

void IndexList::insert(const_iterator, std::initializer_list<uint32_t> values)
{
    for (uint32_t v : values) push_back(v);
}

void IndexList::clear()
{
    short_.clear();
    long_.clear();
    wide_ = false;
}

std::vector<uint32_t> IndexList::ToVector() const
{
    return std::vector<uint32_t>(begin(), end());
}

bool IndexList::operator==(const IndexList& o) const
{
    if (size() != o.size()) return false;
    for (std::size_t i = 0; i < size(); ++i)
        if ((*this)[i] != o[i]) return false;
    return true;
}

}  // namespace ink
