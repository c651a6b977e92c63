#include "game/Scripts/Managers/FacebookManager.h"

#include "engine/platform/SocialSignIn.h"
#include "game/Scripts/EngineTypes.h"
#include "game/Scripts/Managers/DatabaseManager.h"
#include "game/Scripts/Managers/GameManager.h"
#include "game/Scripts/Managers/ScreenManager.h"
#include "game/Scripts/PrefKeys.h"
#include "game/Web/Social/WebText.h"

namespace game {
namespace {

// Null where the platform offers no social sign-in, so both callers test the result before using
// it.
ink::SocialSignIn* Social()
{
    return CurrentRuntime().services().socialSignIn;
}

}  // namespace

FacebookManager::FacebookManager() = default;
FacebookManager::FacebookManager(const FacebookManager& other) = default;
FacebookManager::~FacebookManager() = default;

void FacebookManager::Start()
{
    CallFBInit();
}

void FacebookManager::RestoreIdentity()
{
    auto& prefs = Prefs();
    // Only "Facebook" and "Guest" are recognised; any other stored value, including a missing one,
    // falls to the last branch as no identity.
    const std::string mode = prefs.GetString(PrefKeys::LoginMode);
    if (mode == "Facebook") {
        ScreenManager& sm = *GM->SM;
        if (sm.LoginScreen) sm.LoginScreen->SetActive(false);
        FBID = prefs.GetString(PrefKeys::MyFBID);
        // The stored name passes through the same limit as a fresh one in StoreIdentity, so both
        // routes give the label the same form.
        NAME = LabelText(prefs.GetString(PrefKeys::MyName), kNameChars);
        if (FacebookLogin_Settings) FacebookLogin_Settings->SetActive(false);
        PostLogin();
    } else if (mode == "Guest") {
        GM->SM->OnGuestLogin();
    } else if (ScreenManager::CurrentScreen == ScreenManager::ScreenID::TitleScreen && GM->SM->LoginScreen) {
        // No identity yet: the title asks for one. A start that opened another screen (a
        // reload into a list) leaves the overlay to the title.
        GM->SM->LoginScreen->SetActive(true);
    }
    GM->SM->ShowProfileStats();  // the title's profile line shows whoever is known now
}

void FacebookManager::PostLogin()
{
    // RestoreIdentity has already hidden this, but StoreIdentity comes here directly after a
    // sign-in made while the control is showing.
    if (FacebookLogin_Settings) FacebookLogin_Settings->SetActive(false);
    StartRoutine("DownloadPicture", DownloadPicture());
    // The title's leaderboard is asked for with this identity, as the guest flow does (an id of
    // another form is not sent).
    if (IsNumericUserId(FBID) && GM && GM->DBManager && GM->SM) {
        GM->DBManager->GetGlobalLeaderboard(FBID);
        GM->SM->TriggerLoadNotification();
    }
}

ink::Routine FacebookManager::DownloadPicture()
{
    // A stored id of another form never goes into an address: the default picture stays.
    const std::string url = DatabaseManager::PictureUrl(GraphApiBase, FBID);
    if (url.empty()) {
        ink::Log::Info("Failed loading image");
        co_return;
    }
    std::shared_ptr<ink::WebRequest> request = DatabaseManager::RequestPicture(url);
    if (!request) co_return;
    co_await DatabaseManager::Answered(request);
    const ink::WebResponse& reply = request->response();
    if (reply.isError || !reply.image) {
        ink::Log::Info("Failed loading image");
        co_return;
    }
    if (DownloadImage) DownloadImage->sprite = DatabaseManager::SpriteFromImage(*reply.image);
}

ink::Routine FacebookManager::GetPictureUrl(std::string faceBookId,
                                            std::function<void(const std::string&)> done)
{
    std::string landed;
    const std::string url = DatabaseManager::PictureUrl(GraphApiBase, faceBookId);
    std::shared_ptr<ink::WebRequest> request = DatabaseManager::RequestPicture(url);
    co_await DatabaseManager::Answered(request);
    if (request && !request->response().isError) landed = request->response().finalUrl;
    if (done) done(landed);
}

// An absent key and a key with an empty value give the same result, so callers cannot tell them
// apart.
std::string FacebookManager::getDataValueForKey(const std::map<std::string, std::string>& dict,
                                                const std::string& key)
{
    auto it = dict.find(key);
    return it == dict.end() ? std::string() : it->second;
}

void FacebookManager::CallFBInit()
{
    ink::SocialSignIn* social = Social();
    if (!social) {
        // A platform without the service reports through the same path as a failed initialisation.
        InitCallback(false);
        return;
    }
    // The answer may come after this component is gone, so the callback holds a reference it can
    // test instead of a bare `this`.
    ink::Ref<FacebookManager> self = this;
    social->Init([self](bool ok) {
        if (self) self->InitCallback(ok);
    });
}

void FacebookManager::InitCallback(bool initialised)
{
    // A failure is only logged and no state records it; OnFBLogin does not look at the
    // initialisation result.
    if (!initialised) ink::Log::Info("Failed to initialize Facebook SDK");
}

void FacebookManager::OnFBLogin() {}

}  // namespace game
