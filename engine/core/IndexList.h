#pragma once
// A mesh's triangle indices: 16 bits each while every one fits (a shape's mesh has thousands of
// vertices, rarely more than 65 536), 32 bits once one does not. Half the memory of the content's
// triangles, read as 32-bit values.
#include <cstdint>
#include <initializer_list>
#include <iterator>
#include <vector>

namespace ink {

class IndexList
{
  public:
    IndexList() = default;
    IndexList(std::initializer_list<uint32_t> values) { *this = values; }
    explicit IndexList(std::vector<uint16_t> values) : short_(std::move(values)) {}
    explicit IndexList(std::vector<uint32_t> values);
    IndexList& operator=(std::initializer_list<uint32_t> values);

    std::size_t size() const { return wide_ ? long_.size() : short_.size(); }
    bool empty() const { return size() == 0; }
    uint32_t operator[](std::size_t i) const { return wide_ ? long_[i] : short_[i]; }
    void push_back(uint32_t value);
    void reserve(std::size_t n) { wide_ ? long_.reserve(n) : short_.reserve(n); }
    void clear();

    // 32 bits a value (some value did not fit 16).
    bool wide() const { return wide_; }
    const uint16_t* shortData() const { return short_.data(); }
    const uint32_t* wideData() const { return long_.data(); }
    // The stored values as bytes (what a hash of the mesh reads) and the memory they take.
    const void* bytes() const { return wide_ ? static_cast<const void*>(long_.data()) : short_.data(); }
    std::size_t byteSize() const { return wide_ ? long_.size() * 4 : short_.size() * 2; }
    std::size_t capacityBytes() const { return long_.capacity() * 4 + short_.capacity() * 2; }
    std::vector<uint32_t> ToVector() const;

    class const_iterator
    {
      public:
        using iterator_category = std::random_access_iterator_tag;
        using value_type = uint32_t;
        using difference_type = std::ptrdiff_t;
        using pointer = void;
        using reference = uint32_t;
        const_iterator(const IndexList* list, std::size_t at) : list_(list), at_(at) {}
        uint32_t operator*() const { return (*list_)[at_]; }
        const_iterator& operator++()
        {
            ++at_;
            return *this;
        }
        const_iterator operator++(int)
        {
            const_iterator old = *this;
            ++at_;
            return old;
        }
        difference_type operator-(const const_iterator& o) const
        {
            return difference_type(at_) - difference_type(o.at_);
        }
        bool operator==(const const_iterator& o) const { return at_ == o.at_; }

      private:
        const IndexList* list_;
        std::size_t at_;
    };
    const_iterator begin() const { return {this, 0}; }
    const_iterator end() const { return {this, size()}; }
    // Appends the values (where = end(): the one place the game inserts).
    void insert(const_iterator where, std::initializer_list<uint32_t> values);

    bool operator==(const IndexList& o) const;

  private:
    void Widen();
    std::vector<uint16_t> short_;
    std::vector<uint32_t> long_;
    bool wide_ = false;
};

}  // namespace ink
