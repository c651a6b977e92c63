#pragma once
// The ad manager of the run, with its configuration record and its consent controller. Made once:
// it survives scene reloads.
namespace ink {
class Scene;
}

namespace game {

class AdsManager;

AdsManager& BuildAdsManager(ink::Scene& scene);

}  // namespace game
