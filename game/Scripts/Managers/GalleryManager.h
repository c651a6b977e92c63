#pragma once
// The gallery: the player's finished work, kept as pictures. Every finished job and every freestyle
// design saved or finished is drawn once, at that moment, as the screenshot mode shows it, and
// handed to the platform's picture album (the data folder's gallery/ folder: the album shrinks,
// encodes and writes it on its own thread, and keeps an index that survives kills). The gallery
// screen lists them, newest first, six to a page; one opens large, to share or delete.
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/PictureAlbum.h"

namespace ink {
class Image;
class TextLabel;
}  // namespace ink

namespace game {

class ScreenManager;
class GameManager;

class GalleryManager final : public ink::Component
{
    INK_COMPONENT(GalleryManager)
  public:
    static constexpr int kSlotsPerPage = 6;
    static constexpr const char* kShareFailedText = "The picture could not be shared.";

    GalleryManager();
    GalleryManager(const GalleryManager& other);
    ~GalleryManager() override;

    struct Slot
    {
        ink::Ref<ink::SceneObject> root;
        ink::Ref<ink::Image> picture;
        ink::Ref<ink::SceneObject> placeholder;  // shown while the picture loads, or when it cannot
        ink::Ref<ink::TextLabel> label;
    };

    ink::Ref<ScreenManager> SM;
    ink::Ref<GameManager> GM;
    ink::Ref<ink::SceneObject> GalleryScreen;
    std::vector<Slot> Slots;
    ink::Ref<ink::TextLabel> SpaceText;
    ink::Ref<ink::SceneObject> EmptyNotice;
    ink::Ref<ink::SceneObject> PreviousPage, NextPage;
    ink::Ref<ink::TextLabel> PageText;
    // One work, large.
    ink::Ref<ink::SceneObject> WorkView;
    ink::Ref<ink::Image> WorkPicture;
    ink::Ref<ink::SceneObject> WorkPlaceholder;
    ink::Ref<ink::TextLabel> WorkLabel;
    ink::Ref<ink::SceneObject> WorkActions;    // share and delete
    ink::Ref<ink::SceneObject> DeleteConfirm;  // "delete it" and "keep it"

    void Awake() override;
    void OnDestroy() override;

    // Draws the design as the screenshot mode shows it now and keeps it, labelled `label`; a
    // non-empty `key` replaces the picture kept before under it. False when nothing could be drawn.
    bool KeepWork(const std::string& key, const std::string& label);

    // The title's gallery button, and the screen's own controls.
    void OnOpenGallery();
    void OnCloseGallery();
    void OnPreviousPage();
    void OnNextPage();
    void OnOpenWork(int slot);
    void OnCloseWork();
    void OnShareWork();
    void OnDeleteWork();
    void OnDeleteConfirmed();
    void OnDeleteCancelled();

    int page() const { return page_; }
    // "12 works, 3.4 MB (at most 36)".
    static std::string SpaceLine(std::size_t works, uint64_t bytes, int limit);

  private:
    ink::PictureAlbum* Album() const;
    void ShowPage(int page);
    // The picture of `id` into `image` once read, or the placeholder kept.
    void ShowPicture(const std::string& id, ink::Ref<ink::Image> image,
                     ink::Ref<ink::SceneObject> placeholder);
    // The work whose picture `image` shows now (empty for none).
    std::string ShownIn(const ink::Image& image) const;
    void RegisterQueries();

    // Pictures read on the album's thread are posted to the main thread through this, and not at all
    // once the gallery is gone (the runtime and its dispatcher may go soon after it).
    struct PostGate
    {
        std::mutex mutex;
        bool open = true;
    };
    struct Gate
    {
        std::shared_ptr<PostGate> gate = std::make_shared<PostGate>();
        Gate() = default;
        Gate(const Gate&) : Gate() {}  // a copy of the component posts through a gate of its own
        Gate& operator=(const Gate&) { return *this; }
    };
    Gate posts_;
    std::vector<ink::AlbumEntry> shown_;  // the entries when the list was last laid out
    int page_ = 0;
    std::string openId_;
};

}  // namespace game
