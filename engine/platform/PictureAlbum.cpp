/*
 * Two locks divide the work: mutex_ covers the entry list and the in-memory files, jobsMutex_ the
 * queue of jobs. Add and Remove edit the list under the first lock, then hand the slow part to
 * Post, whose single thread runs the jobs in order through Run. An Add job writes the picture,
 * then the index, then deletes what was dropped; a Remove job does the last two, and both count on
 * earlier jobs being finished. Open runs inside the constructor, before that thread exists, and so
 * reads the index and sweeps the folder without locking.
 */
#include "engine/platform/PictureAlbum.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <fstream>
#include <future>
#include <iterator>

#include "engine/core/Log.h"
#include "engine/platform/Json.h"

namespace ink {
namespace fs = std::filesystem;

namespace {

constexpr const char* kPrefix = "work-";
constexpr const char* kTemporarySuffix = ".tmp";

// "work-" and digits only: an id read from the index names a file, so it must not be able to
// name anything outside the folder.
std::optional<int64_t> IdNumber(const std::string& id)
{
    const std::string prefix = kPrefix;
    // One to 15 digits must follow the prefix, which keeps the number far below the int64_t limit.
    // For "work-12" the loop takes n from 0 to 1 to 12.
    if (id.size() <= prefix.size() || id.size() > prefix.size() + 15 ||
        id.compare(0, prefix.size(), prefix) != 0)
        return std::nullopt;
    int64_t n = 0;
    for (std::size_t i = prefix.size(); i < id.size(); ++i) {
        if (id[i] < '0' || id[i] > '9') return std::nullopt;
        n = n * 10 + (id[i] - '0');
    }
    return n;
}

// write may take fewer bytes than it is given: of 10 bytes with 4 accepted, the next call gets the
// remaining 6. A call interrupted by a signal is simply made again.
bool WriteAll(int fd, const uint8_t* data, std::size_t size)
{
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

// A rename changes the folder, so flushing the file alone does not make the new name last through
// a power cut. A folder that cannot be opened is passed over silently.
void SyncFolder(const fs::path& folder)
{
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

bool ReplaceFileWhole(const fs::path& path, const std::vector<uint8_t>& bytes, int pauseMs)
{
    const fs::path temporary = path.string() + kTemporarySuffix;
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        Log::Error("cannot write " + temporary.string() + ": " + std::strerror(errno));
        return false;
    }
    // Without a pause the first write takes everything and the second is skipped. With one, 5
    // bytes are written as 2 and then 3.
    const std::size_t half = pauseMs > 0 ? bytes.size() / 2 : bytes.size();
    bool ok = WriteAll(fd, bytes.data(), half);
    if (ok && pauseMs > 0) {
        std::this_thread::sleep_for(std::chrono::milliseconds(pauseMs));
        ok = WriteAll(fd, bytes.data() + half, bytes.size() - half);
    }
    // The flush must come before the rename, or a power cut could leave the final name on a file
    // whose contents never reached the disk.
    ok = ok && ::fsync(fd) == 0;
    // Saved because close may change errno. The message below uses it when a write or the flush
    // failed, and the current errno when the rename did.
    const int error = errno;
    ::close(fd);
    if (!ok || ::rename(temporary.c_str(), path.c_str()) != 0) {
        Log::Error("cannot write " + path.string() + ": " + std::strerror(ok ? errno : error));
        std::error_code ignored;
        fs::remove(temporary, ignored);
        return false;
    }
    SyncFolder(path.parent_path());
    return true;
}

PictureAlbum::PictureAlbum(Settings settings) : settings_(std::move(settings))
{
    // With a limit of 0, Add would drop the very picture it had just put in.
    settings_.limit = std::max(1, settings_.limit);
    if (!settings_.folder.empty()) Open();
}

PictureAlbum::~PictureAlbum()
{
    {
        // Set under the lock so that Run cannot miss it between testing its condition and going to
        // sleep. Run returns only once the queue is empty, so the join waits for the jobs still in
        // it.
        std::lock_guard lock(jobsMutex_);
        stop_ = true;
    }
    wake_.notify_all();
    if (thread_.joinable()) thread_.join();
}

void PictureAlbum::Open()
{
    std::error_code error;
    if (!fs::is_directory(settings_.folder, error)) return;  // made with the first picture
    const fs::path index = settings_.folder / kIndexName;
    if (fs::exists(index, error)) {
        std::ifstream in(index, std::ios::binary);
        const std::string text{std::istreambuf_iterator<char>(in), {}};
        try {
            const JsonValue root = JsonValue::Parse(text);
            const JsonValue works = root["works"];
            for (std::size_t i = 0; i < works.size(); ++i) {
                const JsonValue w = works[i];
                AlbumEntry e;
                e.id = w["id"].AsText();
                const std::optional<int64_t> number = IdNumber(e.id);
                if (!number) continue;  // a hand-edited index: that entry cannot be trusted
                if (std::any_of(entries_.begin(), entries_.end(),
                                [&](const AlbumEntry& o) { return o.id == e.id; }))
                    continue;
                e.key = w["key"].AsText();
                e.label = w["label"].AsText();
                e.keptAt = w["kept"].AsInt();
                e.bytes = static_cast<uint64_t>(std::max<int64_t>(0, w["bytes"].AsInt()));
                e.width = static_cast<int>(w["width"].AsInt());
                e.height = static_cast<int>(w["height"].AsInt());
                e.written = true;
                nextNumber_ = std::max(nextNumber_, *number + 1);
                // The index is newest first, so entries past a lowered limit are the oldest. Left
                // out here, they lose their files in the sweep below.
                if (static_cast<int>(entries_.size()) < settings_.limit) entries_.push_back(std::move(e));
            }
            // The stored number can be ahead of the entries when the newest pictures were removed:
            // with only work-3 listed and next at 8, the next picture is work-8. Taking the larger
            // value keeps a low one from reusing a listed number.
            if (root.Has("next")) nextNumber_ = std::max(nextNumber_, root["next"].AsInt());
        } catch (const std::exception& e) {
            // Only a hand edit or a failing disk gets here: the index is only ever replaced whole.
            openProblem_ = std::string("the gallery's index cannot be read: ") + e.what();
            Log::Error(openProblem_);
            entries_.clear();
            const fs::path aside = settings_.folder / "index.json.damaged";
            fs::rename(index, aside, error);
        }
    }
    // What no entry names is what a kill left half-done: it goes.
    for (const auto& file : fs::directory_iterator(settings_.folder, error)) {
        const std::string name = file.path().filename().string();
        if (name == kIndexName || name == "index.json.damaged") continue;
        const bool named = std::any_of(entries_.begin(), entries_.end(),
                                       [&](const AlbumEntry& e) { return name == e.id + ".png"; });
        if (named) continue;
        if (name.rfind(kPrefix, 0) == 0 || name == std::string(kIndexName) + kTemporarySuffix) {
            // For "work-12.png.tmp" the part before the first dot is "work-12", so numbering goes
            // on from at least 13.
            if (const std::optional<int64_t> n = IdNumber(name.substr(0, name.find('.'))))
                nextNumber_ = std::max(nextNumber_, *n + 1);  // never reuse a name a viewer may hold
            fs::remove(file.path(), error);
        }
    }
}

std::vector<AlbumEntry> PictureAlbum::Entries() const
{
    std::lock_guard lock(mutex_);
    return entries_;
}

std::optional<AlbumEntry> PictureAlbum::Find(const std::string& id) const
{
    std::lock_guard lock(mutex_);
    for (const AlbumEntry& e : entries_)
        if (e.id == id) return e;
    return std::nullopt;
}

fs::path PictureAlbum::PathOf(const std::string& id) const
{
    // Only the form of the id is checked, not whether an entry has it. An id of another form gives
    // an empty path, which Load reports as no picture.
    if (settings_.folder.empty() || !IdNumber(id)) return {};
    return settings_.folder / (id + ".png");
}

uint64_t PictureAlbum::BytesUsed() const
{
    std::lock_guard lock(mutex_);
    uint64_t total = 0;
    for (const AlbumEntry& e : entries_) total += e.bytes;
    return total;
}

std::string PictureAlbum::Add(PixelData picture, const std::string& key, const std::string& label,
                              int64_t keptAt)
{
    if (picture.width <= 0 || picture.height <= 0) return {};
    std::vector<std::string> dropped;
    std::string id;
    {
        std::lock_guard lock(mutex_);
        id = kPrefix + std::to_string(nextNumber_++);
        AlbumEntry e{.id = id, .key = key, .label = label, .keptAt = keptAt};
        // One picture a key: the newer one replaces the older.
        if (!key.empty()) {
            // Matches go before the limit is applied, so replacing a picture in a full album does
            // not also push out the oldest one.
            for (auto it = entries_.begin(); it != entries_.end();) {
                if (it->key == key) {
                    dropped.push_back(it->id);
                    it = entries_.erase(it);
                } else {
                    ++it;
                }
            }
        }
        entries_.insert(entries_.begin(), std::move(e));
        while (static_cast<int>(entries_.size()) > settings_.limit) {
            dropped.push_back(entries_.back().id);
            entries_.pop_back();
        }
    }
    // The new entry is already listed, with written still false, while this job waits. A dropped
    // picture may have been waiting too, but its job was queued earlier, so its write is over
    // before this one deletes the file.
    Post([this, id, dropped, picture = std::move(picture)]() mutable {
        const PixelData kept = ShrinkToFit(picture, settings_.maxWidth, settings_.maxHeight);
        picture = {};
        const std::vector<uint8_t> png = EncodePng(kept);
        bool ok = !png.empty();
        if (ok && !settings_.folder.empty()) {
            std::error_code made;
            fs::create_directories(settings_.folder, made);
            ok = ReplaceFileWhole(PathOf(id), png, settings_.pauseInWriteMs);
        }
        {
            std::lock_guard lock(mutex_);
            auto it = std::find_if(entries_.begin(), entries_.end(),
                                   [&](const AlbumEntry& e) { return e.id == id; });
            // The entry may have been removed or replaced while the job waited. The file just
            // written then belongs to no entry, and the job queued by that Remove or Add deletes
            // it.
            if (it != entries_.end()) {
                if (ok) {
                    it->bytes = png.size();
                    it->width = kept.width;
                    it->height = kept.height;
                    it->written = true;
                    if (settings_.folder.empty()) memory_[id] = png;
                } else {
                    Log::Error("the picture " + id + " could not be kept");
                    entries_.erase(it);
                }
            }
        }
        // The index first, so that a kill between the two leaves files nobody names, not names
        // without files.
        WriteIndex();
        std::error_code ignored;
        for (const std::string& gone : dropped) {
            if (!settings_.folder.empty()) fs::remove(PathOf(gone), ignored);
            std::lock_guard lock(mutex_);
            memory_.erase(gone);
        }
    });
    return id;
}

bool PictureAlbum::Remove(const std::string& id)
{
    {
        std::lock_guard lock(mutex_);
        auto it =
            std::find_if(entries_.begin(), entries_.end(), [&](const AlbumEntry& e) { return e.id == id; });
        if (it == entries_.end()) return false;
        entries_.erase(it);
    }
    // Deleting waits its turn behind a write of the same picture that is still queued; done at
    // once, it could be undone by that write.
    Post([this, id] {
        WriteIndex();
        std::error_code ignored;
        if (!settings_.folder.empty()) fs::remove(PathOf(id), ignored);
        std::lock_guard lock(mutex_);
        memory_.erase(id);
    });
    return true;
}

std::optional<PixelData> PictureAlbum::Load(const std::string& id) const
{
    try {
        if (settings_.folder.empty()) {
            std::vector<uint8_t> bytes;
            {
                std::lock_guard lock(mutex_);
                auto it = memory_.find(id);
                if (it == memory_.end()) throw ImageDecodeError("no picture " + id);
                bytes = it->second;
            }
            return DecodeImageMemory(bytes, id);
        }
        const fs::path path = PathOf(id);
        if (path.empty()) throw ImageDecodeError("no picture " + id);
        return DecodeImageFile(path.string());
    } catch (const std::exception& e) {
        Log::Error(std::string("gallery: ") + e.what());
        return std::nullopt;
    }
}

void PictureAlbum::LoadLater(const std::string& id, std::function<void(std::optional<PixelData>)> done)
{
    if (!settings_.lockstep) {
        Post([this, id, done = std::move(done)] { done(Load(id)); });
        return;
    }
    // The job refers to the local promise, which stays alive because this call waits for it. In
    // lockstep the call must not come from the album's own thread, where the job could not start
    // until the current one returned.
    std::promise<void> read;
    std::future<void> readDone = read.get_future();
    Post([this, id, done = std::move(done), &read] {
        done(Load(id));
        read.set_value();
    });
    readDone.wait();
}

std::string PictureAlbum::IndexText() const
{
    std::string text = "{\"version\": 1, \"next\": " + std::to_string(nextNumber_) + ", \"works\": [";
    bool first = true;
    for (const AlbumEntry& e : entries_) {
        // An entry whose file is not whole yet is left out, so a kill now cannot leave the index
        // naming it.
        if (!e.written) continue;
        text += first ? "\n  " : ",\n  ";
        first = false;
        text += "{\"id\": " + JsonValue::Quote(e.id) + ", \"key\": " + JsonValue::Quote(e.key) +
                ", \"label\": " + JsonValue::Quote(e.label) + ", \"kept\": " + std::to_string(e.keptAt) +
                ", \"bytes\": " + std::to_string(e.bytes) + ", \"width\": " + std::to_string(e.width) +
                ", \"height\": " + std::to_string(e.height) + "}";
    }
    return text + "\n]}\n";
}

void PictureAlbum::WriteIndex()
{
    if (settings_.folder.empty()) return;
    std::string text;
    {
        // Only the text is made under the lock; the disk write comes after it, so callers of
        // Entries or Add do not wait for it.
        std::lock_guard lock(mutex_);
        text = IndexText();
    }
    ReplaceFileWhole(settings_.folder / kIndexName, std::vector<uint8_t>(text.begin(), text.end()));
}

void PictureAlbum::Post(std::function<void()> job)
{
    {
        std::lock_guard lock(jobsMutex_);
        jobs_.push_back(std::move(job));
        if (!thread_.joinable()) thread_ = std::thread([this] { Run(); });
    }
    wake_.notify_one();
}

void PictureAlbum::Run()
{
    std::unique_lock lock(jobsMutex_);
    for (;;) {
        wake_.wait(lock, [&] { return stop_ || !jobs_.empty(); });
        if (jobs_.empty()) return;  // stopping, with everything done
        std::function<void()> job = std::move(jobs_.front());
        jobs_.pop_front();
        // Raised in the same locked stretch that takes the job off the queue; otherwise
        // FinishWrites could see an empty queue and return with the last job still running.
        busy_ = true;
        lock.unlock();
        try {
            job();
        } catch (const std::exception& e) {
            Log::Error(std::string("gallery: ") + e.what());
        }
        lock.lock();
        busy_ = false;
        if (jobs_.empty()) idle_.notify_all();
    }
}

void PictureAlbum::FinishWrites()
{
    std::unique_lock lock(jobsMutex_);
    // Must not be called from a job, since busy_ stays true until that job returns.
    idle_.wait(lock, [&] { return jobs_.empty() && !busy_; });
}

}  // namespace ink
