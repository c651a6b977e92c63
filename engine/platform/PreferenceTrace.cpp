/*
 * Records preference commits in an append-only text file and reads them back. Writing puts a block
 * down before the commit goes to storage, and Done adds an end line with the result.
 * ParsePreferenceTrace rebuilds the commits, drops a block that was cut short and leaves a whole
 * block without an end in flight. ApplyCommit replays one commit onto a map. TraceEscape and Line
 * must agree on the format: one item per line, words parted by spaces.
 */
#include "engine/platform/PreferenceTrace.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstring>
#include <sstream>

#include "engine/core/Log.h"

namespace ink {
namespace {

// These words are the ones ParsePreferenceTrace compares with, so both must change together.
const char* TypeName(const StoredValue& v)
{
    return std::holds_alternative<int>(v) ? "int" : std::holds_alternative<float>(v) ? "float" : "string";
}

int HexDigit(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// One line split at white space, which escaping keeps out of keys and strings. Errors carry the
// line number, counted from 1.
class Line
{
  public:
    Line(const std::string& text, int number) : number_(number)
    {
        std::istringstream words(text);
        for (std::string w; words >> w;) words_.push_back(w);
    }
    [[noreturn]] void Fail(const std::string& why) const
    {
        throw PreferenceTraceError("preference trace line " + std::to_string(number_) + ": " + why);
    }
    std::size_t size() const { return words_.size(); }
    const std::string& operator[](std::size_t i) const
    {
        if (i >= words_.size()) Fail("too few words");
        return words_[i];
    }
    void Expect(std::size_t n) const
    {
        if (words_.size() != n) Fail("expected " + std::to_string(n) + " words");
    }
    template <class T>
    T Number(std::size_t i) const
    {
        const std::string& w = (*this)[i];
        T v{};
        auto [end, ec] = std::from_chars(w.data(), w.data() + w.size(), v);
        // The whole word must be used and the value must fit: "12x" fails, and so does 3000000000
        // read as a 32-bit int.
        if (ec != std::errc() || end != w.data() + w.size()) Fail("\"" + w + "\" is not a number");
        return v;
    }
    std::string Unescaped(std::size_t i) const
    {
        const std::string& w = (*this)[i];
        std::string out;
        // The bare dash stands for an empty string; a real dash on its own arrives as "%2D".
        if (w == "-") return out;
        for (std::size_t k = 0; k < w.size(); ++k) {
            if (w[k] != '%') {
                out += w[k];
                continue;
            }
            // Both digits must lie inside the word. In "%41" at k = 0, 2 < 3 holds, hi is 4 and lo
            // is 1, giving 65, the letter A.
            const int hi = k + 2 < w.size() ? HexDigit(w[k + 1]) : -1;
            const int lo = hi >= 0 ? HexDigit(w[k + 2]) : -1;
            if (lo < 0) Fail("a % that is not followed by two hex digits");
            out += static_cast<char>(hi * 16 + lo);
            k += 2;
        }
        return out;
    }

  private:
    int number_;
    std::vector<std::string> words_;
};

}  // namespace

std::string TraceEscape(const std::string& bytes)
{
    static constexpr char kHex[] = "0123456789ABCDEF";
    if (bytes.empty()) return "-";  // every field is a word
    if (bytes == "-") return "%2D";
    std::string out;
    for (char ch : bytes) {
        const auto c = static_cast<unsigned char>(ch);
        // Spaces, control characters, '%' and bytes from 0x7F up are escaped: "a b%" becomes
        // "a%20b%25".
        if (c > 0x20 && c < 0x7F && c != '%') {
            out += ch;
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}

std::string TraceBlock(const StoreCommit& commit)
{
    // The count lets the reader tell a whole block from one cut short. Commit 7 with a clear and
    // one set opens with "begin 7 2".
    const std::size_t lines = commit.changes.size() + (commit.clearedFirst ? 1 : 0);
    std::string text = "begin " + std::to_string(commit.number) + " " + std::to_string(lines) + "\n";
    if (commit.clearedFirst) text += "clear\n";
    for (const auto& [key, value] : commit.changes) {
        if (!value) {
            text += "delete " + TraceEscape(key) + "\n";
            continue;
        }
        const std::string shown = StoredValueText(*value);
        // Numbers contain no spaces or '%', so they go in as they are.
        text += "set " + TraceEscape(key) + " " + TypeName(*value) + " " +
                (std::holds_alternative<std::string>(*value) ? TraceEscape(shown) : shown) + "\n";
    }
    return text;
}

void ApplyCommit(std::map<std::string, StoredValue>& entries, const StoreCommit& commit)
{
    // The clear comes before the changes, or it would wipe out the values just set.
    if (commit.clearedFirst) entries.clear();
    for (const auto& [key, value] : commit.changes) {
        if (value)
            entries.insert_or_assign(key, *value);
        else
            entries.erase(key);
    }
}

PreferenceTraceFile::PreferenceTraceFile(const std::filesystem::path& file)
{
    // O_APPEND keeps the trace of earlier runs and puts new blocks after it.
    fd_ = ::open(file.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    if (fd_ < 0)
        throw PreferenceTraceError("cannot open the preference trace " + file.string() + ": " +
                                   std::strerror(errno));
}

PreferenceTraceFile::~PreferenceTraceFile()
{
    if (fd_ >= 0) ::close(fd_);
}

void PreferenceTraceFile::Put(const std::string& text)
{
    // Unbuffered: what write returns is the operating system's, and survives the process.
    std::size_t done = 0;
    // A write may take just part of the text, so the rest is offered again. Once failed_ is set,
    // later calls write nothing.
    while (done < text.size() && !failed_) {
        const ssize_t n = ::write(fd_, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        // Zero counts as failure too, since retrying it could loop forever.
        if (n <= 0) {
            failed_ = true;
            Log::Error(std::string("preference trace: cannot write, tracing stops: ") + std::strerror(errno));
            return;
        }
        done += static_cast<std::size_t>(n);
    }
}

void PreferenceTraceFile::Writing(const StoreCommit& commit)
{
    // The block goes out in full before this returns, so a commit that reaches storage already has
    // its lines in the trace.
    Put(TraceBlock(commit));
}

void PreferenceTraceFile::Done(const StoreCommit& commit, bool committed)
{
    Put("end " + std::to_string(commit.number) + (committed ? " committed\n" : " refused\n"));
}

std::vector<TracedCommit> ParsePreferenceTrace(const std::string& text)
{
    std::vector<TracedCommit> blocks;
    bool open = false;                  // the last block has had no "end" yet
    std::size_t expected = 0, got = 0;  // lines the open block says it has, and has
    std::size_t begin = 0;
    int number = 0;
    auto lastBlock = [&]() -> TracedCommit& { return blocks.back(); };
    while (begin < text.size()) {
        const std::size_t end = text.find('\n', begin);
        if (end == std::string::npos) break;  // cut short by the kill: never whole
        ++number;
        const Line line(text.substr(begin, end - begin), number);
        begin = end + 1;
        if (line.size() == 0) line.Fail("an empty line");
        const std::string& verb = line[0];
        if (verb == "begin") {
            line.Expect(3);
            // A begin while a block is open means that its end was never written. With all its
            // lines there it stays, in flight, because the commit may or may not have reached
            // storage.
            if (open && got < expected) blocks.pop_back();  // cut short
            blocks.push_back(
                {StoreCommit{.number = line.Number<std::uint64_t>(1)}, TracedCommit::Outcome::InFlight});
            expected = line.Number<std::size_t>(2);
            got = 0;
            open = true;
            continue;
        }
        if (!open) line.Fail("\"" + verb + "\" outside a block");
        StoreCommit& commit = lastBlock().commit;
        if (verb == "end") {
            line.Expect(3);
            // Compared with the open block alone; numbers need not rise through the file, as each
            // run counts from 1.
            if (line.Number<std::uint64_t>(1) != commit.number) line.Fail("the end of another block");
            if (got != expected) line.Fail("the block has fewer lines than it says");
            if (line[2] == "committed")
                lastBlock().outcome = TracedCommit::Outcome::Committed;
            else if (line[2] == "refused")
                lastBlock().outcome = TracedCommit::Outcome::Refused;
            else
                line.Fail("an end is committed or refused");
            open = false;
            continue;
        }
        // Counted before the line is read, and a clear counts as one, as in TraceBlock.
        if (++got > expected) line.Fail("more lines than the block says");
        if (verb == "clear") {
            line.Expect(1);
            // ApplyCommit clears first, so a clear after other changes could not be replayed in
            // its order.
            if (!commit.changes.empty() || commit.clearedFirst) line.Fail("a clear comes first, once");
            commit.clearedFirst = true;
        } else if (verb == "delete") {
            line.Expect(2);
            // emplace leaves an existing entry alone and returns false, which exposes a repeated
            // key. TraceBlock writes from a map, so it gives each key one line.
            if (!commit.changes.emplace(line.Unescaped(1), std::nullopt).second)
                line.Fail("a key changed twice");
        } else if (verb == "set") {
            line.Expect(4);
            const std::string& type = line[2];
            StoredValue value;
            if (type == "int")
                value = line.Number<int>(3);
            else if (type == "float")
                value = line.Number<float>(3);
            else if (type == "string")
                value = line.Unescaped(3);
            else
                line.Fail("a type is int, float or string");
            if (!commit.changes.emplace(line.Unescaped(1), std::move(value)).second)
                line.Fail("a key changed twice");
        } else {
            line.Fail("unknown line \"" + verb + "\"");
        }
    }
    // The last block gets the same test, as no begin follows it: with 1 of 2 lines it is dropped,
    // with 2 of 2 it stays in flight.
    if (open && got < expected) blocks.pop_back();
    return blocks;
}

}  // namespace ink
