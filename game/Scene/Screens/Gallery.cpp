// The gallery: the player's finished work, six pictures to a page (three across, two down), newest
// first, each with its client's name or its design's category; the space the pictures take under
// the heading; page arrows along the bottom. A picture pressed opens large over it, with share and
// delete (delete asks once more). A picture still loading, or one that cannot be read, shows the
// placeholder.
#include "engine/render/VectorImage.h"
#include "game/Scene/Screens/Kit.h"
#include "game/Scene/Screens/Screens.h"
#include "game/Scripts/Managers/GalleryManager.h"
#include "game/Scripts/Managers/GameManager.h"
#include "game/Scripts/Managers/ScreenManager.h"

namespace game {

using namespace kit;

namespace {

// One manager object is created and handed every widget it has to change later: six picture slots,
// the page controls, the empty notice and the large view of one picture. Pressing a slot sends the
// manager its position on the page, while the large view's buttons send no index, so the manager
// has to remember which picture is open. Slots, notice and both screens are built hidden and wait
// to be activated. The large view is built last, as a sibling of the gallery screen on the same
// canvas, so it draws above it.
constexpr ink::Vec2 kCardSize{320, 600};
// The height follows from the width: 290 * 16 / 9 is about 515.
constexpr ink::Vec2 kPictureBox{290, 515};  // 9:16, the shape of the screen it was drawn on
// A step of 345 leaves 25 between cards 320 wide, and the outer edges fall at -505 and 505.
constexpr float kColumns[3] = {-345, 0, 345};
// Cards 600 high span 20 to 620 and -610 to -10, which leaves 30 between the rows and keeps them
// clear of the space line above and the arrows below.
constexpr float kRows[2] = {320, -310};

// The faded camera in a frame: a picture that is loading, missing or damaged.
ink::SceneObject& Placeholder(ink::Scene& scene, const SceneContent& content, ink::SceneObject& parent,
                              ink::Vec2 pos, ink::Vec2 size)
{
    ink::Image& frame = Card(scene, "Placeholder", parent, pos, size, {0.84f, 0.77f, 0.7f, 1}, 24);
    // Both sides come from the width, so the icon stays square in a tall frame: 116 in a slot, 304
    // in the large view.
    ink::VectorImage& icon = Picture(scene, "Icon", frame.gameObject(), {0, 0},
                                     {size.x * 0.4f, size.x * 0.4f}, Icon(content, "camera"));
    // Only the alpha is changed, so the icon keeps whatever tint it was given.
    ink::Color faded = icon.color();
    faded.a = 0.45f;
    icon.SetColor(faded);
    return frame.gameObject();
}

// Starts hidden. Callers make it after a placeholder of the same place and size, so the
// placeholder shows until the picture is activated over it. The aspect is preserved, so a picture
// of another shape is fitted into the box and not stretched.
ink::Image& PictureImage(ink::Scene& scene, ink::SceneObject& parent, ink::Vec2 pos, ink::Vec2 size)
{
    ink::Image& picture = Panel(scene, "Picture", parent, pos, size, kWhite);
    picture.preserveAspect = true;
    picture.gameObject().SetActive(false);
    return picture;
}

void BuildWorkView(ink::Scene& scene, const SceneContent& content, GalleryManager& gallery,
                   ink::SceneObject& canvas)
{
    ink::Ref<GalleryManager> g = &gallery;
    ink::SceneObject& view = FullScreen(scene, "GalleryWorkScreen", canvas);
    // Presses stop at the view: the gallery's pictures lie under it.
    ink::SpanScreen(
        Panel(scene, "Backdrop", view, {0, 0}, ink::Runtime::kCanvasReference, kBackdrop).gameObject())
        .gameObject()
        .AddComponent<ink::InputBlocker>();
    Anchor(IconButton(scene, "BackButton", view, {-440, 860}, 130, Icon(content, "back"),
                      [g] { g->OnCloseWork(); }),
           kTopLeft);
    gallery.WorkLabel =
        &Anchor(Label(scene, "Label", view, {60, 860}, {760, 90}, "", kHeadingType * 0.8f, kInk, true), kTop);
    // Again close to 9:16. Centred at 90 it spans -585 to 765, between the label above and the
    // delete question, whose top is at -685 + 70 = -615.
    const ink::Vec2 box{760, 1350};
    gallery.WorkPlaceholder = &Placeholder(scene, content, view, {0, 90}, box);
    gallery.WorkPicture = &PictureImage(scene, view, {0, 90}, box);

    // Share and delete sit under one parent so that they can be hidden and shown together.
    ink::SceneObject& actions = Anchor(Element(scene, "Actions", view, {0, -770}, {1000, 150}), kBottom);
    TextButton(scene, "ShareButton", actions, {-230, 0}, {420, 140}, "SHARE", Style::Primary,
               [g] { g->OnShareWork(); });
    TextButton(scene, "DeleteButton", actions, {230, 0}, {420, 140}, "DELETE", Style::Quiet,
               [g] { g->OnDeleteWork(); });
    gallery.WorkActions = &actions;

    // Takes the same place as the actions, so only one of the two groups should be active at a
    // time. KEEP IT lies where DELETE was, so a second tap on the same spot keeps the picture.
    ink::SceneObject& confirm =
        Anchor(Element(scene, "DeleteConfirm", view, {0, -770}, {1000, 150}), kBottom);
    Label(scene, "Question", confirm, {0, 120}, {900, 70}, "Delete this picture for good?", kBodyType, kInk,
          true);
    TextButton(scene, "DeleteItButton", confirm, {-230, 0}, {420, 140}, "DELETE IT", Style::Primary,
               [g] { g->OnDeleteConfirmed(); });
    TextButton(scene, "KeepItButton", confirm, {230, 0}, {420, 140}, "KEEP IT", Style::Secondary,
               [g] { g->OnDeleteCancelled(); });
    confirm.SetActive(false);
    gallery.DeleteConfirm = &confirm;
    view.SetActive(false);
    gallery.WorkView = &view;
}

}  // namespace

void BuildGalleryScreen(ink::Scene& scene, const SceneContent& content, SceneRefs& refs)
{
    // The manager has an object of its own, outside the screen, so it stays active while the
    // gallery screen is hidden.
    auto& gallery = scene.CreateObject("GalleryManager").AddComponent<GalleryManager>();
    gallery.SM = refs.sm;
    gallery.GM = refs.gm;
    refs.sm->Gallery = &gallery;
    ink::Ref<GalleryManager> g = &gallery;

    ink::SceneObject& screen = FullScreen(scene, "GalleryScreen", *refs.canvas);
    // The blocker stops presses from reaching screens that lie under the gallery.
    ink::SpanScreen(
        Panel(scene, "Backdrop", screen, {0, 0}, ink::Runtime::kCanvasReference, kBackdrop).gameObject())
        .gameObject()
        .AddComponent<ink::InputBlocker>();
    Anchor(IconButton(scene, "BackButton", screen, {-440, 860}, 130, Icon(content, "back"),
                      [g] { g->OnCloseGallery(); }),
           kTopLeft);
    Anchor(Label(scene, "Heading", screen, {0, 860}, {600, 100}, "GALLERY", kHeadingType, kInk, true), kTop);
    gallery.SpaceText =
        &Anchor(Label(scene, "Space", screen, {0, 760}, {900, 60}, "", kCaptionType, kMuted), kTop);

    for (int row = 0; row < 2; ++row)
        for (int column = 0; column < 3; ++column) {
            // Counts along the rows: row 1, column 2 gives 5. The slots are stored in this same
            // order, so the index a press sends also finds its entry in Slots. It is a place on
            // the page, from 0 to 5, not a place in the whole gallery.
            const int index = row * 3 + column;
            ink::Image& card = Card(scene, "Work" + std::to_string(index), screen,
                                    {kColumns[column], kRows[row]}, kCardSize, kPaper, 30);
            ink::SceneObject& slotObject = card.gameObject();
            GalleryManager::Slot slot;
            slot.root = &slotObject;
            // Raised by 30 to leave room for the label: the picture ends at -227.5 and the label
            // begins at -237.
            slot.placeholder = &Placeholder(scene, content, slotObject, {0, 30}, kPictureBox);
            slot.picture = &PictureImage(scene, slotObject, {0, 30}, kPictureBox);
            slot.label =
                &Label(scene, "Label", slotObject, {0, -265}, {300, 56}, "", kCaptionType, kInk, true);
            PressableRim(scene, slotObject, 30, 4);
            ButtonOn(slotObject, [g, index] { g->OnOpenWork(index); });
            // Hidden until there is a picture for it, so a page that is not full shows no blank
            // cards.
            slotObject.SetActive(false);
            // The slot is stored as a copy, so its fields must be filled in before this line.
            gallery.Slots.push_back(slot);
        }

    ink::SceneObject& empty = Element(scene, "EmptyNotice", screen, {0, 200}, {900, 300});
    Label(scene, "Heading", empty, {0, 60}, {900, 80}, "Nothing here yet", kHeadingType * 0.8f, kInk, true);
    Label(scene, "Text", empty, {0, -40}, {900, 120},
          "Finish a client's tattoo, or save a freestyle design, and it is kept here.", kBodyType, kMuted);
    empty.SetActive(false);
    gallery.EmptyNotice = &empty;

    gallery.PreviousPage = &Anchor(IconButton(scene, "PreviousPage", screen, {-300, -760}, 130,
                                              Icon(content, "arrow-left"), [g] { g->OnPreviousPage(); }),
                                   kBottom);
    gallery.NextPage = &Anchor(IconButton(scene, "NextPage", screen, {300, -760}, 130,
                                          Icon(content, "arrow-right"), [g] { g->OnNextPage(); }),
                               kBottom);
    // Stands between the arrows, with 85 free on either side; the text is a starting value for the
    // manager to replace.
    gallery.PageText =
        &Anchor(Label(scene, "Page", screen, {0, -760}, {300, 70}, "1 / 1", kBodyType, kInk, true), kBottom);

    screen.SetActive(false);
    gallery.GalleryScreen = &screen;
    // The view hangs from the canvas and not from the gallery screen, so hiding the gallery does
    // not hide an open picture; each has to be closed by itself.
    BuildWorkView(scene, content, gallery, *refs.canvas);
}

}  // namespace game
