#pragma once
// Content that cannot be used: a pack of another format version, a truncated or damaged pack, an
// entry that is missing or does not decode. The message is one line that says what is wrong and
// where, for the content-failure screen and the error log.
#include <stdexcept>

namespace ink {

class ContentError : public std::runtime_error
{
  public:
    using std::runtime_error::runtime_error;
};

}  // namespace ink
