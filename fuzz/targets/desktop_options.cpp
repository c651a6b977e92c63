// The desktop runner's command line: one argument per line of the input.
#include <string>
#include <vector>

#include "engine/app/DesktopOptions.h"
#include "fuzz/FuzzCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::vector<std::string> args;
    std::string_view text = fuzz::Text(data, size);
    // An empty line in the middle becomes an empty argument, while a newline at the very end adds
    // none: "a\n\nb\n" gives "a", "" and "b".
    while (!text.empty()) {
        std::size_t nl = text.find('\n');
        args.emplace_back(text.substr(0, nl));
        text = nl == std::string_view::npos ? std::string_view{} : text.substr(nl + 1);
    }
    ink::ParsedOptions parsed = ink::ParseDesktopOptions(args);
    // The ranges are checked for accepted options alone.
    if (parsed.error.empty()) {
        const ink::DesktopOptions& o = parsed.options;
        FUZZ_CHECK(o.width >= 90 && o.width <= 8192 && o.height >= 160 && o.height <= 8192);
        FUZZ_CHECK(o.frames >= -1);  // -1: no limit; 0: run nothing (--dump-store alone)
        FUZZ_CHECK(o.prepareBudgetMs >= 0 && o.prepareBudgetMs <= 1000);
    }
    // The usage text is asked for after a refusal too, and args[0] may itself be empty.
    FUZZ_CHECK(!ink::DesktopUsage(args.empty() ? "inkparlour" : args[0]).empty());
    return 0;
}
