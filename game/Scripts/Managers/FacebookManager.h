#pragma once
// The player's identity for the online services: a social network identity (user id and display
// name) or a guest identity (a random version 4 UUID made by the guest flow of the login screen).
// The stored identity is restored once the screen controller has opened its screen; a social
// identity's picture is then loaded.
#include <functional>
#include <map>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace ink {
class Image;
class Routine;
}  // namespace ink

namespace game {

class GameManager;

class FacebookManager final : public ink::Component
{
    INK_COMPONENT(FacebookManager)
  public:
    FacebookManager();
    FacebookManager(const FacebookManager& other);
    ~FacebookManager() override;

    // Display names are kept to this many characters.
    static constexpr std::size_t kNameChars = 24;

    ink::Ref<GameManager> GM;
    std::string FBID;
    std::string GUESTID;
    std::string NAME;
    ink::Ref<ink::Image> DownloadImage;
    ink::Ref<ink::SceneObject> FacebookLogin_Settings;

    // Scene data: the base of profile pictures (base + "/" + user id + "/picture").
    std::string GraphApiBase;

    void Start() override;

    // The stored identity: a social one hides the login screen and loads its picture; a guest
    // one runs the guest flow; none shows the login screen when the title is open. Called by the
    // screen controller once it has read its intent and opened its screen.
    void RestoreIdentity();
    void PostLogin();
    ink::Routine DownloadPicture();
    // Asks for the picture address of `faceBookId` and hands where the request finally landed to
    // `done` (empty on any failure or for an id of another form).
    ink::Routine GetPictureUrl(std::string faceBookId, std::function<void(const std::string&)> done);
    static std::string getDataValueForKey(const std::map<std::string, std::string>& dict,
                                          const std::string& key);

    void CallFBInit();
    // No sign-in is made: nothing here writes "LoginMode" "Facebook", "MyFBID" or "MyName". A
    // Facebook identity stored earlier is still restored.
    void OnFBLogin();
    void InitCallback(bool initialised);
};

// The empty component of the social login control.
class FBLogin final : public ink::Component
{
    INK_COMPONENT(FBLogin)
  public:
};

}  // namespace game
