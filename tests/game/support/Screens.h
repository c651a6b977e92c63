#pragma once
// Small helpers the screen tests share.
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "tests/game/support/TestContent.h"

namespace gametest {

// The test content, made once for the program.
inline const game::SceneContent& SharedContent()
{
    static const game::SceneContent c = MakeContent();
    return c;
}

// The object exists and is shown (active in the hierarchy).
inline bool Shown(const ink::Ref<ink::SceneObject>& o)
{
    return o && o->activeInHierarchy();
}

}  // namespace gametest
