/*
 * Reads content packs and builds them. Opening wraps the bytes in a Source, then ReadIndex checks
 * header and index and fills entries_, the sorted list that lookups search and that stays
 * unchanged afterwards. A read finds its entry there, copies the bytes out under the Source's lock
 * and compares their checksum. PackWriter goes the other way: it gathers entries in memory, lays
 * them out in the order ReadIndex demands and replaces the file through a temporary one.
 */
#include "engine/content/ContentPack.h"

#include <SDL.h>
#include <xxhash.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <mutex>

#include "engine/content/Bytes.h"

namespace ink {
namespace {

constexpr char kMagic[8] = {'I', 'N', 'K', 'P', 'A', 'C', 'K', '\0'};
// 8 magic bytes, two u32 and four u64: 8 + 8 + 32 = 48. The entries' bytes start right after it.
constexpr std::size_t kHeaderSize = 48;
// Bytes an index entry takes besides its name.
constexpr std::size_t kIndexEntryFixed = 2 + 8 + 8 + 8;

// XXH3: a start checks every byte of the pack, some 20 MB; CRC-32 took a fifth of the start.
uint64_t Checksum(const uint8_t* data, std::size_t size)
{
    return XXH3_64bits(data, size);
}

}  // namespace

// The bytes behind a pack: an SDL_RWops kept open for the pack's life (and, for a pack in memory,
// the bytes it reads). Reads are serialised: one position for every reader.
struct ContentPack::Source
{
    std::vector<uint8_t> memory;
    SDL_RWops* rw = nullptr;
    std::mutex lock;

    // The stream is closed in the body, before the members go, so `memory` still stands behind a
    // stream that reads from it.
    ~Source()
    {
        if (rw) SDL_RWclose(rw);
    }
    int64_t Size() { return SDL_RWsize(rw); }
    bool ReadAt(uint64_t offset, uint8_t* out, std::size_t size)
    {
        // Held over the seek and the reads together: another thread's seek in between would move
        // the shared position.
        std::lock_guard held(lock);
        if (SDL_RWseek(rw, static_cast<Sint64>(offset), RW_SEEK_SET) < 0) return false;
        std::size_t done = 0;
        // SDL_RWread may return less than was asked, so it is called until `size` bytes are in.
        // Zero means the end or an error; both count as failure.
        while (done < size) {
            const std::size_t n = SDL_RWread(rw, out + done, 1, size - done);
            if (n == 0) return false;
            done += n;
        }
        return true;
    }
};

std::shared_ptr<const ContentPack> ContentPack::Open(const std::string& path)
{
    auto source = std::make_unique<Source>();
    source->rw = SDL_RWFromFile(path.c_str(), "rb");
    if (!source->rw)
        throw ContentError("content pack " + path + ": cannot be opened (" + SDL_GetError() + ")");
    // The constructor is private, which rules out std::make_shared.
    std::shared_ptr<ContentPack> pack(new ContentPack(std::move(source), path));
    pack->ReadIndex();
    return pack;
}

std::shared_ptr<const ContentPack> ContentPack::FromMemory(std::vector<uint8_t> bytes,
                                                           const std::string& name)
{
    if (bytes.empty()) throw ContentError("content pack " + name + ": not a content pack (0 bytes)");
    auto source = std::make_unique<Source>();
    // Moved in before the stream is made: SDL_RWFromConstMem keeps the pointer and copies nothing,
    // so `memory` must not be resized while the stream is open.
    source->memory = std::move(bytes);
    source->rw = SDL_RWFromConstMem(source->memory.data(), static_cast<int>(source->memory.size()));
    if (!source->rw) throw ContentError("content pack " + name + ": " + SDL_GetError());
    std::shared_ptr<ContentPack> pack(new ContentPack(std::move(source), name));
    pack->ReadIndex();
    return pack;
}

ContentPack::ContentPack(std::unique_ptr<Source> source, std::string name)
    : source_(std::move(source)), name_(std::move(name))
{
}

// Defined here, where Source is complete; the unique_ptr in the header could not delete it there.
ContentPack::~ContentPack() = default;

void ContentPack::Fail(const std::string& why) const
{
    throw ContentError("content pack " + name_ + ": " + why);
}

void ContentPack::ReadIndex()
{
    const int64_t fileSize = source_->Size();
    if (fileSize < 0) Fail(std::string("its size cannot be read (") + SDL_GetError() + ")");
    uint8_t header[kHeaderSize];
    // Reads what there is, up to a whole header, so a short file can still be judged by its magic:
    // 20 bytes that start with it are reported as truncated, 20 others as not a pack.
    if (static_cast<uint64_t>(fileSize) < sizeof kMagic ||
        !source_->ReadAt(0, header, std::min<std::size_t>(kHeaderSize, std::size_t(fileSize))))
        Fail("not a content pack (" + std::to_string(fileSize) + " bytes)");
    if (!std::equal(std::begin(kMagic), std::end(kMagic), header)) Fail("not a content pack");
    if (static_cast<uint64_t>(fileSize) < kHeaderSize)
        Fail("truncated: " + std::to_string(fileSize) + " bytes, shorter than its header");
    bytes::Reader h({header, kHeaderSize}, "content pack " + name_ + ": the header");
    h.Raw(sizeof kMagic);
    // Looked at before the checksum, so a pack of another version is refused as that and not as
    // damaged.
    const uint32_t version = h.U32();
    if (version != kContentPackVersion)
        Fail("format version " + std::to_string(version) + ", but this game reads version " +
             std::to_string(kContentPackVersion) + " (rebuild the content)");
    const uint32_t count = h.U32();
    const uint64_t indexOffset = h.U64();
    const uint64_t indexSize = h.U64();
    const uint64_t indexCrc = h.U64();
    const uint64_t headerCrc = h.U64();
    // The header's own checksum is its last 8 bytes, so it covers the first 40.
    if (Checksum(header, kHeaderSize - 8) != headerCrc) Fail("damaged: its header fails its checksum");
    // The size is compared first so that the subtraction cannot wrap. With a 100-byte file, an
    // index of 50 bytes may start at byte 50 at the latest.
    if (indexOffset < kHeaderSize || indexSize > uint64_t(fileSize) ||
        indexOffset > uint64_t(fileSize) - indexSize)
        Fail("truncated: " + std::to_string(fileSize) + " bytes, but its index ends at byte " +
             std::to_string(indexOffset + indexSize));
    // An entry takes at least 26 bytes, so a 100-byte index holds 3 at most and a count of 4 is
    // refused before anything is reserved for it.
    if (count > indexSize / kIndexEntryFixed)
        Fail("damaged: its index is too short for " + std::to_string(count) + " entries");

    std::vector<uint8_t> index(static_cast<std::size_t>(indexSize));
    if (!source_->ReadAt(indexOffset, index.data(), index.size())) Fail("its index cannot be read");
    if (Checksum(index.data(), index.size()) != indexCrc) Fail("damaged: its index fails its checksum");
    bytes::Reader r(index, "content pack " + name_ + ": the index");
    entries_.reserve(count);
    for (uint32_t i = 0; i < count; ++i) {
        Entry e;
        const uint16_t length = r.U16();
        auto name = r.Raw(length);
        e.name.assign(name.begin(), name.end());
        e.offset = r.U64();
        e.size = r.U64();
        e.checksum = r.U64();
        if (e.name.empty()) Fail("damaged: an entry without a name");
        // Strictly rising order, so a repeated name is refused too. Find's binary search depends
        // on it.
        if (!entries_.empty() && !(entries_.back().name < e.name))
            Fail("damaged: the index is not in name order at \"" + e.name + "\"");
        // An entry must lie between the header and the index. With the index at 200, an entry of
        // 50 bytes may start at 150 at the latest.
        if (e.offset < kHeaderSize || e.size > indexOffset || e.offset > indexOffset - e.size)
            Fail("damaged: entry \"" + e.name + "\" lies outside the pack's data");
        entries_.push_back(std::move(e));
    }
    if (r.left() != 0) Fail("damaged: " + std::to_string(r.left()) + " bytes after the index's last entry");
}

const ContentPack::Entry* ContentPack::Find(std::string_view entry) const
{
    // Gives the first name not less than `entry`, which may be a different one or the end, hence
    // the check below. The pointer returned stays good for the pack's life.
    auto it = std::lower_bound(entries_.begin(), entries_.end(), entry,
                               [](const Entry& e, std::string_view n) { return e.name < n; });
    return it != entries_.end() && it->name == entry ? &*it : nullptr;
}

bool ContentPack::Has(std::string_view entry) const
{
    return Find(entry) != nullptr;
}

std::vector<std::string> ContentPack::Names(std::string_view prefix) const
{
    std::vector<std::string> names;
    // A name shorter than the prefix yields itself from substr and so does not match; an empty
    // prefix matches every name.
    for (const Entry& e : entries_)
        if (std::string_view(e.name).substr(0, prefix.size()) == prefix) names.push_back(e.name);
    return names;
}

std::vector<uint8_t> ContentPack::Read(std::string_view entry) const
{
    std::vector<uint8_t> bytes;
    ReadInto(entry, bytes);
    return bytes;
}

void ContentPack::ReadInto(std::string_view entry, std::vector<uint8_t>& bytes) const
{
    const Entry* e = Find(entry);
    if (!e) Fail("no entry \"" + std::string(entry) + "\"");
    // If this throws further down, the caller's vector has already been resized and overwritten.
    bytes.resize(static_cast<std::size_t>(e->size));
    if (!source_->ReadAt(e->offset, bytes.data(), bytes.size()))
        Fail("entry \"" + e->name + "\" cannot be read (" + SDL_GetError() + ")");
    if (Checksum(bytes.data(), bytes.size()) != e->checksum)
        Fail("damaged: entry \"" + e->name + "\" fails its checksum");
}

std::string ContentPack::ReadText(std::string_view entry) const
{
    std::vector<uint8_t> bytes = Read(entry);
    return std::string(bytes.begin(), bytes.end());
}

std::string DefaultContentPackPath()
{
    // SDL's path ends in a separator, so the name is appended directly. The string is the caller's
    // to free.
    char* base = SDL_GetBasePath();
    if (!base) return kContentPackFileName;
    std::string path = std::string(base) + kContentPackFileName;
    SDL_free(base);
    return path;
}

void PackWriter::Add(const std::string& name, std::vector<uint8_t> bytes)
{
    // The index stores a name's length in a u16.
    if (name.empty() || name.size() > 0xffff)
        throw ContentError("pack entry name \"" + name + "\" is empty or too long");
    for (const auto& [n, b] : entries_)
        if (n == name) throw ContentError("pack entry \"" + name + "\" is added twice");
    entries_.emplace_back(name, std::move(bytes));
}

void PackWriter::Add(const std::string& name, const std::string& text)
{
    Add(name, std::vector<uint8_t>(text.begin(), text.end()));
}

std::vector<uint8_t> PackWriter::Bytes() const
{
    // Pointers are sorted, so the entries' bytes are not copied and the list keeps its order.
    std::vector<const std::pair<std::string, std::vector<uint8_t>>*> sorted;
    for (const auto& e : entries_) sorted.push_back(&e);
    std::sort(sorted.begin(), sorted.end(), [](auto* a, auto* b) { return a->first < b->first; });

    bytes::Writer out;
    // Room for the header comes first, so out.size() is an offset in the finished pack. Entries of
    // 10 and 5 bytes land at 48 and 58, and the index at 63.
    out.data().resize(kHeaderSize);
    bytes::Writer index;
    for (const auto* e : sorted) {
        index.U16(static_cast<uint16_t>(e->first.size()));
        index.Raw({reinterpret_cast<const uint8_t*>(e->first.data()), e->first.size()});
        // Taken before the entry's bytes are appended below, while the size is still where they
        // will start.
        index.U64(out.size());
        index.U64(e->second.size());
        index.U64(Checksum(e->second.data(), e->second.size()));
        out.Raw(e->second);
    }
    const uint64_t indexOffset = out.size();
    out.Raw(index.data());

    bytes::Writer header;
    header.Raw({reinterpret_cast<const uint8_t*>(kMagic), sizeof kMagic});
    header.U32(kContentPackVersion);
    header.U32(static_cast<uint32_t>(sorted.size()));
    header.U64(indexOffset);
    header.U64(index.size());
    header.U64(Checksum(index.data().data(), index.size()));
    // The header holds 40 bytes when this is computed, the same range ReadIndex checks; appending
    // the result makes it 48.
    header.U64(Checksum(header.data().data(), header.size()));
    std::copy(header.data().begin(), header.data().end(), out.data().begin());
    return std::move(out.data());
}

void PackWriter::WriteFile(const std::string& path) const
{
    const std::vector<uint8_t> bytes = Bytes();
    const std::string temporary = path + ".tmp";
    std::FILE* f = std::fopen(temporary.c_str(), "wb");
    if (!f) throw ContentError("cannot write " + temporary);
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    // fclose stands first so that it runs even after a short write. Buffered bytes may fail only
    // when it flushes them.
    if (std::fclose(f) != 0 || !written) {
        std::remove(temporary.c_str());
        throw ContentError("cannot write " + temporary);
    }
    std::error_code ec;
    // Replaces a file already at `path`. The error_code form lets the temporary file be removed
    // before the ContentError is thrown.
    std::filesystem::rename(temporary, path, ec);
    if (ec) {
        std::remove(temporary.c_str());
        throw ContentError("cannot replace " + path + ": " + ec.message());
    }
}

}  // namespace ink
