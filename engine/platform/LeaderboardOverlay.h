#pragma once
// The local game services' leaderboard screen, drawn like their achievements screen (on a canvas
// of its own above the game's, under full-screen ads): the leaderboard's name, who is signed in,
// and the player's best score on it with the day it was reported. It survives scene reloads, takes
// the back key while up and closes with its button or the back key; showing a panel again
// replaces it.
//
//   ink::DrawLeaderboardPanels(runtime, localGameServices);   // once, where the services start
//   services.ShowLeaderboard(id);                               // the game's button
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/GameServices.h"
#include "engine/ui/TextLabel.h"

namespace ink {

class Runtime;
class Scene;

// "23" and "Reported on 2026-01-01", or the line a player with no score (or not signed in) reads.
std::string LeaderboardScoreText(const LeaderboardPanel& panel);
std::string LeaderboardNoteText(const LeaderboardPanel& panel);

class LeaderboardOverlay final : public Component
{
    INK_COMPONENT(LeaderboardOverlay)
  public:
    Ref<SceneObject> closeButton;
    Ref<TextLabel> nameLabel;
    Ref<TextLabel> signedInLabel;
    Ref<TextLabel> scoreLabel;
    Ref<TextLabel> noteLabel;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;
    void Close();
    bool closed() const { return closed_; }

    // The overlay up in `scene`, or nullptr.
    static LeaderboardOverlay* Showing(const Scene& scene);

  private:
    bool closed_ = false;
    bool holdsBackKey_ = false;
};

// Builds the overlay for `panel` in `scene`, in place of one already up.
LeaderboardOverlay& BuildLeaderboardOverlay(Scene& scene, const LeaderboardPanel& panel);

// Every leaderboard panel `services` shows from now on is drawn over the scene `runtime` has then.
void DrawLeaderboardPanels(Runtime& runtime, LocalGameServices& services);

}  // namespace ink
