#pragma once
// One builder per screen or dialogue, named after the screen it makes; each lays its objects out
// on the 1080 x 1920 canvas with the kit (Kit.h) and wires the screen controller's references.
// GameScene.cpp calls them in drawing order: a later one draws on top.
//
// A new screen: add BuildXxx here and in its own file (named after the screen), call it from
// GameScene.cpp at its place in the drawing order, and add it to tools/screens.sh.
#include "game/Scene/Builders.h"

namespace game {

// Screens.
void BuildTitleScreen(ink::Scene& scene, const SceneContent& content, SceneRefs& refs);      // Title.cpp
void BuildClienteleScreen(ink::Scene& scene, const SceneContent& content, SceneRefs& refs);  // ClientList.cpp
void BuildTattooSelectionScreen(ink::Scene& scene, const SceneContent& content,
                                SceneRefs& refs);  // DesignSelection.cpp
// The gameplay layer (the controller's GameplayScreen, shown from the client list on in both modes):
// the colouring controls, then the client's card and speech panel on top.
void BuildGameplayScreen(ink::Scene& scene, const SceneContent& content, SceneRefs& refs);  // Colouring.cpp
void BuildClientDialogue(ink::Scene& scene, const SceneContent& content,
                         SceneRefs& refs);  // ClientDialogue.cpp
// The freestyle mode: the category pages, the design list and colouring sheet in the world, and
// the colouring controls of the mode (sliders, pause, camera).
void BuildFreestyleCategoryScreen(ink::Scene& scene, const SceneContent& content,
                                  SceneRefs& refs);  // FreestyleCategories.cpp
void BuildFreestyleDesigns(ink::Scene& scene, const SceneContent& content,
                           SceneRefs& refs);  // FreestyleDesigns.cpp
void BuildFreestyleColouring(ink::Scene& scene, const SceneContent& content,
                             SceneRefs& refs);  // FreestyleColouring.cpp
// The title shown in place of the controls in the screenshot mode.
void BuildScreenShotTitle(ink::Scene& scene, const SceneContent& content, SceneRefs& refs);  // Screenshot.cpp
void BuildGalleryScreen(ink::Scene& scene, const SceneContent& content, SceneRefs& refs);    // Gallery.cpp
// The top bar of the list screens.
void BuildGenericUIScreen(ink::Scene& scene, const SceneContent& content, SceneRefs& refs);  // GenericUI.cpp
// The preview with its finishing hand tool, the end dialogue, the unlock screen.
void BuildPreviewScreen(ink::Scene& scene, const SceneContent& content, SceneRefs& refs);  // Preview.cpp
void BuildEndGameScreen(ink::Scene& scene, const SceneContent& content, SceneRefs& refs);  // EndGame.cpp
void BuildUnlocksScreen(ink::Scene& scene, const SceneContent& content, SceneRefs& refs);  // Unlocks.cpp
// The hearts in the top bar and the dialog offering a video for one (after the top bar).
void BuildHearts(ink::Scene& scene, const SceneContent& content, SceneRefs& refs);  // Hearts.cpp
// The save button (with the palette) and the save notification (above the dialogues).
void BuildSaving(ink::Scene& scene, const SceneContent& content, SceneRefs& refs);  // Saving.cpp

// The tutorial's overlay, layer, lesson dialogues and markers, above every play screen; built after
// the screens whose controls its lessons follow.
void BuildTutorialScreen(ink::Scene& scene, const SceneContent& content, SceneRefs& refs);  // Tutorial.cpp

// Dialogues (Dialogues.cpp).
void BuildPauseScreen(ink::Scene& scene, const SceneContent& content, SceneRefs& refs);
void BuildSettingsScreen(ink::Scene& scene, const SceneContent& content, SceneRefs& refs);
void BuildExitScreen(ink::Scene& scene, const SceneContent& content, SceneRefs& refs);
void BuildOfflineMsg(ink::Scene& scene, const SceneContent& content, SceneRefs& refs);
// The placement and colouring screens' two dialogues and the replay confirmation.
void BuildNotValidPosition(ink::Scene& scene, const SceneContent& content,
                           SceneRefs& refs);  // DesignSelection.cpp
void BuildCompleteColorDialogue(ink::Scene& scene, const SceneContent& content,
                                SceneRefs& refs);                                        // Colouring.cpp
void BuildResetScreen(ink::Scene& scene, const SceneContent& content, SceneRefs& refs);  // EndGame.cpp
// The freestyle pause dialogue and its start-over confirmation (FreestyleDialogues.cpp).
void BuildPauseFSScreen(ink::Scene& scene, const SceneContent& content, SceneRefs& refs);
void BuildResetFSScreen(ink::Scene& scene, const SceneContent& content, SceneRefs& refs);

// The login overlay, the leaderboard rows, the save notification, the profile line and the
// game-services buttons (Login.cpp); after the title and the list bar, before the dialogues.
void BuildLogin(ink::Scene& scene, const SceneContent& content, SceneRefs& refs);
// The rate prompt (RatePrompt.cpp).
void BuildRatePrompt(ink::Scene& scene, const SceneContent& content, SceneRefs& refs);

// Notices above everything: toast, loading notice, version, the screen transitions (Notices.cpp).
void BuildNotices(ink::Scene& scene, const SceneContent& content, SceneRefs& refs);

}  // namespace game
