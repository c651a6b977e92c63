#pragma once
// What a player would notice about the interface on the current screen, as a list of findings
// (empty when there is nothing). Only what is drawn counts: shown, not faded out, with something to
// draw, at least partly on the screen (what a slide has put wholly off it is not there).
//
//   leaves the screen       an element drawn partly off the screen (one that covers the whole
//                           screen, a backdrop, is fine)
//   buttons overlap         two controls a press can reach (buttons, sliders, press triggers,
//                           nothing drawn over their middles) whose press areas overlap, neither
//                           inside the other
//   over a panel's edge     a control that lies partly on an opaque panel that is not its own
//   text outside its box    a label whose text, as drawn, runs past its rectangle (with `text`)
//   button does not stand out  a control with a face of its own (an image under its caption) whose
//                           edge shows too little contrast against what is around it (with `frame`)
//
// Canvas units; names are paths of object names from the top ("TitleScreen/SettingsButton").
#include <string>
#include <vector>

namespace ink {

class Runtime;
class TextCache;
struct PixelData;

struct LayoutCheck
{
    // Measures text for the labels' check; none skips it.
    TextCache* text = nullptr;
    // The frame as drawn for the runtime's screen, for the contrast check; none skips it.
    const PixelData* frame = nullptr;
    // Luminance contrast (1 to 21) a control's edge must reach against what is around it.
    float minContrast = 2.0f;
};

std::vector<std::string> CheckLayout(Runtime& runtime, const LayoutCheck& check = {});

}  // namespace ink
