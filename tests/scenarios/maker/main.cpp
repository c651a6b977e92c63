// scenario_maker: writes the scenario scripts of whole clientele jobs (tests/scenarios/job_*.input)
// and the screen-review scripts of tools/screens.sh. Their taps on a design's parts depend on
// where the content puts each part, so they are written by playing them (see ScenarioMaker.h).
//
//   scenario_maker write DIR     writes the job scripts into DIR (tests/scenarios)
//   scenario_maker check DIR     exits 1 when a job script in DIR differs from what write makes
//   scenario_maker screens DIR   writes the screen-review scripts into DIR ("@" stands for the
//                                folder the pictures go to)
#include <cmath>
#include <cstdio>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "engine/content/PackFonts.h"
#include "engine/core/Log.h"
#include "engine/platform/PreferenceStore.h"
#include "game/Scene/SceneContent.h"
#include "game/Scripts/ColorForms.h"
#include "game/Scripts/EngineTypes.h"
#include "game/Scripts/Managers/GameManager.h"
#include "game/Scripts/Managers/Identifiers.h"
#include "game/Scripts/Managers/ScreenManager.h"
#include "game/Scripts/Managers/SpriteDragManager.h"
#include "game/Scripts/Mappers/BodyPartMapper.h"
#include "tests/scenarios/maker/ScenarioMaker.h"
#include "tests/support/ShippedContent.h"

using namespace scenario;
using game::MajorShades;

namespace {

// A returning guest past the tutorial: no login overlay, no first rate prompt.
const std::vector<std::string> kStart = {"pref Tutorial string IsComplete", "pref ClientIndicator int 2",
                                         "pref LoginMode string Guest",
                                         "pref MyGuestID string 0f8fad5b-d9cb-469f-a165-70867728950e"};
// At one frame every 1/60 s this is six frames. Colour also subtracts it in its ink machine
// branch, because the common end of its loop adds it again.
constexpr double kTapGap = 0.1;                 // between taps on parts
constexpr double kShadeWait = 0.3;              // a touch's colour lands 0.2 s after it: then the next shade
// The key contains spaces, so a `pref` line has to put it in quotes. ExpectSaved appends its
// suffixes (MJ, POSX, POSY, ROTZ, SL) to this same text.
const char* const kFirstDesign = "CID1 C5 T3";  // the first client's save key

// What a colouring stores: one hex colour and one name per part, each followed by a space.
struct Lists
{
    // Colour appends to both strings and never clears them, so each job starts with a fresh Lists.
    // The space after the last entry belongs to the text that ExpectSaved compares with the stored
    // preference.
    std::string hex, names;
};

// The title, the client list, the first client's tile and their design request.
double OpenFirstClient(Maker& m, double t)
{
    // The times here are offsets from `t`. The wait from the tap at 0.3 to the check at 1.5 covers
    // the black screen between the title and the list.
    m.Expect(t, "screen", "TitleScreen");
    m.TapObject(t + 0.3, "ClienteleButton", "CLIENTELE: the black screen, then the list");
    m.Expect(t + 1.5, "screen", "ClienteleScreen");
    m.TapObject(t + 1.7, "ClientTile0", "the first client");
    m.Expect(t + 2.0, "screen", "TattooSelectionScreen");
    m.Expect(t + 2.0, "client", "Lily Hart");
    m.TapObject(t + 2.3, "OkButton", "OK: the design request has been read");
    // Half a second after the OK tap, so the caller's next action does not meet a request that is
    // still closing.
    return t + 2.8;
}

// Accepts the placement and reads the colour request.
double AcceptPlacement(Maker& m, double t)
{
    // Valid only while the design may lie where it is: on a placement that is not valid, DONE
    // leads to the not-valid dialogue instead, and the check for the colouring screen below stops
    // the maker.
    m.TapObject(t, "DoneButton", "DONE: the placement");
    m.Expect(t + 0.3, "screen", "ColoringScreen");
    m.TapObject(t + 0.5, "OkButton", "OK: the colour request has been read");
    return t + 1.0;
}

// Colours the design: each entry a family and the parts it goes on. Parts no touch can hold are
// left out (and stay uncoloured in the lists).
enum class Tool {
    Touch,
    InkMachine,  // its tip dragged over each part, then its fire control
};

// Taps a family on the palette, then goes through its parts one at a time, moving `t` on as it
// writes. What it expects the game to store is built alongside in `lists` from the plan and the
// palette, not read back from the save, so ExpectSaved can compare the two. Returns a time at
// which the last colour has landed, which lets Finish count the coloured parts at once.
double Colour(Maker& m, double t, const std::vector<std::pair<MajorShades, std::vector<int>>>& plan,
              Lists& lists, Tool tool = Tool::Touch)
{
    // Read from the running game, so the design must already be open when this is called. It sizes
    // both vectors, and the part numbers in `plan` have to stay below it.
    const int parts = m.gm().CurrentTattooTotalParts;
    // These defaults are what the save holds for a part that was never coloured. A part that is
    // skipped below keeps them, and the stored lists still have one entry for it.
    std::vector<std::string> hex(parts, "000000"), names(parts, "none");
    const auto& palette = m.gm().Colors;
    for (const auto& [family, which] : plan) {
        const int f = static_cast<int>(family);
        m.TapObject(t, "Family" + std::to_string(f),
                    std::string(game::MajorShadeName(family)) + " on the palette");
        t += 0.2;
        // The script taps the family and no single shade, so the expected name and colour must be
        // those of the shade that tap selects: index 4 of the family. The "-4" here and the at(4)
        // on the next line have to change together.
        const std::string name = std::string(game::MajorShadeName(family)) + "-4";
        const std::string colour = game::ColorToHex(game::ToColor32(palette.at(f).MinorShades.at(4)));
        for (int i : which) {
            try {
                // TapPart finds a point where a touch would pick this very part, and throws a
                // MakerError when there is none. The catch below then moves on before the lists
                // are filled in and before `t` advances, so a skipped part costs no time in the
                // script.
                if (tool == Tool::Touch) {
                    m.TapPart(t, i);
                } else {
                    // The machine has to be at rest over the part before it fires, so the time
                    // AimInkMachine returns becomes the time of the fire tap.
                    t = m.AimInkMachine(t, i);
                    m.TapObject(t, "FireButton", "fire: part " + std::to_string(i));
                    // Adds 0.3 - 0.1 = 0.2 s here; with the 0.1 s added at the end of the loop
                    // body, the next drag begins 0.3 s after the fire tap.
                    t += kShadeWait - kTapGap;  // the colour lands before the machine is grabbed again
                }
            } catch (const MakerError&) {
                continue;  // too small to hold a touch: it stays uncoloured
            }
            // Reached only when the touch or shot was written without an error, so the lists count
            // exactly the parts the script really colours.
            hex[i] = colour;
            names[i] = name;
            t += kTapGap;
        }
        // The last touch of a family is already 0.1 s old here, so the next family is tapped 0.4 s
        // after it. Changing the shade before the 0.2 s delay of a touch has passed could give the
        // last part the wrong colour.
        t += kShadeWait;
    }
    // Written in the order of the part numbers, not in the order of colouring, because the entry's
    // position in the stored list is what ties it to its part.
    for (int i = 0; i < parts; ++i) {
        lists.hex += hex[i] + " ";
        lists.names += names[i] + " ";
    }
    return t;
}

// Half open: `from` is included and `to` is not, so Range(0, 3) gives 0, 1, 2. Neighbouring ranges
// that share a bound neither overlap nor leave a gap, and the result is empty when `from` is not
// below `to`.
std::vector<int> Range(int from, int to)
{
    std::vector<int> out;
    for (int i = from; i < to; ++i) out.push_back(i);
    return out;
}

// Red on the bloom, green on the rest: what the florist asked for.
double ColourRedAndGreen(Maker& m, double t, Lists& lists, Tool tool = Tool::Touch)
{
    // The bloom is taken to be the first half of the part numbers. The division rounds down, so an
    // odd count gives the extra part to green: of 15 parts, 0 to 6 are red and 7 to 14 green.
    const int n = m.gm().CurrentTattooTotalParts;
    return Colour(m, t, {{MajorShades::Red, Range(0, n / 2)}, {MajorShades::Green, Range(n / 2, n)}}, lists,
                  tool);
}

// Works on the text Colour built, so parts it had to skip are not counted: "FF0000 000000 " gives
// 1. The test for an empty entry keeps the space at the end of the list from counting as a part.
int Coloured(const Lists& lists)
{
    int n = 0;
    for (const auto& entry : game::SplitAtSpaces(lists.hex)) n += !entry.empty() && entry != "000000";
    return n;
}

// Done, the preview, finish: returns when the end dialogue has played out.
double Finish(Maker& m, double t, const Lists& lists)
{
    // Checked before DONE is tapped, so a touch that missed its part stops the maker here, with
    // the count, and not later as a wrong number of stars.
    m.Expect(t, "coloured", std::to_string(Coloured(lists)));
    m.TapObject(t + 0.1, "DoneButton2", "DONE: the colouring is complete");
    m.Expect(t + 0.4, "screen", "PreviewScreen");
    m.TapObject(t + 1.4, "CompleteButton", "FINISH, while the hand tool sweeps");
    m.Expect(t + 1.7, "screen", "EndGameScreen");
    // This is 0.1 s after the FINISH tap and 0.2 s before the screen check above, so the end
    // dialogue is still playing at the returned time. Callers count their waits from it, and
    // whatever they write next must come later than that check; the jobs here use 3 s or more for
    // the stars and the saved values.
    return t + 1.5;
}

// Checks the six values stored for one design. The turn and scale are fixed at 0 and 1, so this
// fits a design that was at most dragged, not one that was turned or pinched. The position must be
// passed in the text form the game stores, and the default "0" stands for a design left where it
// opened.
void ExpectSaved(Maker& m, double t, const std::string& key, const Lists& lists, const std::string& x = "0",
                 const std::string& y = "0")
{
    m.Expect(t, "pref \"" + key + "\"", lists.hex);
    m.Expect(t, "pref \"" + key + "MJ\"", lists.names);
    m.Expect(t, "pref \"" + key + "POSX\"", x);
    m.Expect(t, "pref \"" + key + "POSY\"", y);
    m.Expect(t, "pref \"" + key + "ROTZ\"", "0");
    m.Expect(t, "pref \"" + key + "SL\"", "1");
}

// The first client played to three stars; returns the moment FINISH was pressed.
double ThreeStarsForTheFirstClient(Maker& m, Lists& lists)
{
    // Must begin with a Maker that has played nothing yet: the time starts at 0 and the title
    // screen is expected there.
    double t = OpenFirstClient(m, 0);
    m.Expect(t, "event", "LevelStart");
    m.Expect(t, "event", "Level1Enter");
    // Checked after the client is opened, so the heart this opening costs is already gone.
    // JobReplay relies on it: opening the same design once more brings the count to 3.
    m.Expect(t, "pref", "GameHearts 4");
    t = AcceptPlacement(m, t);
    t = ColourRedAndGreen(m, t, lists);
    return Finish(m, t, lists);
}

void JobThreeStars(std::vector<std::unique_ptr<Maker>>& out)
{
    auto m = std::make_unique<Maker>(
        "job_three_stars",
        std::vector<std::string>{
            "The first client played from the client list to three stars: the florist's rose coloured red",
            "and green by touch, done, the preview, finish. The end dialogue shows three stars; the best",
            "stars, the total, the next level and the colouring are stored; the first 3-star finish",
            "unlocks two freestyle designs, which the unlock screen shows 3 s later."},
        kStart);
    Lists lists;
    const double t = ThreeStarsForTheFirstClient(*m, lists);
    // One star each half second puts the third at about 1.5 s, so at 3 s the row is complete and
    // would also show a star too many.
    m->Expect(t + 3.0, "stars", "3", "one every half second");
    m->Expect(t + 3.0, "next", "open");
    m->Expect(t + 3.0, "pref", "Level0Stars 3");
    m->Expect(t + 3.0, "pref", "TotalStars 3");
    m->Expect(t + 3.0, "pref", "CurrentLevel 2");
    m->Expect(t + 3.0, "event", "Level3Stars");
    m->Expect(t + 3.0, "event", "LevelCompleted");
    m->Expect(t + 3.0, "event", "Level1Exit");
    m->Expect(t + 3.0, "event", "Save");
    ExpectSaved(*m, t + 3.0, kFirstDesign, lists);
    m->Comment("The unlocks are stored with the level; the screen shows them 3 s after finish.");
    m->Expect(t + 3.0, "pref", "NewFSUnlocks 1");
    m->Expect(t + 3.0, "pref", "\"C1 T1\" 1");
    m->Expect(t + 3.0, "pref", "\"C1 T3\" 1");
    // One design outside the two expected ones is checked as well, so a finish that unlocked too
    // much would not pass.
    m->Expect(t + 3.0, "pref", "\"C3 T3\" absent");
    // By now the unlock screen, due 3 s after the finish, has had more than two seconds to appear.
    m->Expect(t + 5.5, "unlocked", "Tattoos  x2");
    m->Expect(t + 5.5, "unlocked-designs", "C1 T1, C1 T3");
    m->At(t + 6.0, "quit");
    out.push_back(std::move(m));
}

void JobInkMachine(std::vector<std::unique_ptr<Maker>>& out)
{
    auto m = std::make_unique<Maker>(
        "job_ink_machine",
        std::vector<std::string>{
            "The first client coloured with the ink machine only: the machine dragged by its body until",
            "its tip is over each part, and fired with its control, red on the bloom and green on the",
            "rest. The same three stars, level and saved colouring as by touch."},
        kStart);
    Lists lists;
    double t = OpenFirstClient(*m, 0);
    t = AcceptPlacement(*m, t);
    m->TapObject(t, "InkMachineTouch", "the ink machine");
    // Choosing the machine must not colour whatever lies under it. The count is checked before the
    // first shot, while it is still known to be 0.
    m->Expect(t + 0.2, "coloured", "0");
    t = ColourRedAndGreen(*m, t + 0.4, lists, Tool::InkMachine);
    t = Finish(*m, t, lists);
    m->Expect(t + 3.0, "stars", "3");
    m->Expect(t + 3.0, "pref", "Level0Stars 3");
    m->Expect(t + 3.0, "pref", "TotalStars 3");
    m->Expect(t + 3.0, "pref", "CurrentLevel 2");
    m->Expect(t + 3.0, "event", "InkSelect");
    // The lists come from the same Colour call as with touch, so the machine has to leave the same
    // text in the save as a finger would.
    ExpectSaved(*m, t + 3.0, kFirstDesign, lists);
    m->At(t + 3.5, "quit");
    out.push_back(std::move(m));
}

void JobOneStar(std::vector<std::unique_ptr<Maker>>& out)
{
    auto m = std::make_unique<Maker>(
        "job_one_star",
        std::vector<std::string>{
            "The first client finished badly: the whole rose in blue, which she did not ask for. One star,",
            "the ladder stays, nothing unlocks and the next client stays closed. CLIENTS goes back to the",
            "list, with nothing of the end dialogue on it."},
        kStart);
    Lists lists;
    double t = OpenFirstClient(*m, 0);
    t = AcceptPlacement(*m, t);
    t = Colour(*m, t, {{MajorShades::Blue, Range(0, m->gm().CurrentTattooTotalParts)}}, lists);
    t = Finish(*m, t, lists);
    m->Expect(t + 3.0, "stars", "1");
    m->Expect(t + 3.0, "next", "closed");
    m->Expect(t + 3.0, "pref", "Level0Stars 1");
    m->Expect(t + 3.0, "pref", "TotalStars 1");
    m->Expect(t + 3.0, "pref", "CurrentLevel 1");
    m->Expect(t + 3.0, "event", "Level1Stars");
    m->Expect(t + 3.0, "pref", "NewFSUnlocks absent");
    ExpectSaved(*m, t + 3.0, kFirstDesign, lists);
    m->Expect(t + 5.5, "unlocked", "absent", "no unlock screen");
    m->TapObject(t + 5.6, "ClientListButton", "CLIENTS: the scene reloads on the list");
    m->Expect(t + 6.1, "screen", "ClienteleScreen");
    m->Expect(t + 6.1, "visible", "ClienteleScreen");
    for (const char* other : {"EndGameScreen", "Leaderboard", "TitleScreen", "TattooSelectionScreen"})
        m->Expect(t + 6.1, "hidden", other);
    m->At(t + 6.5, "quit");
    out.push_back(std::move(m));
}

void JobSecondThreeStars(std::vector<std::unique_ptr<Maker>>& out)
{
    // The seeds rebuild what JobThreeStars leaves behind: level 2 open, three stars for the first
    // client and in total, and both designs unlocked. NewFSUnlocks is put at 0, not at the 1 which
    // that job ends with, so a second unlock would show up as a change.
    std::vector<std::string> seeds = kStart;
    for (const char* s : {"pref CurrentLevel int 2", "pref Level0Stars int 3", "pref TotalStars int 3",
                          "pref \"C1 T1\" int 1", "pref \"C1 T3\" int 1", "pref NewFSUnlocks int 0"})
        seeds.push_back(s);
    auto m = std::make_unique<Maker>(
        "job_second_three_stars",
        std::vector<std::string>{
            "The first client finished with three stars a second time: the ladder, the best stars, the",
            "total and the unlocks stay as they were, and no unlock screen comes; the rate reminder",
            "still counts the finish."},
        seeds);
    Lists lists;
    const double t = ThreeStarsForTheFirstClient(*m, lists);
    m->Expect(t + 3.0, "stars", "3");
    m->Expect(t + 3.0, "next", "open");
    m->Expect(t + 3.0, "pref", "CurrentLevel 2");
    m->Expect(t + 3.0, "pref", "Level0Stars 3");
    // The finish earns three stars again, but the total counts the best result of each client: it
    // stays 3 and does not become 6.
    m->Expect(t + 3.0, "pref", "TotalStars 3");
    m->Expect(t + 3.0, "pref", "NewFSUnlocks 0");
    m->Expect(t + 3.0, "pref", "\"C3 T3\" absent");
    m->Expect(t + 3.0, "pref", "RemindRateCount 1");
    m->Expect(t + 5.5, "unlocked", "absent", "no unlock screen");
    m->At(t + 6.0, "quit");
    out.push_back(std::move(m));
}

// After a reload into a client's design selection: nothing of the title, the list or the end of
// the last job is drawn over it.
void ExpectOnlyTheDesignSelection(Maker& m, double t)
{
    m.Expect(t, "visible", "TattooSelectionScreen");
    for (const char* other :
         {"Leaderboard", "TitleScreen", "ClienteleScreen", "EndGameScreen", "ResetDialogue"})
        m.Expect(t, "hidden", other);
}

void JobReplay(std::vector<std::unique_ptr<Maker>>& out)
{
    auto m = std::make_unique<Maker>(
        "job_replay",
        std::vector<std::string>{
            "After three stars for the first client, REPLAY and START OVER: the saved colouring is",
            "deleted and the same client and design open again, uncoloured (a heart is spent again)."},
        kStart);
    Lists lists;
    const double t = ThreeStarsForTheFirstClient(*m, lists);
    m->TapObject(t + 5.5, "CloseButton", "GREAT! closes the unlock screen");
    m->TapObject(t + 6.0, "ResetTattooButton", "REPLAY");
    m->Expect(t + 6.3, "screen", "ResetScreen");
    m->TapObject(t + 6.5, "ResetButton", "START OVER: the scene reloads on the same design");
    m->Expect(t + 7.0, "screen", "TattooSelectionScreen");
    m->Expect(t + 7.0, "client", "Lily Hart");
    m->Expect(t + 7.0, "coloured", "0");
    m->Expect(t + 7.0, "placed", "0 0 0 1");
    m->Expect(t + 7.0, "event", "Reset");
    m->Expect(t + 7.0, "pref", "TattooReset absent");
    m->Expect(t + 7.0, "pref", std::string("\"") + kFirstDesign + "\" absent");
    m->Expect(t + 7.0, "pref", std::string("\"") + kFirstDesign + "MJ\" absent");
    m->Expect(t + 7.0, "pref", "GameHearts 3");
    m->Expect(t + 7.0, "pref", "Level0Stars 3");
    ExpectOnlyTheDesignSelection(*m, t + 7.0);
    m->At(t + 7.5, "quit");
    out.push_back(std::move(m));
}

void JobNextClient(std::vector<std::unique_ptr<Maker>>& out)
{
    auto m = std::make_unique<Maker>(
        "job_next_client",
        std::vector<std::string>{
            "After three stars for the first client, NEXT: the scene reloads and the second client opens",
            "at once with their design request."},
        kStart);
    Lists lists;
    const double t = ThreeStarsForTheFirstClient(*m, lists);
    m->TapObject(t + 5.5, "CloseButton", "GREAT! closes the unlock screen");
    m->TapObject(t + 6.0, "NextTattooButton", "NEXT");
    m->Expect(t + 6.5, "screen", "TattooSelectionScreen");
    m->Expect(t + 6.5, "client", "Maya Brooks");
    m->Expect(t + 6.5, "event", "Level2Enter");
    m->Expect(t + 6.5, "pref", "GetNextLevel absent");
    m->Expect(t + 6.5, "pref", "CurrentLevel 2");
    ExpectOnlyTheDesignSelection(*m, t + 6.5);
    m->At(t + 7.0, "quit");
    out.push_back(std::move(m));
}

void JobSaveAndReopen(std::vector<std::unique_ptr<Maker>>& out)
{
    auto m = std::make_unique<Maker>(
        "job_save_reopen",
        std::vector<std::string>{
            "The first client's design dragged a little, ten parts coloured and saved; back to the list",
            "through the pause dialogue, and the client opened again: the design comes back where it was",
            "saved, with its ten coloured parts."},
        kStart);
    Lists lists;
    double t = OpenFirstClient(*m, 0);
    // Drag the design by its middle, down and to the left, staying on the arm.
    m->PlayUntil(t);
    game::GameManager& gm = m->gm();
    const ink::Rect b = gm.CurrentTattoo->gameObject().GetComponent<ink::Renderer>()->bounds();
    const ink::Vec2 from = m->ReferenceOfWorld(b.Center());
    const ink::Vec2 to = from + ink::Vec2{-30, 70};
    m->At(t, "drag " + Pixel(from) + " " + Pixel(to) + " 0.4", "the design, a little down and left");
    m->Expect(t + 0.8, "placement", "valid");
    m->PlayUntil(t + 0.8);
    const ink::Vec3 at = gm.CurrentTattoo->localPosition();
    const std::string x = ink::StoredValueText(at.x), y = ink::StoredValueText(at.y);
    t = AcceptPlacement(*m, t + 1.0);
    t = Colour(*m, t, {{MajorShades::Red, Range(0, 10)}}, lists);
    m->TapObject(t, "SaveButton", "SAVE");
    m->Expect(t + 0.7, "event", "Save");
    ExpectSaved(*m, t + 0.7, kFirstDesign, lists, x, y);
    m->At(t + 1.5, "back", "the pause dialogue");
    m->TapObject(t + 1.8, "ClientListButton", "CLIENT LIST: the scene reloads on the list");
    m->Expect(t + 2.3, "screen", "ClienteleScreen");
    for (const char* other : {"Leaderboard", "TattooSelectionScreen", "PauseGameDialog"})
        m->Expect(t + 2.3, "hidden", other);
    m->TapObject(t + 2.6, "ClientTile0", "the first client again");
    m->Expect(t + 3.0, "screen", "TattooSelectionScreen");
    m->Expect(t + 3.0, "placed", x + " " + y + " 0 1", "where it was saved");
    m->Expect(t + 3.0, "coloured", std::to_string(Coloured(lists)));
    m->At(t + 3.5, "quit");
    out.push_back(std::move(m));
}

// ---- The app going to the background ----

// The first client's design placed where it lies and ten parts coloured red; returns the time and
// the placement as saving stores it.
double ColourTenOfTheFirstDesign(Maker& m, Lists& lists, std::string& x, std::string& y)
{
    double t = OpenFirstClient(m, 0);
    m.PlayUntil(t);
    const ink::Vec3 at = m.gm().CurrentTattoo->localPosition();
    x = ink::StoredValueText(at.x);
    y = ink::StoredValueText(at.y);
    t = AcceptPlacement(m, t);
    return Colour(m, t, {{MajorShades::Red, Range(0, 10)}}, lists);
}

void BackgroundWhileColouring(std::vector<std::unique_ptr<Maker>>& out)
{
    auto m = std::make_unique<Maker>(
        "lifecycle_background_colouring",
        std::vector<std::string>{
            "The app goes to the background while ten parts of the first client's design are coloured:",
            "the colouring is saved under SAVE's keys, with no notice and no Save event; back in the",
            "foreground the pause dialogue is open. Resumed, the colouring goes on, through a low-memory",
            "warning and a lost graphics context."},
        kStart);
    Lists lists;
    std::string x, y;
    double t = ColourTenOfTheFirstDesign(*m, lists, x, y);
    m->At(t, "background", "the home screen, another app");
    m->Expect(t + 0.1, "app", "background");
    ExpectSaved(*m, t + 0.1, kFirstDesign, lists, x, y);
    m->Expect(t + 0.1, "save-notice", "absent");
    m->Expect(t + 0.1, "event", "Save absent", "not the player's save");
    m->At(t + 5.0, "foreground", "five seconds later");
    m->Expect(t + 5.2, "app", "foreground");
    m->Expect(t + 5.2, "screen", "PauseScreen");
    m->TapObject(t + 5.5, "ResumeButton", "RESUME");
    m->Expect(t + 5.9, "screen", "ColoringScreen");
    m->At(t + 6.0, "low-memory");
    m->At(t + 6.1, "context-lost");
    t = Colour(*m, t + 6.3, {{MajorShades::Red, Range(10, 11)}}, lists);
    m->Expect(t + 0.3, "coloured", std::to_string(Coloured(lists)));
    // Away, nothing runs: the save notice's half second of "Saving..." is still under way when
    // the player comes back, however long the app was away.
    m->TapObject(t + 0.5, "SaveButton", "SAVE");
    m->At(t + 0.6, "background");
    m->At(t + 10.6, "foreground", "ten seconds later");
    m->Expect(t + 10.7, "save-notice", "Saving...");
    m->Expect(t + 12.0, "save-notice", "absent");
    m->At(t + 12.2, "quit");
    out.push_back(std::move(m));
}

// A sequence: the game, in the background with a colouring, is killed there; the next start finds
// the colouring.
void KilledInTheBackground(std::vector<std::unique_ptr<Maker>>& out)
{
    auto away = std::make_unique<Maker>(
        "sequences/killed_in_background/1_coloured_then_away",
        std::vector<std::string>{
            "Ten parts of the first client's design coloured, then the app goes to the",
            "background and the platform kills it there (the run ends; nothing is written",
            "at an exit, so it leaves what a kill would)."},
        kStart);
    Lists lists;
    std::string x, y;
    const double t = ColourTenOfTheFirstDesign(*away, lists, x, y);
    away->At(t, "background");
    away->At(t + 0.5, "quit", "killed");
    out.push_back(std::move(away));

    // What the run before left in the store, the colouring among it.
    std::vector<std::string> left = kStart;
    const std::string key = std::string("\"") + kFirstDesign;
    left.push_back("pref " + key + "\" string \"" + lists.hex + "\"");
    left.push_back("pref " + key + "MJ\" string \"" + lists.names + "\"");
    left.push_back("pref " + key + "POSX\" float " + x);
    left.push_back("pref " + key + "POSY\" float " + y);
    left.push_back("pref " + key + "ROTZ\" float 0");
    left.push_back("pref " + key + "SL\" float 1");
    left.push_back("pref GameHearts int 4");
    auto next = std::make_unique<Maker>(
        "sequences/killed_in_background/2_next_start",
        std::vector<std::string>{
            "The next start: the first client's design comes back with its ten parts coloured."},
        std::vector<std::string>{}, ink::Vec2{540, 960}, left);
    double s = OpenFirstClient(*next, 0);
    next->Expect(s, "placed", x + " " + y + " 0 1", "where it was when the app went away");
    next->Expect(s, "coloured", std::to_string(Coloured(lists)));
    next->At(s + 0.5, "quit");
    out.push_back(std::move(next));
}

// ---- Gestures ----

// The middle of the design on screen, as a reference pixel.
ink::Vec2 DesignMiddle(Maker& m)
{
    // Uses the bounds at the time the game has been played to, so the result is out of date once
    // the design is dragged or the body part zoomed. Play up to the gesture first, then call this.
    const ink::Rect b = m.gm().CurrentTattoo->gameObject().GetComponent<ink::Renderer>()->bounds();
    return m.ReferenceOfWorld(b.Center());
}

// The game's answer to `name` now, for an expectation of what a gesture left.
std::string Answer(Maker& m, const std::string& name)
{
    // For values that are easier to read than to work out beforehand. An expectation made from
    // such an answer holds on the run that writes it whatever the value is, so callers check its
    // range first, or use it to show that the value does not change later.
    return m.runtime().queries().Ask(name, "").value_or("absent");
}

// The reference pixel nearest the design's middle on the body part's skin, clear of the design and
// of every control, where a finger takes hold of the body part itself.
ink::Vec2 SkinPoint(Maker& m)
{
    game::GameManager& gm = m.gm();
    ink::Transform& part = *m.sm().BPM->CurrentPart;
    const auto* outline = part.gameObject().GetComponent<ink::PolygonCollider>();
    const ink::Rect body = part.gameObject().GetComponent<ink::Renderer>()->bounds();
    const ink::Rect design = gm.CurrentTattoo->gameObject().GetComponent<ink::Renderer>()->bounds();
    constexpr float kClear = 0.4f, kStep = 0.2f;  // world units
    std::optional<ink::Vec2> best;
    float bestDistance = 0;
    for (float x = body.x; x <= body.x + body.w; x += kStep) {
        for (float y = body.y; y <= body.y + body.h; y += kStep) {
            const ink::Vec2 world{x, y};
            if (x > design.x - kClear && x < design.x + design.w + kClear && y > design.y - kClear &&
                y < design.y + design.h + kClear)
                continue;
            const float distance = (world - design.Center()).Length();
            if (best && distance >= bestDistance) continue;
            const ink::Vec2 ref = m.ReferenceOfWorld(world);
            const ink::Vec2 pixel{std::round(ref.x), std::round(ref.y)};
            // Well inside the screen, so the drags from it stay on it.
            if (pixel.x < 150 || pixel.x > 930 || pixel.y < 150 || pixel.y > 1770) continue;
            if (ink::PointerSystem::Of(m.runtime()).IsPointerOverInterface(m.ToScreen(pixel))) continue;
            bool onSkin = false, onDesign = false;
            for (auto* hit : ink::PhysicsWorld::Of(m.runtime()).OverlapPointAll(world)) {
                onSkin |= hit == outline;
                onDesign |= hit->gameObject().CompareTag("Tattoo");
            }
            if (onSkin && !onDesign) best = pixel, bestDistance = distance;
        }
    }
    if (!best)
        throw MakerError(m.name() + ": no skin of the body part is clear of the design and the controls");
    return *best;
}

// Reads numbers separated by white space and stops at the first text that is not one: "1.5 -2"
// gives two values, "absent" gives none. Callers use at(), so a missing number throws and main
// reports it.
std::vector<float> Numbers(const std::string& text)
{
    std::vector<float> out;
    std::istringstream in(text);
    for (float v; in >> v;) out.push_back(v);
    return out;
}

void PlacementGestures(std::vector<std::unique_ptr<Maker>>& out)
{
    auto m = std::make_unique<Maker>(
        "placement_gestures",
        std::vector<std::string>{
            "The first client's design put in place with the fingers: pinch and turn do nothing while the",
            "design request shows; dragged off the arm, DONE is refused with the not-valid dialogue; dragged",
            "back, spread to its largest, closed to its smallest, spread a little and turned, it is valid",
            "and accepted where it lies, and on the colouring screen it no longer moves."},
        kStart);
    // OpenFirstClient is not used here because it taps OK on the design request, and the first two
    // gestures have to happen while that request still shows.
    m->Expect(0, "screen", "TitleScreen");
    m->TapObject(0.3, "ClienteleButton", "CLIENTELE");
    m->Expect(1.5, "screen", "ClienteleScreen");
    m->TapObject(1.7, "ClientTile0", "the first client");
    m->Expect(2.0, "screen", "TattooSelectionScreen");
    m->PlayUntil(2.0);
    ink::Vec2 middle = DesignMiddle(*m);
    // A pinch names its middle, the distance between the fingers at the start and at the end, and
    // its seconds: 200 to 500 spreads them, 500 to 200 closes them.
    m->At(2.1, "pinch " + Pixel(middle) + " 200 500 0.3", "spread over the design while the request shows");
    m->At(2.5, "turn " + Pixel(middle) + " 300 5 0.3", "and a turn");
    m->Expect(2.9, "placed", "0 0 0 1", "neither did anything");
    m->TapObject(3.0, "OkButton", "OK: the design request has been read");

    const ink::Vec2 off = middle + ink::Vec2{260, 0};
    m->At(3.4, "drag " + Pixel(middle) + " " + Pixel(off) + " 0.4", "the design off the arm");
    m->Expect(4.2, "placement", "not valid");
    m->TapObject(4.3, "DoneButton", "DONE, over its greyed cover");
    m->Expect(4.6, "screen", "DoneButtonFail1", "the not-valid dialogue");
    m->Expect(4.6, "placement", "not valid");
    m->TapObject(4.8, "OkButton", "OK: back to the placement");
    m->Expect(5.1, "screen", "TattooSelectionScreen");

    m->PlayUntil(5.2);
    // The design now lies off the arm, so its middle is measured again; a drag that began at the
    // old place would miss it. The target on the next line is still counted from the first middle.
    const ink::Vec2 at = DesignMiddle(*m);
    middle = middle + ink::Vec2{-20, 60};
    m->At(5.2, "drag " + Pixel(at) + " " + Pixel(middle) + " 0.4", "back on the arm, a little lower");
    m->Expect(6.0, "placement", "valid");
    m->PlayUntil(6.0);
    middle = DesignMiddle(*m);
    m->At(6.1, "pinch " + Pixel(middle) + " 200 500 0.5", "spread: 0.1 a frame, up to twice the size");
    m->Expect(6.8, "design-scale", "2");
    m->At(6.9, "pinch " + Pixel(middle) + " 500 200 0.5", "closed: down to half the size");
    m->Expect(7.6, "design-scale", "0.5");
    m->At(7.7, "pinch " + Pixel(middle) + " 200 290 0.15", "spread a little");
    // The short pinch lasts 0.15 s, about nine frames, and the scale is read after it has ended.
    m->PlayUntil(8.0);
    const std::string scale = Answer(*m, "design-scale");
    const float s = Numbers(scale).at(0);
    // At either limit the value would say nothing about a small spread, so the maker stops unless
    // the scale lies strictly between 0.5 and 2.
    if (!(s > 0.5f && s < 2.0f)) throw MakerError(m->name() + ": a little spread left the scale at " + scale);
    m->Expect(8.0, "design-scale", scale, "the scale eases towards its target on each frame of the pinch");
    m->At(8.1, "turn " + Pixel(middle) + " 300 3 0.3", "turned 3 degrees");
    m->Expect(8.6, "design-turn", "30", "ten times the fingers' turn");
    m->Expect(8.6, "design-scale", scale, "fingers that keep their distance do not scale it");
    m->Expect(9.0, "placement", "valid", "checked again once the fingers lifted");
    m->PlayUntil(9.0);
    // Taken once the gestures are over, then expected again on the colouring screen and after the
    // last drag. Those later checks carry the meaning: accepting the design and dragging over it
    // must leave all four numbers alone.
    const std::string placed = Answer(*m, "placed");
    m->Expect(9.0, "placed", placed, "its position, turn and scale on the arm");
    m->TapObject(9.2, "DoneButton", "DONE: the placement is accepted");
    m->Expect(9.5, "screen", "ColoringScreen");
    m->Expect(9.5, "placed", placed, "where it was put");
    m->TapObject(9.7, "OkButton", "OK: the colour request has been read");
    m->PlayUntil(10.1);
    middle = DesignMiddle(*m);
    m->At(10.1, "drag " + Pixel(middle) + " " + Pixel(middle + ink::Vec2{150, 0}) + " 0.4",
          "a drag over the design");
    m->Expect(10.8, "placed", placed, "the accepted design no longer moves");
    m->Expect(10.8, "coloured", "0", "and the drag coloured nothing");
    m->At(11.0, "quit");
    out.push_back(std::move(m));
}

void ColouringZoom(std::vector<std::unique_ptr<Maker>>& out)
{
    auto m = std::make_unique<Maker>(
        "colouring_zoom",
        std::vector<std::string>{
            "The body part zoomed and dragged on the colouring screen: not draggable unzoomed; two fingers",
            "zoom it 0.05 a frame up to 1 (the slider goes on to 1.5) and colour nothing; zoomed, it follows",
            "a finger, but no further than a quarter of its size from where it started; zoomed out to 0 it",
            "is back where it started, at its own size."},
        kStart);
    double t = OpenFirstClient(*m, 0);
    t = AcceptPlacement(*m, t);
    m->Expect(t, "zoom", "0");
    m->Expect(t, "body-scale", "1");
    m->Expect(t, "body-offset", "0 0");
    m->PlayUntil(t);
    ink::Vec2 skin = SkinPoint(*m);
    m->At(t, "drag " + Pixel(skin) + " " + Pixel(skin + ink::Vec2{120, 60}) + " 0.3", "the skin, unzoomed");
    m->Expect(t + 0.5, "body-offset", "0 0", "does not move");
    t += 0.6;
    // A shade is chosen before the pinch so that the later "coloured 0" means something: a finger
    // taken for a colouring touch would now leave a mark.
    m->TapObject(t, "Family" + std::to_string(static_cast<int>(MajorShades::Red)), "Red on the palette");
    t += 0.2;
    const ink::Vec2 middle = DesignMiddle(*m);
    // Half a second is 30 frames, which at 0.05 a frame would add 1.5. The zoom reaches 1 after 20
    // of them and has to stay there for the rest.
    m->At(t, "pinch " + Pixel(middle) + " 200 500 0.5", "two fingers spread over the design");
    m->Expect(t + 0.7, "zoom", "1", "the pinch stops at 1");
    m->Expect(t + 0.7, "coloured", "0", "fingers on the design pinch, they do not colour");
    t += 0.8;
    m->PlayUntil(t);
    const std::string scale = Answer(*m, "body-scale");
    const float zoomed = Numbers(scale).at(0);
    if (!(zoomed > 1.5f && zoomed <= 2.0f))
        throw MakerError(m->name() + ": zoom 1 left the scale at " + scale);
    m->Expect(t, "body-scale", scale, "on its way to 2, a step each time the slider moves");

    // The zoom has moved and enlarged everything, so the earlier skin point may now lie on the
    // design.
    skin = SkinPoint(*m);
    m->At(t, "drag " + Pixel(skin) + " " + Pixel(skin + ink::Vec2{-60, -40}) + " 0.3", "the zoomed skin");
    m->PlayUntil(t + 0.5);
    const std::string moved = Answer(*m, "body-offset");
    const std::vector<float> d = Numbers(moved);
    // The drag is given in reference pixels with y down, the offset in world units with y up. Left
    // and up is therefore (-60, -40) in the script but a negative x and a positive y here.
    if (!(d.at(0) < 0 && d.at(1) > 0)) throw MakerError(m->name() + ": the body part went " + moved);
    m->Expect(t + 0.5, "body-offset", moved, "follows the finger left and up");
    t += 0.6;
    skin = SkinPoint(*m);
    m->At(t, "drag " + Pixel(skin) + " " + Pixel(skin + ink::Vec2{700, 0}) + " 0.5", "far to the right");
    m->PlayUntil(t + 0.7);
    // The reach is written as ranges with two dots between their ends. The dots become a space,
    // since Numbers would stop at them; "-2.5..2.5", for example, becomes -2.5 and 2.5. Entry 1 is
    // then the right end of the x range.
    const std::string far = Answer(*m, "body-offset"), reach = Answer(*m, "body-reach");
    const std::vector<float> f = Numbers(far),
                             r = Numbers(std::regex_replace(reach, std::regex("\\.\\."), " "));
    // Short of the edge by no more than the last steps of the finger (the part eases after it).
    if (!(f.at(0) <= r.at(1) && f.at(0) > r.at(1) - 1))
        throw MakerError(m->name() + ": a long drag took the body part to " + far + ", its reach is " +
                         reach);
    m->Expect(t + 0.7, "body-reach", reach, "a quarter of its size either side of its first centre");
    m->Expect(t + 0.7, "body-offset", far, "it stops at the edge of its reach");
    t += 0.8;

    m->PlayUntil(t);
    const ink::UIRect& track = *m->sm().ZoomSlider->gameObject().GetComponent<ink::UIRect>();
    const ink::Vec2 slider = m->ReferenceOfElement(track);
    // The drag starts at the middle of the track, so half its width leads to the right end, and 60
    // pixels more make sure the value is held by the slider's limit and not by where the finger
    // stopped.
    const float half = track.size.x * 0.5f;
    m->At(t, "drag " + Pixel(slider) + " " + Pixel(slider + ink::Vec2{half + 60, 0}) + " 0.3",
          "the zoom slider's handle past its right end");
    m->Expect(t + 0.5, "zoom", "1.5", "the slider's own end");
    t += 0.6;
    // From 1.5 down to 0 at 0.05 a frame takes 30 frames, half of this pinch, so the zoom is at 0
    // well before the check. `middle` is still the point measured before the zoom; here it only
    // says where on the screen the fingers go.
    m->At(t, "pinch " + Pixel(middle) + " 500 200 1", "two fingers closed for a second");
    m->Expect(t + 1.2, "zoom", "0");
    m->Expect(t + 1.2, "body-scale", "1", "its own size again");
    m->Expect(t + 1.2, "body-offset", "0 0", "pulled back a step each time the zoom went down");
    m->Expect(t + 1.2, "coloured", "0");
    m->At(t + 1.4, "quit");
    out.push_back(std::move(m));
}

using Making = std::function<void(std::vector<std::unique_ptr<Maker>>&)>;

// Plays the scripts one after another, in list order. Each Maker is kept with its running game
// until the caller lets go of the vector. A MakerError from one of them leaves this function with
// nothing returned, so Write has not opened a file by then.
std::vector<std::unique_ptr<Maker>> MakeAll(const std::vector<Making>& makers)
{
    std::vector<std::unique_ptr<Maker>> made;
    for (const auto& make : makers) make(made);
    return made;
}

// ---- Screen-review scripts for tools/screens.sh ----

void ScreensJob(std::vector<std::unique_ptr<Maker>>& out)
{
    // The window is twice the default size in each direction, for larger pictures. Taps and drags
    // are given in reference pixels, so they need no change.
    auto m = std::make_unique<Maker>("screens_job",
                                     std::vector<std::string>{"The first client's job, screen by screen."},
                                     kStart, ink::Vec2{1080, 1920});
    Lists lists;
    double t = OpenFirstClient(*m, 0);
    m->At(t + 0.6, "screenshot @/40-design-selection-valid.png");
    m->PlayUntil(t);
    game::GameManager& gm = m->gm();
    const ink::Rect b = gm.CurrentTattoo->gameObject().GetComponent<ink::Renderer>()->bounds();
    const ink::Vec2 from = m->ReferenceOfWorld(b.Center());
    m->At(t + 0.8, "drag " + Pixel(from) + " " + Pixel(from + ink::Vec2{260, 0}) + " 0.4", "off the arm");
    m->Expect(t + 1.6, "placement", "not valid");
    m->At(t + 1.9, "screenshot @/41-design-selection-not-valid.png");
    m->TapObject(t + 2.0, "DoneButtonDisabler", "the greyed DONE says why");
    m->At(t + 2.4, "screenshot @/42-not-valid-dialogue.png");
    m->TapObject(t + 2.6, "OkButton");
    // Starts where the first drag ended, as the design followed the finger there, and puts it back
    // at the point measured before.
    m->At(t + 2.9, "drag " + Pixel(from + ink::Vec2{260, 0}) + " " + Pixel(from) + " 0.4", "back on the arm");
    m->Expect(t + 3.7, "placement", "valid");
    t = AcceptPlacement(*m, t + 3.9);
    m->At(t, "screenshot @/43-colouring.png");
    m->TapObject(t + 0.2, "InkMachineTouch", "the ink machine");
    m->At(t + 0.8, "screenshot @/43b-colouring-ink-machine.png");
    m->TapObject(t + 1.0, "HandTouch", "back to touching");
    t = ColourRedAndGreen(*m, t + 1.4, lists);
    m->At(t, "screenshot @/44-colouring-done.png");
    // Finish is not used here: the preview needs time for its picture, and FINISH is pressed 3.6 s
    // after DONE instead of 1.3 s.
    m->TapObject(t + 0.1, "DoneButton2");
    m->At(t + 1.6, "screenshot @/45-preview.png");
    m->TapObject(t + 3.7, "CompleteButton");
    // 3.75 stands for the moment just after the FINISH tap at 3.7, and the second number is the
    // wait from there: 2.9 s for all the stars, 6.5 s for the unlock screen.
    m->At(t + 3.75 + 2.9, "screenshot @/46-end-3-stars.png");
    m->At(t + 3.75 + 6.5, "screenshot @/47-unlock-screen.png");
    m->At(t + 3.75 + 6.6, "quit");
    out.push_back(std::move(m));
}

// The ink machine over the design, its tip on an uncoloured part that shows grey, in each of its
// two angles; then the body part zoomed in.
void ScreensInkMachine(std::vector<std::unique_ptr<Maker>>& out)
{
    auto m = std::make_unique<Maker>(
        "screens_ink_machine",
        std::vector<std::string>{"The ink machine's highlight in both of its angles, and the zoom."}, kStart,
        ink::Vec2{1080, 1920});
    double t = OpenFirstClient(*m, 0);
    t = AcceptPlacement(*m, t);
    m->TapObject(t, "InkMachineTouch", "the ink machine");
    m->TapObject(t + 0.2, "Family" + std::to_string(static_cast<int>(MajorShades::Red)),
                 "Red on the palette");
    t = m->AimInkMachine(t + 0.6, 2);
    m->At(t + 0.2, "screenshot @/43c-ink-machine-highlight.png");
    m->TapObject(t + 0.4, "InkMachineRotationButton", "the machine turns");
    // Turning the machine moves its tip, so it has to be aimed at the same part again. Part 2 is
    // fired at only after the second picture, which keeps it uncoloured in both.
    t = m->AimInkMachine(t + 0.9, 2);
    m->At(t + 0.2, "screenshot @/43d-ink-machine-turned.png");
    m->TapObject(t + 0.4, "FireButton", "fire: the part takes the colour");
    t = m->AimInkMachine(t + 0.9, 9);
    m->At(t + 0.2, "screenshot @/43e-ink-machine-turned-next-part.png");
    m->TapObject(t + 0.4, "HandTouch", "back to touching");
    const ink::Vec2 middle = DesignMiddle(*m);
    m->At(t + 0.6, "pinch " + Pixel(middle) + " 200 500 0.4", "zoomed in");
    m->At(t + 1.4, "screenshot @/43f-colouring-zoomed.png");
    m->At(t + 1.5, "quit");
    out.push_back(std::move(m));
}

// An end dialogue with fewer stars: client `level` (seeded open) coloured with `families`.
Making ScreensFewerStars(int stars, int level, std::vector<MajorShades> families)
{
    // Captures by value because the script is made later, in MakeAll, when the arguments of this
    // function are gone.
    return [=](std::vector<std::unique_ptr<Maker>>& out) {
        std::vector<std::string> seeds = kStart;
        seeds.push_back("pref CurrentLevel int " + std::to_string(level));
        // With this seed the script needs no CLIENTELE tap: its first action is already on the
        // client list.
        seeds.push_back("pref LoadClient string True");
        auto m =
            std::make_unique<Maker>("screens_" + std::to_string(stars) + "_stars",
                                    std::vector<std::string>{"An end dialogue with " + std::to_string(stars) +
                                                             (stars == 1 ? " star." : " stars.")},
                                    seeds, ink::Vec2{1080, 1920});
        // A page holds six tiles and levels count from 1: level 7 gives page 1 and tile 0, level 1
        // gives page 0 and tile 0. Each page is one tap and 0.8 s.
        const int page = (level - 1) / 6;
        double t = 0.3;
        for (int p = 0; p < page; ++p, t += 0.8) m->TapObject(t, "RightTap", "the next page");
        m->TapObject(t + 0.3, "ClientTile" + std::to_string((level - 1) % 6));
        m->TapObject(t + 0.9, "OkButton");
        t = AcceptPlacement(*m, t + 1.4);
        Lists lists;
        const int n = m->gm().CurrentTattooTotalParts;
        std::vector<std::pair<MajorShades, std::vector<int>>> plan;
        // Shares the parts out in one run per family. Multiplying before dividing makes each run
        // end where the next begins, and the last one ends at `n`: 15 parts and two families give
        // 0 to 6 and 7 to 14.
        for (std::size_t k = 0; k < families.size(); ++k)
            plan.push_back(
                {families[k], Range(n * static_cast<int>(k) / static_cast<int>(families.size()),
                                    n * static_cast<int>(k + 1) / static_cast<int>(families.size()))});
        t = Colour(*m, t, plan, lists);
        t = Finish(*m, t, lists);
        m->Expect(t + 3.0, "stars", std::to_string(stars));
        // The picture's name depends only on whether `stars` is 1, so another count than 1 or 2
        // would need a name of its own here.
        m->At(t + 3.4,
              "screenshot @/" + std::string(stars == 1 ? "48-end-1-star" : "49-end-2-stars") + ".png");
        m->At(t + 3.5, "quit");
        out.push_back(std::move(m));
    };
}

const std::vector<Making> kJobs = {
    JobThreeStars,        JobInkMachine,    JobOneStar,        JobSecondThreeStars, JobReplay,
    JobNextClient,        JobSaveAndReopen, PlacementGestures, ColouringZoom,       BackgroundWhileColouring,
    KilledInTheBackground};

int Write(const std::string& dir, const std::vector<Making>& makers, const char* suffix)
{
    for (const auto& m : MakeAll(makers)) {
        const std::filesystem::path path = std::filesystem::path(dir) / (m->name() + suffix);
        std::filesystem::create_directories(path.parent_path());
        std::ofstream f(path);
        f << m->Text();
        if (!f) {
            std::fprintf(stderr, "scenario_maker: cannot write %s in %s\n", m->name().c_str(), dir.c_str());
            return 1;
        }
    }
    return 0;
}

// Compares the whole text and goes on after a difference, so one run names each job that is out of
// date. Files in the folder that belong to no job are not looked at.
int Check(const std::string& dir)
{
    int stale = 0;
    for (const auto& m : MakeAll(kJobs)) {
        const auto path = std::filesystem::path(dir) / (m->name() + ".input");
        std::ifstream f(path);
        std::stringstream have;
        have << f.rdbuf();
        // A script that does not exist reads as empty text and is therefore reported like one that
        // differs.
        if (have.str() != m->Text()) {
            std::fprintf(
                stderr, "scenario_maker: %s is not what the content makes now; run scenario_maker write %s\n",
                path.string().c_str(), dir.c_str());
            ++stale;
        }
    }
    return stale ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: scenario_maker write|check|screens DIR\n");
        return 2;
    }
    const std::string verb = argv[1], dir = argv[2];
    // Where text lays out by its measured width, it is measured with the shipped fonts.
    ink::SetDefaultFonts(ink::ReadPackFonts(inktest::ShippedPack()));
    // The game's own lines (unlocks, sign-in) are not what the maker reports.
    ink::Log::SetSink([](ink::LogLevel level, std::string_view line) {
        if (level == ink::LogLevel::Error)
            std::fprintf(stderr, "game: %.*s\n", int(line.size()), line.data());
    });
    try {
        if (verb == "write") return Write(dir, kJobs, ".input");
        if (verb == "check") return Check(dir);
        if (verb == "screens")
            return Write(dir,
                         {ScreensJob, ScreensInkMachine, ScreensFewerStars(1, 1, {MajorShades::Blue}),
                          ScreensFewerStars(2, 7, {MajorShades::Orange, MajorShades::Black})},
                         ".input");
    } catch (const std::exception& e) {
        std::fprintf(stderr, "scenario_maker: %s\n", e.what());
        return 1;
    }
    std::fprintf(stderr, "usage: scenario_maker write|check|screens DIR\n");
    return 2;
}
