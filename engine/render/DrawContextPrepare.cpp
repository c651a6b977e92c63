// DrawContext's drawings new on screen, made ahead of the frame that shows them. A new screen's
// first frame would otherwise rasterise every kept picture, stretch every sprite and render every
// line of text at once; made over a few frames, with the last frame kept on the target meanwhile,
// no frame pays it all.
#include <unordered_set>

#include "engine/core/Guard.h"
#include "engine/render/DrawContext.h"

namespace ink {

uint64_t DrawContext::PreparedKey(const Item& item)
{
    DrawHash h;
    h.Add(item.id);
    h.Add(item.signature);
    return h.value();
}

bool DrawContext::Prepare(Clock::time_point deadline)
{
    // What the frame shown last did not draw: a new screen, a dialogue, a design's new layout.
    auto rebuildsGroup = [this](const Item& item) { return item.group && GroupRebuilds(item); };
    bool sameDrawings = previous_.size() == items_.size();
    for (std::size_t i = 0; sameDrawings && i < items_.size(); ++i)
        sameDrawings = previous_[i].id == items_[i].id && !rebuildsGroup(items_[i]);
    if (sameDrawings) return true;
    std::unordered_set<const void*> shown;
    shown.reserve(previous_.size());
    for (const Record& r : previous_) shown.insert(r.id);

    preparing_ = true;
    culling_ = true;
    cullX0_ = 0, cullY0_ = 0, cullX1_ = viewW_, cullY1_ = viewH_;
    bool done = true;
    for (Item& item : items_) {
        if (shown.count(item.id) && !rebuildsGroup(item)) continue;
        const uint64_t key = PreparedKey(item);
        if (prepared_.count(key)) continue;
        // At least one a frame, however long the measuring took.
        if (stats_.prepared > 0 && Clock::now() >= deadline) {
            done = false;
            break;
        }
        if (item.group) {
            if (!PrepareGroup(item, deadline)) {
                done = false;
                break;
            }
        } else {
            Guarded("preparing a drawing", [&] { item.drawable->Draw(*this, item.state); });
            Flush();
        }
        prepared_.insert(key);
        ++stats_.prepared;
    }
    preparing_ = false;
    culling_ = false;
    batchTexture_ = nullptr;
    return done;
}

}  // namespace ink
