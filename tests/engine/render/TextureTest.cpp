/*
 * Round-trips small images through PNG files and memory buffers, then checks how failures are
 * reported and how a sprite's size and texture coordinates follow from its region. The decoding
 * tests reuse one temporary file, so writing has to succeed before anything is read back.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/render/Texture.h"

using namespace ink;

TEST(Texture, PngWrittenAndDecodedFromFileAndMemoryKeepsPixels)
{
    PixelData px;
    // Six pixels at four bytes each make 24 bytes; partly and fully transparent ones are included
    // so alpha has to survive too.
    px.width = 3;
    px.height = 2;
    px.rgba = {255, 0,  0,  255, 0, 255, 0, 255, 0,   0,   255, 255,
               10,  20, 30, 128, 0, 0,   0, 0,   255, 255, 255, 255};
    auto path = (std::filesystem::temp_directory_path() / "ink_texture_test.png").string();
    ASSERT_TRUE(WritePng(path, px));
    PixelData back = DecodeImageFile(path);
    EXPECT_EQ(back.width, 3);
    EXPECT_EQ(back.height, 2);
    EXPECT_EQ(back.rgba, px.rgba);

    std::ifstream f(path, std::ios::binary);
    std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(f), {}};
    auto tex = Texture::FromMemory(bytes);
    EXPECT_EQ(tex->width(), 3);
    // Ids tell textures apart, not contents: identical pixels still give a second id.
    EXPECT_NE(tex->id(), Texture::FromPixels(px)->id());
    // Too many pixels for the limit: refused from the header, from memory and from the file.
    EXPECT_THROW(DecodeImageMemory(bytes, "big.png", 5), ImageDecodeError);
    EXPECT_THROW(DecodeImageFile(path, 5), ImageDecodeError);
    // The limit is inclusive: 3 x 2 is 6 pixels, so 5 refuses the image and 6 accepts it.
    EXPECT_EQ(DecodeImageMemory(bytes, "ok.png", 6).width, 3);
    std::filesystem::remove(path);
}

TEST(Texture, UndecodableDataIsAnErrorNamingTheSource)
{
    std::vector<uint8_t> junk{'n', 'o', 't', ' ', 'a', 'n', ' ', 'i', 'm', 'a', 'g', 'e'};
    EXPECT_THROW(DecodeImageMemory(junk, "picture.png"), ImageDecodeError);
    EXPECT_THROW(DecodeImageMemory({}, "empty"), ImageDecodeError);
    try {
        DecodeImageFile("/nonexistent/face.png");
        FAIL();
    } catch (const ImageDecodeError& e) {
        EXPECT_NE(std::string(e.what()).find("/nonexistent/face.png"), std::string::npos);
    }
    PixelData bad;
    bad.width = 2;
    bad.height = 2;
    // A 2 x 2 RGBA image needs 16 bytes, so 3 contradict the stated size.
    bad.rgba.resize(3);
    EXPECT_THROW(Texture::FromPixels(bad), std::invalid_argument);
    // Unlike decoding, a failed write is reported by the return value, not by an exception.
    EXPECT_FALSE(WritePng("/nonexistent/dir/out.png", PixelData{1, 1, {0, 0, 0, 255}}));
}

TEST(Sprite, WorldSizeAndTextureCoordinatesFollowTheRegion)
{
    PixelData px{200, 100, std::vector<uint8_t>(200 * 100 * 4, 255)};
    auto tex = Texture::FromPixels(px);
    // 100 x 50 pixels at 50 per unit give 2 x 1 world units; in the 200 x 100 texture, u starts at
    // 50 / 200 = 0.25.
    Sprite s = Sprite::Create(tex, Rect{50, 0, 100, 50}, 50);
    EXPECT_EQ(s.worldSize(), (Vec2{2, 1}));
    EXPECT_FLOAT_EQ(s.aspect(), 2);
    Rect uv = s.uvRect();
    EXPECT_FLOAT_EQ(uv.x, 0.25f);
    EXPECT_FLOAT_EQ(uv.w, 0.5f);
    EXPECT_FLOAT_EQ(uv.h, 0.5f);
    EXPECT_THROW(Sprite::Create(tex, 0), std::invalid_argument);
    EXPECT_FALSE(Sprite{}.valid());
}
