// Every way decoding a picture can fail gives the same shape of message.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

#include "engine/core/Image.h"

using namespace ink;

// Writes a tiny PNG, reads its bytes back and runs whole, truncated and foreign input through the
// memory and file decoders from one table. Each case must throw ImageDecodeError with the expected
// opening text.
TEST(ImageDecoding, EveryFailureNamesTheSourceAndTheReason)
{
    const auto dir = std::filesystem::temp_directory_path();
    const std::string png = (dir / "ink_image_contract.png").string();
    // 3 x 2 pixels of four bytes need 24 bytes; the later cases rely on this file, so a failed
    // write ends the test.
    ASSERT_TRUE(WritePng(png, PixelData{3, 2, std::vector<uint8_t>(3 * 2 * 4, 200)}));
    std::ifstream in(png, std::ios::binary);
    const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
    const std::vector<uint8_t> junk{'<', 'h', 't', 'm', 'l', '>'};
    // The PNG signature (8 bytes) and IHDR chunk (25) end at byte 33, so 40 stops inside the next
    // chunk's header.
    std::vector<uint8_t> cut(bytes.begin(), bytes.begin() + 40);  // a header and no pixels

    struct Case
    {
        const char* name;
        std::function<PixelData()> decode;
        std::string expected;  // the whole message, or its start
    };
    const Case cases[] = {
        {"no data", [] { return DecodeImageMemory({}, "empty.png"); },
         "cannot decode image empty.png: no data"},
        {"not a picture", [&] { return DecodeImageMemory(junk, "page.html"); },
         "cannot decode image page.html: not an image ("},
        {"too many pixels", [&] { return DecodeImageMemory(bytes, "big.png", 5); },
         "cannot decode image big.png: 3 x 2 pixels is more than the limit of 5"},
        {"too many pixels in a file", [&] { return DecodeImageFile(png, 5); },
         "cannot decode image " + png + ": 3 x 2 pixels is more than the limit of 5"},
        {"missing file", [] { return DecodeImageFile("/nonexistent/face.png"); },
         "cannot decode image /nonexistent/face.png: cannot read the file"},
        {"cut short", [&] { return DecodeImageMemory(cut, "cut.png"); }, "cannot decode image cut.png: "},
    };
    for (const Case& c : cases) {
        try {
            c.decode();
            // Reached only if nothing was thrown; the failure is recorded and the remaining cases
            // still run.
            ADD_FAILURE() << c.name << ": decoded";
        } catch (const ImageDecodeError& e) {
            // Searching backwards from position 0 can match only at the start, making this a
            // prefix test.
            EXPECT_EQ(std::string(e.what()).rfind(c.expected, 0), 0u) << c.name << ": " << e.what();
        }
    }
    EXPECT_EQ(DecodeImageMemory(bytes, "ok.png", 6).width, 3);  // exactly at the limit
    std::filesystem::remove(png);
}
