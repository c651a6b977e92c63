#pragma once
// Pictures a game keeps for the player (finished work, say), newest first, in a folder of their
// own: one PNG a picture, and an index (index.json) that names them in order with a label each.
//
// It survives kills. A picture is written under a temporary name, flushed and renamed once whole,
// and only then does the index name it; the index itself is replaced the same way, so a kill leaves
// the old index or the new one, never a torn one, and never an entry whose file is not whole. Files
// that no entry names (a picture whose entry the kill came before, a temporary file) are removed when
// the album opens. A picture file damaged or removed from outside stays an entry; Load says so.
//
// The album keeps at most `limit` pictures: one more drops the oldest. Shrinking, encoding and every
// file operation run on the album's own thread, in the order they were asked for; the list of
// entries changes at once, on the caller's thread, and an entry is on disk once Written says so.
// With no folder the album keeps everything in memory (tests).
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Image.h"

namespace ink {

struct AlbumEntry
{
    std::string id;      // "work-12": also the file's name, without ".png"
    std::string key;     // what the picture is of; a new picture with the same key replaces it
    std::string label;   // shown with the picture
    int64_t keptAt = 0;  // seconds since 1970 (UTC)
    uint64_t bytes = 0;  // the file's size, once written
    int width = 0, height = 0;
    bool written = false;  // the file is whole on disk and the index names it
};

class PictureAlbum
{
  public:
    struct Settings
    {
        std::filesystem::path folder;  // empty: in memory only
        int limit = 40;
        // Pictures are shrunk to fit in this before they are kept (a phone screen at half size).
        int maxWidth = 540, maxHeight = 1200;
        // A pause half-way through writing each picture, so that the kill test can kill the game
        // with a picture half on disk (INK_GALLERY_WRITE_PAUSE_MS of the desktop services); 0 else.
        int pauseInWriteMs = 0;
        // A run that replays exactly (a fixed clock): LoadLater returns once the picture is read,
        // so the answer reaches the game at the same frame however busy the machine is.
        bool lockstep = false;
    };
    static constexpr const char* kIndexName = "index.json";

    explicit PictureAlbum(Settings settings);
    ~PictureAlbum();  // waits for the writes asked for so far
    PictureAlbum(const PictureAlbum&) = delete;
    PictureAlbum& operator=(const PictureAlbum&) = delete;

    // Newest first.
    std::vector<AlbumEntry> Entries() const;
    std::optional<AlbumEntry> Find(const std::string& id) const;
    // Keeps `picture` as the newest entry (an entry with the same non-empty key goes) and returns
    // the new entry's id; empty for an empty picture.
    std::string Add(PixelData picture, const std::string& key, const std::string& label, int64_t keptAt);
    // False when no entry has that id.
    bool Remove(const std::string& id);
    // The entry's picture; empty (logged) when its file is missing or damaged.
    std::optional<PixelData> Load(const std::string& id) const;
    // The same, read on the album's thread after everything asked for before it, and handed to
    // `done` there: a viewer that must not wait for the disk posts it on to its own thread.
    void LoadLater(const std::string& id, std::function<void(std::optional<PixelData>)> done);
    // Where the entry's file is (empty in memory).
    std::filesystem::path PathOf(const std::string& id) const;
    // The bytes the kept pictures take.
    uint64_t BytesUsed() const;
    int limit() const { return settings_.limit; }
    const std::filesystem::path& folder() const { return settings_.folder; }
    // Returns once everything asked for so far is done.
    void FinishWrites();
    // Why the index could not be read when the album opened (it then starts empty); empty if it could.
    const std::string& openProblem() const { return openProblem_; }

  private:
    void Open();
    void Post(std::function<void()> job);
    void Run();
    // On the album's thread: the index of the written entries, replaced whole.
    void WriteIndex();
    std::string IndexText() const;  // with mutex_ held

    Settings settings_;
    mutable std::mutex mutex_;
    std::vector<AlbumEntry> entries_;                     // newest first
    std::map<std::string, std::vector<uint8_t>> memory_;  // the files, without a folder
    int64_t nextNumber_ = 1;
    std::string openProblem_;

    std::mutex jobsMutex_;
    std::condition_variable wake_, idle_;
    std::deque<std::function<void()>> jobs_;
    bool busy_ = false, stop_ = false;
    std::thread thread_;
};

// Writes `bytes` to `path` so that a kill at any moment leaves either the old file or the whole new
// one: a temporary file beside it, flushed to the disk, renamed over it, and the folder flushed.
// `pauseMs` waits half-way through the bytes (for kill tests).
bool ReplaceFileWhole(const std::filesystem::path& path, const std::vector<uint8_t>& bytes, int pauseMs = 0);

}  // namespace ink
