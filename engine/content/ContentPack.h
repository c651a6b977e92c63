#pragma once
// The game's content in one file, made at build time by the content compiler: the catalogue and
// data files, artwork already made into triangles, sounds and fonts, each an entry by name
// ("designs/C1_T0.art", "catalogue/clients.json", "fonts/regular.ttf").
//
// Read through SDL_RWops, which reads a file on the desktop and, for a relative path on Android,
// the APK's assets. The pack has a format version, a checksum (XXH3, 64 bits) of its header and
// of its index, and one of every entry: a pack of another version, a truncated one and a damaged one are
// refused with a ContentError that says which, never read as content.
//
// Layout (little-endian): a 48-byte header ("INKPACK" and a zero byte, the format version and the
// number of entries (u32 each), where the index starts, how long it is, its checksum and the
// header's own (u64 each)), the entries' bytes, then the index: for each entry in name order its
// name (u16 length and bytes), offset, size and checksum (u64 each).
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/ContentError.h"

namespace ink {

inline constexpr uint32_t kContentPackVersion = 1;
inline constexpr const char* kContentPackFileName = "content.pack";
// The two faces every line of text is drawn with.
inline constexpr const char* kRegularFontEntry = "fonts/regular.ttf";
inline constexpr const char* kBoldFontEntry = "fonts/bold.ttf";

class ContentPack
{
  public:
    // Opens the pack and checks its header and index; entries are read when asked for. Throws
    // ContentError: "content pack PATH: WHAT".
    static std::shared_ptr<const ContentPack> Open(const std::string& path);
    // The same over bytes in memory (tests, fuzzing); `name` stands for the path in messages.
    static std::shared_ptr<const ContentPack> FromMemory(std::vector<uint8_t> bytes, const std::string& name);

    ~ContentPack();
    ContentPack(const ContentPack&) = delete;
    ContentPack& operator=(const ContentPack&) = delete;

    const std::string& name() const { return name_; }
    bool Has(std::string_view entry) const;
    // The entries whose names start with `prefix`, in name order (the pack's index stands in for
    // listing a folder).
    std::vector<std::string> Names(std::string_view prefix = {}) const;
    // The entry's bytes, checked against its checksum. Throws ContentError for a missing entry,
    // a read that fails and bytes that do not match.
    std::vector<uint8_t> Read(std::string_view entry) const;
    // The same into `bytes` (resized), whose storage a run of reads can share.
    void ReadInto(std::string_view entry, std::vector<uint8_t>& bytes) const;
    std::string ReadText(std::string_view entry) const;

  private:
    struct Source;
    struct Entry
    {
        std::string name;
        uint64_t offset = 0, size = 0, checksum = 0;
    };
    ContentPack(std::unique_ptr<Source> source, std::string name);
    void ReadIndex();
    const Entry* Find(std::string_view entry) const;
    [[noreturn]] void Fail(const std::string& why) const;

    std::unique_ptr<Source> source_;
    std::string name_;
    std::vector<Entry> entries_;  // in name order
};

// Where the game looks for its pack when no --content is given: beside the executable (SDL's base
// path), or the bare file name where there is no base path (Android, whose SDL reads a relative
// name from the APK's assets).
std::string DefaultContentPackPath();

// Makes a pack: entries added in any order, written in name order.
class PackWriter
{
  public:
    // Throws ContentError for an empty name, a name used twice or one over 65535 bytes.
    void Add(const std::string& name, std::vector<uint8_t> bytes);
    void Add(const std::string& name, const std::string& text);
    std::size_t entryCount() const { return entries_.size(); }
    // The whole pack.
    std::vector<uint8_t> Bytes() const;
    // Written to PATH.tmp and renamed over PATH, so a failed write never leaves half a pack where
    // the game looks. Throws ContentError.
    void WriteFile(const std::string& path) const;

  private:
    std::vector<std::pair<std::string, std::vector<uint8_t>>> entries_;
};

}  // namespace ink
