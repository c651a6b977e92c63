/*
 * Stores the player's answer to the rate prompt in the preferences and hides the prompt. The
 * stored answer steers CountProgressStep, which counts toward the next prompt until a final answer
 * stops it.
 */
#include "game/RateHandler.h"

#include "engine/platform/Platform.h"
#include "game/Scripts/EngineTypes.h"
#include "game/Scripts/PrefKeys.h"

namespace game {

std::string RateHandler::StorePageUrl() const
{
    ink::Platform* platform = CurrentRuntime().services().platform;
    // The rfind call with position 0 is a case-sensitive prefix test. A missing platform also
    // gives an empty result.
    if (!platform || !ink::IsSecureAddress(StoreAddress) || StoreAddress.rfind("https://", 0) != 0) return {};
    return StoreAddress + kStorePagePath + platform->ApplicationId();
}

void RateHandler::Rate()
{
    const std::string url = StorePageUrl();
    ink::Platform* platform = CurrentRuntime().services().platform;
    const bool opened = !url.empty() && platform && platform->OpenUrl(url);
    if (opened)
        Prefs().SetString(PrefKeys::RemindRate, "Rated");
    else
        ink::Log::Info("the store page could not be opened; the rate prompt stays due");
    // The prompt closes even when the page did not open; RemindRate then keeps its earlier value.
    TurnOffGO();
}

void RateHandler::Later()
{
    auto& prefs = Prefs();
    ink::PreferenceStore::Batch batch(prefs);  // the answer and the count it starts again
    prefs.SetString(PrefKeys::RemindRate, "Later");
    prefs.SetInt(PrefKeys::RemindRateCount, 0);
    TurnOffGO();
}

void RateHandler::Never()
{
    Prefs().SetString(PrefKeys::RemindRate, "Never");
    TurnOffGO();
}

void RateHandler::TurnOffGO()
{
    if (RateMyApp) RateMyApp->SetActive(false);
}

bool RateHandler::IsFinalAnswer(const std::string& remindRate)
{
    return remindRate == "Never" || remindRate == "Rated" || remindRate == "Complete";
}

void RateHandler::CountProgressStep(ink::PreferenceStore& prefs)
{
    if (IsFinalAnswer(prefs.GetString(PrefKeys::RemindRate))) return;
    const int count = prefs.GetInt(PrefKeys::RemindRateCount);
    // Starting from 0, four calls store 1 to 4; the fifth finds 4 and writes "ShowRate". The count
    // stays at 4 until Later() resets it.
    if (count >= 4)
        prefs.SetString(PrefKeys::RemindRate, "ShowRate");
    else
        prefs.SetInt(PrefKeys::RemindRateCount, count + 1);
}

}  // namespace game
