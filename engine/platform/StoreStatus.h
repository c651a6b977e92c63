#pragma once
// How a persistent store came up. The game can show `message` to the player when it is not Ok.
#include <string>

namespace ink {

struct StoreStatus
{
    enum class Kind {
        Ok,                   // the file opened (or was created) and passed its check
        RecoveredFromDamage,  // the file was damaged: it was moved aside and an empty store started
        Unavailable,          // the file could not be used at all: the store lives in memory only
    };
    Kind kind = Kind::Ok;
    std::string message;            // empty when Ok
    std::string damagedFileKeptAt;  // where the damaged file was moved, when RecoveredFromDamage

    bool ok() const { return kind == Kind::Ok; }
};

}  // namespace ink
