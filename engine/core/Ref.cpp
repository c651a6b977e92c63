#include "engine/core/Ref.h"

namespace ink {
namespace {
thread_local CloneContext* g_active = nullptr;
}

CloneContext* CloneContext::Active()
{
    return g_active;
}
CloneContext::CloneContext() : previous_(g_active)
{
    g_active = this;
}
CloneContext::~CloneContext()
{
    if (g_active == this) g_active = previous_;
}
void CloneContext::Resolve()
{
    g_active = previous_;  // fixing refs copies nothing, but stop recording first
    for (auto& [ref, fix] : refs_) fix(ref, targets_);
    refs_.clear();
}

}  // namespace ink
