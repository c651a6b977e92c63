#pragma once
// The local game services' achievements screen, drawn with the interface widgets on a canvas of
// its own above the game's (and under full-screen ads): who is signed in, how many achievements
// are unlocked, then one row per achievement, the unlocked ones first with the day they were
// unlocked. It survives scene reloads, as the platform's own screen would, takes the back key
// while up and closes with its button or the back key. One is up at a time: showing the panel
// again replaces it.
//
//   ink::DrawAchievementsPanels(runtime, localGameServices);   // once, where the services start
//   services.ShowAchievements();                                 // the game's button
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/GameServices.h"
#include "engine/ui/TextLabel.h"

namespace ink {

class Runtime;
class Scene;

// Above banners (900), under full-screen ads (1000): an ad can still come up over it.
inline constexpr int kGameServicesSortOrder = 950;

// One line of the list, in the order drawn.
struct AchievementRow
{
    std::string name;  // the game's name for it, or its id when the game lists none
    bool unlocked = false;
    std::string unlockedOn;  // "YYYY-MM-DD" (UTC) when unlocked
};

// Unlocked achievements first, in the order they were unlocked, then the locked ones in the
// game's order.
std::vector<AchievementRow> AchievementRows(const AchievementsPanel& panel);
// "3 of 19 unlocked", or "No achievements yet" when the game lists none and none is unlocked.
std::string AchievementsCountText(const AchievementsPanel& panel);

class AchievementsOverlay final : public Component
{
    INK_COMPONENT(AchievementsOverlay)
  public:
    Ref<SceneObject> closeButton;
    Ref<TextLabel> signedInLabel;
    Ref<TextLabel> countLabel;
    std::vector<Ref<TextLabel>> rowNames;  // the rows drawn, in order
    int rowsLeftOut = 0;                   // rows that did not fit (counted on the last line)

    void Awake() override;
    void Update() override;
    void OnDestroy() override;
    void Close();
    bool closed() const { return closed_; }

    // The overlay up in `scene`, or nullptr.
    static AchievementsOverlay* Showing(const Scene& scene);

  private:
    bool closed_ = false;
    bool holdsBackKey_ = false;
};

// Builds the overlay for `panel` in `scene`, in place of one already up.
AchievementsOverlay& BuildAchievementsOverlay(Scene& scene, const AchievementsPanel& panel);

// Every panel `services` shows from now on is drawn over the scene `runtime` has then. The
// services must not show a panel after the runtime is gone.
void DrawAchievementsPanels(Runtime& runtime, LocalGameServices& services);

}  // namespace ink
