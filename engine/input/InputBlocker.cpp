#include "engine/input/InputBlocker.h"

#include <stdexcept>

#include "engine/core/SceneObject.h"
#include "engine/render/UIRect.h"

namespace ink {

void InputBlocker::Awake()
{
    // Adding the rectangle here would change the component list while the engine walks it.
    UIRect* rect = gameObject().GetComponent<UIRect>();
    if (!rect) throw std::logic_error("InputBlocker on '" + gameObject().name() + "' needs a UIRect");
    rect->raycastTarget = true;
}

}  // namespace ink
