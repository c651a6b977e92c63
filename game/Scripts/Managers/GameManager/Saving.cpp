// Saved colourings: one hex list and one name list per client and design, plus the placement.
#include <cmath>

#include "game/Content/ReferenceTable.h"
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

void GameManager::OnSave()
{
    if (InkManager) InkManager->TurnOffHighlight();
    if (AM) AM->LogEvent(GameEvents::Save);
    if (ScreenManager::IsFreestyle) SelectedClient = kFreestyleClient;
    if (CurrentColoringMode == ColorMode::InkMachine && SM && SM->InkMachine)
        SM->InkMachine->SetActive(false);
    if (SoundM) SoundM->PlayButtonClick();
    if (SM) SM->TriggerSaveNotification();

    const std::string S = ReturnResetTattooString();
    std::string hexList, nameList;
    for (int i = 0; i < static_cast<int>(CurrentTattooPartColorHandler.size()); ++i) {
        const ColorPartHandler& handler = *CurrentTattooPartColorHandler[i];
        nameList += (handler.MyColorSyntax.empty() ? std::string("none") : handler.MyColorSyntax) + " ";
        hexList += game::ColorToHex(ToColor32(PartColor(i))) + " ";
    }
    CurrentLevelString = ConvertClientID().value_or("");
    auto& prefs = Prefs();
    prefs.SetString(S, hexList);
    prefs.SetString(S + PrefKeys::SaveNamesSuffix, nameList);
    if (ScreenManager::IsFreestyle) return;

    ink::Transform& design = *CurrentTattoo;
    float rotation = std::fmod(design.localRotation(), 360.0f);
    if (rotation < 0) rotation += 360.0f;
    if (rotation >= 360.0f) rotation = 0;
    prefs.SetFloat(S + PrefKeys::SavePosXSuffix, design.localPosition().x);
    prefs.SetFloat(S + PrefKeys::SavePosYSuffix, design.localPosition().y);
    prefs.SetFloat(S + PrefKeys::SaveRotationSuffix, rotation);
    prefs.SetFloat(S + PrefKeys::SaveScaleSuffix, design.localScale().x);
}

void GameManager::OnLoadTattoo()
{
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
        x = prefs.GetFloat(S + PrefKeys::SavePosXSuffix);
        y = prefs.GetFloat(S + PrefKeys::SavePosYSuffix);
        rotation = prefs.GetFloat(S + PrefKeys::SaveRotationSuffix);
        scale = prefs.GetFloat(S + PrefKeys::SaveScaleSuffix);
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
    const auto hex = SplitAtSpaces(ColorPart);
    const std::vector<std::string> names =
        MajorPart.empty() ? std::vector<std::string>{} : SplitAtSpaces(MajorPart);
    ink::Transform& design = *CurrentTattoo;
    const int N = design.childCount();
    design.SetLocalPosition(tattooPosition);
    design.SetLocalRotation(rotation);
    if (scale != 0) design.SetLocalScale({scale, scale, 1});
    if (static_cast<int>(hex.size()) != N + 1) return;

    for (int i = 0; i < N; ++i) {
        if (hex[i] == "000000") {
            SetPartColor(i, transColor);
            CurrentTattooParts.at(i)->SetActive(false);
        } else {
            SetPartColor(i, ToColor(HexToColor(hex[i])));
        }
        if (!ScreenManager::IsTutorial && i < static_cast<int>(names.size())) {
            ColorPartHandler& handler = *CurrentTattooPartColorHandler.at(i);
            handler.AppliedMajorShade = FindColorMajorShade(std::string(FamilyOfColorName(names[i])));
            handler.MyColorSyntax = names[i];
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
    auto& prefs = Prefs();
    for (const char* suffix :
         {"", PrefKeys::SaveNamesSuffix, PrefKeys::SavePosXSuffix, PrefKeys::SavePosYSuffix,
          PrefKeys::SaveRotationSuffix, PrefKeys::SaveScaleSuffix})
        prefs.DeleteKey(SaveString + suffix);
}

}  // namespace game
