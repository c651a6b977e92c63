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
// The play layer: the colouring controls and the client's card and speech panel.
void BuildColoringScreen(ink::Scene& scene, const SceneContent& content, SceneRefs& refs);  // Colouring.cpp
void BuildClientDialogue(ink::Scene& scene, const SceneContent& content,
                         SceneRefs& refs);  // ClientDialogue.cpp
// The top bar of the list screens.
void BuildGenericUIScreen(ink::Scene& scene, const SceneContent& content, SceneRefs& refs);  // GenericUI.cpp

// Dialogues (Dialogues.cpp).
void BuildPauseScreen(ink::Scene& scene, const SceneContent& content, SceneRefs& refs);
void BuildSettingsScreen(ink::Scene& scene, const SceneContent& content, SceneRefs& refs);
void BuildExitScreen(ink::Scene& scene, const SceneContent& content, SceneRefs& refs);
void BuildOfflineMsg(ink::Scene& scene, const SceneContent& content, SceneRefs& refs);

// Notices above everything: toast, loading notice, version, the screen transitions (Notices.cpp).
void BuildNotices(ink::Scene& scene, const SceneContent& content, SceneRefs& refs);

}  // namespace game
