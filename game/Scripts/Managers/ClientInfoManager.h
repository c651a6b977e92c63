#pragma once
// One tile of the client list, filled by LoadClients.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "game/Scripts/Managers/CategoryManager.h"
#include "game/Scripts/Managers/LevelManager.h"

namespace ink {
class Image;
class TextLabel;
class Button;
class VectorImage;
}  // namespace ink

namespace game {

class ScreenManager;

class ClientInfoManager final : public ink::Component
{
    INK_COMPONENT(ClientInfoManager)
  public:
    ClientInfoManager();
    ClientInfoManager(const ClientInfoManager& other);
    ~ClientInfoManager() override;

    ClientID MyClientID = ClientID::F1;
    CategoryID MyCategoryID = CategoryID::None;
    int MyTattooIndex = 0;
    int MyLevel = 0;
    ink::Ref<ink::Image> ClientPhoto;
    ink::Ref<ink::TextLabel> ClientName;
    ink::Ref<ScreenManager> refSM;
    int MyIndex = 0;
    std::vector<ink::Ref<ink::Image>> Stars;
    ink::Ref<ink::SceneObject> Lock;
    bool IsReferenceMode = false;
    // The tile's button (its interactable flag follows the lock).
    ink::Ref<ink::Button> TileButton;
    // Draws the client's portrait artwork over ClientPhoto.
    ink::Ref<ink::VectorImage> ClientPortrait;

    // Starts the client's level for one heart, refused with a toast when none is left.
    void OnLevelSelect(bool ShowTransistion);
};

}  // namespace game
