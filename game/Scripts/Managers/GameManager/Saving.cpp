// Saved colourings: one hex list and one name list per client and design, plus the placement.
#include <cmath>

#include "game/Content/ReferenceTable.h"
#include "game/Scripts/ColorLists.h"
#include "game/Scripts/EngineTypes.h"
#include "game/Scripts/Handlers/ColorPartHandler.h"
#include "game/Scripts/Managers/AnalyticsManager.h"
#include "game/Scripts/Managers/GameManager.h"
#include "game/Scripts/Managers/Identifiers.h"
#include "game/Scripts/Managers/InkMachineManager.h"
#include "game/Scripts/Managers/ScreenManager.h"
#include "game/Scripts/Managers/SoundManager.h"
#include "game/Scripts/PrefKeys.h"

namespace game {

std::string GameManager::ReturnResetTattooString() const
{
    return SaveKey(ConvertClientID(), TattooKey(ConvertCategoryIDToString(), SelectedTattooIndex));
}

namespace {

// Degrees brought into 0 <= value < 360 (-30 is stored as 330).
float SavedRotation(float degrees)
{
    if (!std::isfinite(degrees)) return 0;
    float r = std::fmod(degrees, 360.0f);
    if (r < 0) r += 360.0f;
    return r >= 360.0f ? 0.0f : r;  // a tiny negative angle rounds up to 360
}

// A stored number that is not finite would carry NaN into every transform and query after it.
float Placement(ink::PreferenceStore& prefs, const std::string& key)
{
    const float v = prefs.GetFloat(key);
    if (std::isfinite(v)) return v;
    ink::Log::Error("saved placement " + key + " is not a number: 0 used");
    return 0;
}

}  // namespace

void GameManager::OnSave()
{
    if (!CurrentTattoo) {
        ink::Log::Error("save: no design on the body part, nothing saved");
        return;
    }
    if (AM) AM->LogEvent(GameEvents::Save);
    if (CurrentColoringMode == ColorMode::InkMachine && SM && SM->InkMachine)
        SM->InkMachine->SetActive(false);
    if (SoundM) SoundM->PlayButtonClick();
    SaveColouring();
    // Told once everything is committed, so what the notice announces survives the game being
    // killed.
    if (SM) SM->TriggerSaveNotification();
    // A freestyle design saved from its colouring goes into the gallery as it looks now.
    if (SM && ScreenManager::IsFreestyle &&
        ScreenManager::CurrentScreen == ScreenManager::ScreenID::FreestyleColorScreen)
        SM->KeepWorkInGallery();
}

void GameManager::SaveColouring()
{
    if (!CurrentTattoo) return;
    if (InkManager) InkManager->TurnOffHighlight();  // no highlight colour may be saved
    if (ScreenManager::IsFreestyle) SelectedClient = kFreestyleClient;
    const std::string S = ReturnResetTattooString();
    std::string hexList, nameList;
    for (int i = 0; i < static_cast<int>(CurrentTattooPartColorHandler.size()); ++i) {
        const ColorPartHandler& handler = *CurrentTattooPartColorHandler[i];
        nameList += (handler.MyColorSyntax.empty() ? std::string("none") : handler.MyColorSyntax) + " ";
        hexList += game::ColorToHex(ToColor32(PartColor(i))) + " ";
    }
    CurrentLevelString = ConvertClientID().value_or("");
    auto& prefs = Prefs();
    {
        // The colours, their names and the placement are one saved colouring: a game killed while
        // it is written keeps the old one or the new one whole, never half of each.
        ink::PreferenceStore::Batch batch(prefs);
        prefs.SetString(S, hexList);
        prefs.SetString(S + PrefKeys::SaveNamesSuffix, nameList);
        if (!ScreenManager::IsFreestyle) {
            ink::Transform& design = *CurrentTattoo;
            prefs.SetFloat(S + PrefKeys::SavePosXSuffix, design.localPosition().x);
            prefs.SetFloat(S + PrefKeys::SavePosYSuffix, design.localPosition().y);
            prefs.SetFloat(S + PrefKeys::SaveRotationSuffix, SavedRotation(design.localRotation()));
            prefs.SetFloat(S + PrefKeys::SaveScaleSuffix, design.localScale().x);
        }
    }
}

void GameManager::OnLoadTattoo()
{
    History.Clear();  // a design put on the body part starts a history of its own
    if (ScreenManager::IsFreestyle) {
        SelectedClient = kFreestyleClient;
        if (ReferenceButton) ReferenceButton->SetActive(false);
    }
    const bool tutorialRose =
        ScreenManager::IsTutorial && SelectedCategory == static_cast<int>(CategoryID::Flowers);
    const std::string S = tutorialRose ? PrefKeys::TutorialRose : ReturnResetTattooString();
    auto& prefs = Prefs();
    const std::string colours = prefs.GetString(S);
    std::string names;
    float x = 0, y = 0, rotation = 0, scale = 0;
    if (!ScreenManager::IsTutorial) {
        names = prefs.GetString(S + PrefKeys::SaveNamesSuffix);
        x = Placement(prefs, S + PrefKeys::SavePosXSuffix);
        y = Placement(prefs, S + PrefKeys::SavePosYSuffix);
        rotation = Placement(prefs, S + PrefKeys::SaveRotationSuffix);
        scale = Placement(prefs, S + PrefKeys::SaveScaleSuffix);
    }
    if (!colours.empty()) {
        OnLoad(colours, names, {x, y, 1}, rotation, scale);
    } else {
        NoLoadFound();
        CurrentTattoo->SetLocalPosition({0, 0, 0});
    }
}

void GameManager::OnLoad(const std::string& ColorPart, const std::string& MajorPart, ink::Vec3 tattooPosition,
                         float rotation, float scale)
{
    ink::Transform& design = *CurrentTattoo;
    const int N = design.childCount();
    const auto parts = ReadSavedColouring(ColorPart, MajorPart, N);
    design.SetLocalPosition(tattooPosition);
    design.SetLocalRotation(rotation);
    if (scale != 0) design.SetLocalScale({scale, scale, 1});
    if (!parts) return;

    for (int i = 0; i < N; ++i) {
        const SavedPartColour& part = parts->at(i);
        if (!part.colour) {
            SetPartColor(i, transColor);
            CurrentTattooParts.at(i)->SetActive(false);
        } else {
            SetPartColor(i, ToColor(*part.colour));
        }
        if (!ScreenManager::IsTutorial) {
            // A name list that is short (or missing) names nothing for the rest, as "none" does.
            const std::string name = part.name.value_or(std::string());
            ColorPartHandler& handler = *CurrentTattooPartColorHandler.at(i);
            handler.AppliedMajorShade = FindColorMajorShade(std::string(FamilyOfColorName(name)));
            handler.MyColorSyntax = name;
        }
    }
}

void GameManager::NoLoadFound()
{
    for (int i = 0; i < static_cast<int>(CurrentTattooPartsRenderer.size()); ++i) {
        SetPartColor(i, transColor);
        if (!IsFreeStyling) CurrentTattooParts[i]->SetActive(false);
    }
}

void GameManager::ResetTattoo(const std::string& SaveString)
{
    History.Clear();
    auto& prefs = Prefs();
    ink::PreferenceStore::Batch batch(prefs);  // the whole saved colouring goes, or none of it
    for (const char* suffix :
         {"", PrefKeys::SaveNamesSuffix, PrefKeys::SavePosXSuffix, PrefKeys::SavePosYSuffix,
          PrefKeys::SaveRotationSuffix, PrefKeys::SaveScaleSuffix})
        prefs.DeleteKey(SaveString + suffix);
}

}  // namespace game
