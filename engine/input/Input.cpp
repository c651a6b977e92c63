#include "engine/input/Input.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>
#include <unordered_set>

#include "engine/core/Log.h"

namespace ink {

namespace {
// A script or a faulty driver can send garbage; a touch at NaN would poison every query after it.
bool Usable(Vec2 p, const char* what)
{
    if (std::isfinite(p.x) && std::isfinite(p.y)) return true;
    Log::Error(std::string("input: ") + what + " at a position that is not a number, dropped");
    return false;
}
}  // namespace

void Input::PushTouchDown(int fingerId, Vec2 p)
{
    if (Usable(p, "touch down")) queue_.push_back({Kind::Down, fingerId, p});
}
void Input::PushTouchMove(int fingerId, Vec2 p)
{
    if (Usable(p, "touch move")) queue_.push_back({Kind::Move, fingerId, p});
}
void Input::PushTouchUp(int fingerId, Vec2 p)
{
    // The finger still lifts: a release at a bad position cancels the touch instead.
    if (Usable(p, "touch up"))
        queue_.push_back({Kind::Up, fingerId, p});
    else
        queue_.push_back({Kind::Cancel, fingerId, {}});
}
void Input::PushTouchCancel(int fingerId)
{
    queue_.push_back({Kind::Cancel, fingerId, {}});
}
void Input::PushBackKey()
{
    queue_.push_back({Kind::Back, 0, {}});
}
void Input::PushKeyDown(int key, unsigned modifiers)
{
    queue_.push_back({Kind::Key, key, {}, modifiers});
}

bool Input::GetKeyDown(int key, unsigned modifiers) const
{
    for (const KeyPress& k : keysDown_)
        if (k.key == key && k.modifiers == modifiers) return true;
    return false;
}

const Touch& Input::GetTouch(int index) const
{
    if (index < 0 || index >= touchCount())
        throw std::out_of_range("touch index " + std::to_string(index) + " outside 0.." +
                                std::to_string(touchCount() - 1));
    return touches_[index];
}

Touch* Input::FindTouch(int fingerId)
{
    for (auto& t : touches_)
        if (t.fingerId == fingerId) return &t;
    return nullptr;
}

void Input::BeginFrame()
{
    bool wasHeld = primaryHeld_;

    // Touches that ended last frame leave; the others start the frame stationary where they were.
    touches_.erase(std::remove_if(touches_.begin(), touches_.end(),
                                  [](const Touch& t) {
                                      return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
                                  }),
                   touches_.end());
    for (auto& t : touches_) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = {};
    }
    auto previousOf = [&](const Touch& t) { return t.position - t.deltaPosition; };

    // A finger whose touch began or ended this frame takes no more events this frame: the rest wait,
    // so every phase is seen by the game at least once.
    std::unordered_set<int> closed;
    bool backTaken = false;
    keysDown_.clear();
    std::deque<Event> waiting;
    while (!queue_.empty()) {
        Event e = queue_.front();
        queue_.pop_front();
        if (e.kind == Kind::Back) {
            if (backTaken) {
                waiting.push_back(e);
            } else {
                backTaken = true;
            }
            continue;
        }
        if (e.kind == Kind::Key) {
            keysDown_.push_back({e.fingerId, e.modifiers});
            continue;
        }
        if (closed.count(e.fingerId)) {
            waiting.push_back(e);
            continue;
        }
        Touch* t = FindTouch(e.fingerId);
        switch (e.kind) {
            case Kind::Down:
                if (!t) {
                    touches_.push_back({e.fingerId, e.position, {}, TouchPhase::Began, e.position});
                } else if (t->phase == TouchPhase::Began) {
                    t->position = t->startPosition = e.position;  // a repeated press: keep the latest
                } else {
                    // The window lost the release: treat the press as a move of the held finger.
                    Vec2 prev = previousOf(*t);
                    t->position = e.position;
                    t->deltaPosition = e.position - prev;
                }
                break;
            case Kind::Move:
                if (!t) break;  // a move of a finger we never saw come down
                if (t->phase == TouchPhase::Began) {
                    t->position = e.position;  // moves before the first frame fold into the press
                } else {
                    Vec2 prev = previousOf(*t);
                    t->position = e.position;
                    t->deltaPosition = e.position - prev;
                }
                break;
            case Kind::Up:
            case Kind::Cancel:
                if (!t) break;
                if (t->phase == TouchPhase::Began) {
                    // Pressed and released within one frame: report the press now, the release next.
                    waiting.push_back(e);
                    closed.insert(e.fingerId);
                    break;
                }
                if (e.kind == Kind::Up) {
                    Vec2 prev = previousOf(*t);
                    t->position = e.position;
                    t->deltaPosition = e.position - prev;
                    t->phase = TouchPhase::Ended;
                } else {
                    t->phase = TouchPhase::Canceled;
                }
                closed.insert(e.fingerId);
                break;
            case Kind::Back:
            case Kind::Key:
                break;
        }
    }
    queue_ = std::move(waiting);
    backKeyDown_ = backTaken && backKeyHolds_ == 0;
    heldBackKeyDown_ = backTaken && backKeyHolds_ > 0;

    for (auto& t : touches_)
        if (t.phase == TouchPhase::Stationary && (t.deltaPosition.x != 0 || t.deltaPosition.y != 0))
            t.phase = TouchPhase::Moved;

    bool anyHeld = false;
    for (auto& t : touches_)
        if (t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled) anyHeld = true;
    primaryHeld_ = anyHeld;
    primaryDown_ = !wasHeld && anyHeld;
    primaryUp_ = wasHeld && !anyHeld;
    if (!touches_.empty()) mousePosition_ = touches_.front().position;
}

}  // namespace ink
