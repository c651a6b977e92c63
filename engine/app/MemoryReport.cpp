/*
 * Follows the process's memory over a run and prints it as a text report. Each Sample reads the
 * resident size, the current screen and the bytes held by caches, textures and ledger entries, and
 * folds them into running peaks. Text only formats what the samples left behind.
 */
#include "engine/app/MemoryReport.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "engine/core/MemoryLedger.h"
#include "engine/core/NamedValues.h"
#include "engine/core/ProcessMemory.h"
#include "engine/render/DrawContext.h"
#include "engine/render/Texture.h"

namespace ink {
namespace {

std::string MiB(std::size_t bytes)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.1f MiB", double(bytes) / (1024.0 * 1024.0));
    return text;
}

}  // namespace

void MemoryReport::Sample(const DrawContext& context, const NamedValues& values)
{
    // Counts as 0 when the size cannot be read.
    const std::size_t resident = ResidentBytes().value_or(0);
    peakResident_ = std::max(peakResident_, resident);
    std::string screen = "(none)";
    if (values.Has("screen"))
        if (auto s = values.Ask("screen", "")) screen = *s;
    // Must run before the next line, whose operator[] creates the entry and would make the screen
    // look already seen.
    if (!byScreen_.count(screen)) screenOrder_ += (screenOrder_.empty() ? "" : "|") + screen;
    byScreen_[screen] = std::max(byScreen_[screen], resident);

    const DrawContext::CacheMemory m = context.MemoryInUse();
    std::map<std::string, std::size_t> now = {
        {"kept pictures", m.keptPictures},
        {"design pictures", m.designPictures},
        {"text lines", m.textLines},
        {"image uploads", m.images},
        {"tinted copies", m.tinted},
        {"stretched sprites", m.stretched},
        {"spare memory", m.spare},
        {"frame texture", m.frame},
        {"textures (sources)", Texture::LiveBytes()},
    };
    for (const auto& [what, bytes] : MemoryLedger::Entries()) now[what] = bytes;
    for (const auto& [what, bytes] : now) peak_[what] = std::max(peak_[what], bytes);
    // peakResident_ has been raised above, so a new peak shows up as equality. On a tie the later
    // sample wins.
    if (resident >= peakResident_) {
        atPeak_ = now;
        peakScreen_ = screen;
    }
    last_ = std::move(now);
}

std::string MemoryReport::Text() const
{
    std::string out;
    // The system's own figure may include a rise between two samples. The larger of the two is
    // printed.
    const std::size_t high = PeakResidentBytes().value_or(peakResident_);
    out += "memory: peak resident " + MiB(std::max(high, peakResident_)) + "\n";
    out += "memory by screen (peak resident while it showed):\n";
    std::size_t start = 0;
    while (start <= screenOrder_.size() && !screenOrder_.empty()) {
        const std::size_t bar = screenOrder_.find('|', start);
        const std::string screen =
            screenOrder_.substr(start, bar == std::string::npos ? std::string::npos : bar - start);
        out += "  " + screen + ": " + MiB(byScreen_.at(screen)) + "\n";
        if (bar == std::string::npos) break;
        start = bar + 1;
    }
    out += "memory held (at the resident peak, on " + peakScreen_ + " / at the end / at most):\n";
    // Looks up without inserting. An entry that first appeared after the peak reads as 0 there.
    auto at = [](const std::map<std::string, std::size_t>& m, const std::string& what) {
        auto it = m.find(what);
        return it == m.end() ? std::size_t(0) : it->second;
    };
    std::size_t sum = 0;
    for (const auto& [what, bytes] : peak_) {
        out += "  " + what + ": " + MiB(at(atPeak_, what)) + " / " + MiB(at(last_, what)) + " / " +
               MiB(bytes) + "\n";
        // Adds the amounts of one moment. The separate maxima may come from different frames, so
        // their sum could exceed what was ever held together.
        sum += at(atPeak_, what);
    }
    out += "  all of these at the peak: " + MiB(sum) + "\n";
    return out;
}

}  // namespace ink
