/*
 * Draws the current design into the platform's picture album and runs the paged screen that lists,
 * opens, shares and deletes the kept works. Laying out a page copies the album's entries into
 * shown_, and the slots, the paging and the opening of a work index that copy together with page_.
 * Pictures arrive some time after they are asked for, so an arriving one is matched by id against
 * what its image stands for by then. openId_ names the work in the large view and has to be set
 * before its picture is requested.
 */
#include "game/Scripts/Managers/GalleryManager.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/NamedValues.h"
#include "engine/platform/Platform.h"
#include "engine/render/Texture.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "game/Scripts/EngineTypes.h"
#include "game/Scripts/Managers/GameManager.h"
#include "game/Scripts/Managers/ScreenManager.h"
#include "game/Scripts/Managers/SoundManager.h"

namespace game {

using ID = ScreenManager::ScreenID;

GalleryManager::GalleryManager() = default;
GalleryManager::GalleryManager(const GalleryManager& other) = default;
GalleryManager::~GalleryManager() = default;

void GalleryManager::Awake()
{
    RegisterQueries();
}

void GalleryManager::OnDestroy()
{
    std::lock_guard lock(posts_.gate->mutex);
    posts_.gate->open = false;
}

ink::PictureAlbum* GalleryManager::Album() const
{
    return runtime().services().album;
}

// Sizes from 1024 * 1024 bytes up read in MB with one decimal. Smaller ones round up to whole KB,
// so a tiny file does not read as 0 KB: 1 byte gives 1 KB, and 1536 bytes give (1536 + 1023) /
// 1024 = 2 KB.
std::string GalleryManager::SpaceLine(std::size_t works, uint64_t bytes, int limit)
{
    char size[32];
    if (bytes >= 1024 * 1024)
        std::snprintf(size, sizeof size, "%.1f MB", double(bytes) / (1024.0 * 1024.0));
    else
        std::snprintf(size, sizeof size, "%d KB", int((bytes + 1023) / 1024));
    return std::to_string(works) + (works == 1 ? " work, " : " works, ") + size + " (at most " +
           std::to_string(limit) + ")";
}

bool GalleryManager::KeepWork(const std::string& key, const std::string& label)
{
    ink::PictureAlbum* album = Album();
    if (!album || !SM) return false;
    ScreenManager& sm = *SM;
    // The screenshot mode for the one drawing, then everything as it was: the finishing hand too.
    const bool freestyle = ScreenManager::IsFreestyle;
    // A screen already in screenshot mode is switched neither in nor out, so the caller finds it
    // in the mode it left it in.
    const bool already = sm.inScreenShotMode();
    ink::SceneObject* hand = sm.HandFinishTool ? &sm.HandFinishTool->gameObject() : nullptr;
    const bool handShown = hand && hand->activeSelf();
    if (!already) freestyle ? sm.TriggerScreenShotMode_FS(false) : sm.TriggerScreenShotMode(false);
    std::optional<ink::PixelData> picture = runtime().DrawFrameNow();
    if (!already) freestyle ? sm.TriggerScreenShotMode_FS(true) : sm.TriggerScreenShotMode(true);
    // Set back to the state noted before the mode switch. This and the mode come before the check
    // of the picture, so a failed drawing restores the screen as well.
    if (hand) hand->SetActive(handShown);
    if (!picture) return false;
    // Ten million ticks make a second: 25,000,000 ticks past the epoch give 2.
    const int64_t seconds = (Now().utcTicks() - ink::DateTime::kUnixEpochTicks) / 10'000'000;
    // An empty result from the album counts as not kept, so false covers more than a failed
    // drawing.
    return !album->Add(std::move(*picture), key, label, seconds).empty();
}

// ---- The screen ----

void GalleryManager::OnOpenGallery()
{
    // With a screen controller the gallery opens from the title only. Without one there is no such
    // check and no title to hide.
    if (SM) {
        if (ScreenManager::CurrentScreen != ID::TitleScreen) return;
        if (GM && GM->SoundM) GM->SoundM->PlayButtonClick();
        if (SM->TitleScreen) SM->TitleScreen->SetActive(false);
        if (SM->Leaderboard) SM->Leaderboard->SetActive(false);
    }
    ScreenManager::CurrentScreen = ID::GalleryScreen;
    GalleryScreen->SetActive(true);
    WorkView->SetActive(false);
    ShowPage(0);
}

void GalleryManager::OnCloseGallery()
{
    if (GM && GM->SoundM) GM->SoundM->PlayButtonClick();
    WorkView->SetActive(false);
    GalleryScreen->SetActive(false);
    if (SM) {
        if (SM->TitleScreen) SM->TitleScreen->SetActive(true);
        if (SM->Leaderboard) SM->Leaderboard->SetActive(true);
    }
    ScreenManager::CurrentScreen = ID::TitleScreen;
}

void GalleryManager::OnPreviousPage()
{
    if (page_ > 0) ShowPage(page_ - 1);
}

void GalleryManager::OnNextPage()
{
    // Goes by the list as last laid out. With 12 works, index 1 is the last page, as (1 + 1) * 6
    // is not below 12; a thirteenth work opens index 2.
    if ((page_ + 1) * kSlotsPerPage < static_cast<int>(shown_.size())) ShowPage(page_ + 1);
}

// Takes a fresh list from the album each time, so calling it again with the same page shows
// additions and removals. shown_ and page_ are settled before the slots are filled, because
// ShownIn reads both when a picture arrives.
void GalleryManager::ShowPage(int page)
{
    ink::PictureAlbum* album = Album();
    shown_ = album ? album->Entries() : std::vector<ink::AlbumEntry>{};
    // Rounds up and gives one page even for an empty list: 13 works make (13 + 5) / 6 = 3 pages,
    // no works make 1.
    const int pages = std::max(1, (static_cast<int>(shown_.size()) + kSlotsPerPage - 1) / kSlotsPerPage);
    // Catches a page that no longer exists: deleting the thirteenth work from index 2 leaves two
    // pages, and the view falls back to index 1.
    page_ = std::clamp(page, 0, pages - 1);
    for (int i = 0; i < static_cast<int>(Slots.size()); ++i) {
        Slot& slot = Slots[i];
        const int at = page_ * kSlotsPerPage + i;
        const bool used = at < static_cast<int>(shown_.size());
        slot.root->SetActive(used);
        if (!used) continue;
        slot.label->text = shown_[at].label;
        ShowPicture(shown_[at].id, slot.picture, slot.placeholder);
    }
    if (EmptyNotice) EmptyNotice->SetActive(shown_.empty());
    if (SpaceText)
        SpaceText->text =
            SpaceLine(shown_.size(), album ? album->BytesUsed() : 0, album ? album->limit() : 0);
    if (PageText) {
        PageText->text = std::to_string(page_ + 1) + " / " + std::to_string(pages);
        PageText->gameObject().SetActive(pages > 1);
    }
    if (PreviousPage) PreviousPage->SetActive(page_ > 0);
    if (NextPage) NextPage->SetActive(page_ + 1 < pages);
}

void GalleryManager::ShowPicture(const std::string& id, ink::Ref<ink::Image> image,
                                 ink::Ref<ink::SceneObject> placeholder)
{
    // The old picture goes first, since the image may have shown another work and the new one
    // comes later or not at all.
    image->sprite = {};
    image->gameObject().SetActive(false);
    placeholder->SetActive(true);
    ink::PictureAlbum* album = Album();
    if (!album) return;
    // Read on the album's thread; the picture lands on the main thread, on its slot if the slot
    // still shows that work. A picture that cannot be read leaves the placeholder.
    ink::Dispatcher* dispatcher = &runtime().dispatcher();
    std::shared_ptr<ink::Lifetime> life = GetLifetime();
    album->LoadLater(id,
                     [this, dispatcher, life, image, placeholder, id](std::optional<ink::PixelData> pixels) {
                         // Held by a shared pointer so that copies of the posted function share
                         // one pixel buffer, and so that the pixels can be moved out of it inside
                         // a lambda that is not mutable.
                         auto read = std::make_shared<std::optional<ink::PixelData>>(std::move(pixels));
                         dispatcher->Post([this, life, image, placeholder, id, read] {
                             if (!life->alive || !image || !placeholder || !read->has_value()) return;
                             if (ShownIn(*image) != id) return;  // the page moved on meanwhile
                             image->sprite = ink::Sprite::Create(ink::Texture::FromPixels(std::move(**read)));
                             image->preserveAspect = true;
                             image->gameObject().SetActive(true);
                             placeholder->SetActive(false);
                         });
                     });
}

std::string GalleryManager::ShownIn(const ink::Image& image) const
{
    // Closing the large view empties openId_, so a picture that arrives for it afterwards no
    // longer matches the id it was asked for.
    if (WorkPicture.get() == &image) return openId_;
    for (int i = 0; i < static_cast<int>(Slots.size()); ++i) {
        const int at = page_ * kSlotsPerPage + i;
        if (Slots[i].picture.get() == &image && at < static_cast<int>(shown_.size())) return shown_[at].id;
    }
    return {};
}

void GalleryManager::OnOpenWork(int slot)
{
    // The slot number counts within the page: slot 1 on page index 2 is entry 2 * 6 + 1 = 13. A
    // slot past the end of the list is ignored.
    const int at = page_ * kSlotsPerPage + slot;
    if (at < 0 || at >= static_cast<int>(shown_.size())) return;
    if (GM && GM->SoundM) GM->SoundM->PlayButtonClick();
    openId_ = shown_[at].id;
    WorkLabel->text = shown_[at].label;
    WorkView->SetActive(true);
    // Both are set on every opening, because a confirmed deletion closes the view with the
    // question still up and the actions still hidden.
    WorkActions->SetActive(true);
    DeleteConfirm->SetActive(false);
    ShowPicture(openId_, WorkPicture, WorkPlaceholder);
    ScreenManager::CurrentScreen = ID::GalleryWorkScreen;
}

void GalleryManager::OnCloseWork()
{
    if (GM && GM->SoundM) GM->SoundM->PlayButtonClick();
    WorkView->SetActive(false);
    openId_.clear();
    ScreenManager::CurrentScreen = ID::GalleryScreen;
}

void GalleryManager::OnShareWork()
{
    if (GM && GM->SoundM) GM->SoundM->PlayButtonClick();
    ink::PictureAlbum* album = Album();
    ink::Platform* platform = runtime().services().platform;
    // Without an album, or with an empty path for the work, the platform is not asked and the
    // player gets the failure text.
    const std::string path = album ? album->PathOf(openId_).string() : std::string();
    const bool shared = platform && !path.empty() && platform->ShareFile(path, "image/png");
    if (GM) GM->ShowToastMessage(shared ? ScreenManager::kSharingText : kShareFailedText);
}

void GalleryManager::OnDeleteWork()
{
    if (GM && GM->SoundM) GM->SoundM->PlayButtonClick();
    WorkActions->SetActive(false);
    DeleteConfirm->SetActive(true);
}

void GalleryManager::OnDeleteCancelled()
{
    if (GM && GM->SoundM) GM->SoundM->PlayButtonClick();
    DeleteConfirm->SetActive(false);
    WorkActions->SetActive(true);
}

void GalleryManager::OnDeleteConfirmed()
{
    // The removal needs openId_, which OnCloseWork clears, so it comes first. OnCloseWork also
    // plays the click, and the new layout then drops the entry and corrects the page if it was the
    // last one there.
    if (ink::PictureAlbum* album = Album()) album->Remove(openId_);
    OnCloseWork();
    ShowPage(page_);
}

// The queries answer from the live album and interface. An empty optional means there is nothing
// to answer from, such as a closed screen, and differs from an answer like "none".
void GalleryManager::RegisterQueries()
{
    using Answer = std::optional<std::string>;
    auto& values = runtime().queries();
    // The works the gallery keeps, newest first, by label: "Lily Hart | Flowers"; "none".
    values.Register("gallery", *this, [this](const std::string&) -> Answer {
        // Asks the album itself and not shown_, so it answers with the gallery closed and includes
        // works kept since the last layout.
        ink::PictureAlbum* album = Album();
        if (!album) return std::nullopt;
        std::string out;
        for (const ink::AlbumEntry& e : album->Entries()) out += (out.empty() ? "" : " | ") + e.label;
        return out.empty() ? "none" : out;
    });
    values.Register("gallery-space", *this, [this](const std::string&) -> Answer {
        if (!SpaceText || !GalleryScreen || !GalleryScreen->activeInHierarchy()) return std::nullopt;
        return SpaceText->text;
    });
    // On the gallery screen: how many of the shown works show their picture, and how many the
    // placeholder.
    values.Register("gallery-pictures", *this, [this](const std::string&) -> Answer {
        if (!GalleryScreen || !GalleryScreen->activeInHierarchy()) return std::nullopt;
        int pictures = 0, placeholders = 0;
        for (const Slot& s : Slots) {
            // Slots without a work are hidden and not counted. A page of four works with one still
            // loading answers "3 shown, 1 placeholders".
            if (!s.root || !s.root->activeSelf()) continue;
            if (s.picture && s.picture->gameObject().activeSelf())
                ++pictures;
            else
                ++placeholders;
        }
        return std::to_string(pictures) + " shown, " + std::to_string(placeholders) + " placeholders";
    });
    values.Register("gallery-work", *this, [this](const std::string&) -> Answer {
        if (!WorkView || !WorkView->activeInHierarchy()) return std::nullopt;
        // The image is activated only once its pixels are in, so a work still loading and one that
        // could not be read both answer with "(placeholder)".
        const bool picture = WorkPicture && WorkPicture->gameObject().activeSelf();
        return WorkLabel->text + (picture ? "" : " (placeholder)");
    });
}

}  // namespace game
