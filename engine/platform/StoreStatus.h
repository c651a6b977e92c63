#pragma once
// How a persistent store came up. The game can show `message` to the player when it is not Ok.
#include <cstddef>
#include <string>

namespace ink {

struct StoreStatus
{
    enum class Kind {
        Ok,                   // the file opened (or was created) and passed its check
        RecoveredFromDamage,  // the file was damaged: it was moved aside and a new store started with
                              // the values that could still be read from it
        Unavailable,          // the file could not be used at all: the store lives in memory only,
                              // starting from the values that could be read from the file
        NotSaving,            // the file stopped taking changes (a full disk): they are kept in memory
                              // and written with the next change that succeeds
    };
    Kind kind = Kind::Ok;
    std::string message;            // empty when Ok
    std::string damagedFileKeptAt;  // where the damaged file was moved, when RecoveredFromDamage
    std::size_t valuesKept = 0;     // values read back from a file that could not be used as it was

    bool ok() const { return kind == Kind::Ok; }
};

}  // namespace ink
