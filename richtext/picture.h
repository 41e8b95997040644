#pragma once
// A picture in a document, as the reader hands it over and the writer writes it.
//
// PNG and JPEG pictures are written from their own bytes; every other kind (Windows and OS/2
// metafiles, enhanced metafiles, QuickDraw pictures, device-dependent and device-independent
// bitmaps) is written back as the group it was read from, so programs that can draw it still do.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace richtext {

enum class PictureFormat : std::uint8_t {
    Png,
    Jpeg,
    Bitmap, // a Windows bitmap: data is a BMP file, the file header put in front of the group's bits
    Other,  // a format only the original group can carry
};

// Longest side a picture is shown at: 22 inches, as word processors allow.
inline constexpr int maximumPictureTwips = 31680;

struct Picture {
    PictureFormat format = PictureFormat::Other;
    // The picture's file bytes; for Other, the group's data as read.
    std::string_view data;
    // The whole "{\pict ...}" group exactly as in the file; empty for a picture not read from one.
    std::string_view original;
    // The size it is shown at, in twips (1440 an inch), with \picscalex and \picscaley applied;
    // 0 when the file gives neither a goal size nor a size in known units.
    int widthTwips = 0;
    int heightTwips = 0;
};

// Gathers a "{\pict ...}" group's properties and data, token by token, and makes the Picture.
// The data is bounded by the input's size: at most one byte for each byte read, and a bitmap file
// at most four times the bitmap's bytes.
class PictureBuilder {
public:
    void start();
    void controlWord(std::string_view word, bool hasParameter, std::int32_t parameter);
    // Hexadecimal digits; anything else between them (blanks) is skipped.
    void hexText(std::string_view text);
    // The data of \binN.
    void binary(std::string_view bytes);
    // The views in the result stay valid until the next start() and as long as original does.
    Picture finish(std::string_view original);

private:
    enum class Kind : std::uint8_t { Png, Jpeg, Dib, DeviceBitmap, Metafile, Other };

    void makeBitmapFile();
    void makeDeviceBitmapFile();
    int displayTwips(int goal, int extent, int scale) const;

    Kind kind_ = Kind::Other;
    std::int32_t width_ = 0;
    std::int32_t height_ = 0;
    std::int32_t goalWidth_ = 0;
    std::int32_t goalHeight_ = 0;
    std::int32_t scaleX_ = 100;
    std::int32_t scaleY_ = 100;
    std::int32_t bitsPerPixel_ = 1;
    std::int32_t widthBytes_ = 0;
    int pendingNibble_ = -1;
    std::string data_;
    std::string file_;
};

// Writes bytes as lowercase hexadecimal, a line feed after every lineLength digits.
void appendHexLines(std::string& out, std::string_view bytes, std::size_t lineLength);

} // namespace richtext
