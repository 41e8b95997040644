/*
 * Gathers one RTF picture from its control words and its hex or binary data, and hands it over as
 * a Picture with a format, data and a size in twips. start() clears the builder, controlWord(),
 * hexText() and binary() collect in the order of the input, and finish() works out the rest.
 * Bitmaps that come without a file header are rebuilt in file_ as BMP files. The Picture's data
 * views data_ or file_, so it must be used before the builder changes.
 */
#include "picture.h"

#include <algorithm>

namespace richtext {

namespace {

// Bitmaps' \picw and \pich are pixels, taken at 96 an inch; metafiles' are hundredths of a millimetre.
constexpr std::int64_t twipsPerPixel = 15;

int hexValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// The caller makes sure that at + length lies within bytes; length is at most 4. The bytes 28 00
// 00 00 give 40. Without the cast to unsigned char, a byte from 0x80 up could spill sign bits into
// the higher bytes.
std::uint32_t readLittle(std::string_view bytes, std::size_t at, std::size_t length) {
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < length; ++i)
        value |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + i])) << (8 * i);
    return value;
}

void appendLittle(std::string& out, std::uint32_t value, std::size_t length) {
    for (std::size_t i = 0; i < length; ++i)
        out += static_cast<char>((value >> (8 * i)) & 0xFF);
}

// Writes 14 bytes: the mark, the file size, four zero bytes and the offset of the bits. Sizes
// beyond 32 bits are capped rather than wrapped.
void appendFileHeader(std::string& out, std::uint64_t fileSize, std::uint64_t bitsOffset) {
    constexpr std::uint64_t largest = 0xFFFFFFFFu;
    out += "BM";
    appendLittle(out, static_cast<std::uint32_t>(std::min(fileSize, largest)), 4);
    appendLittle(out, 0, 4);
    appendLittle(out, static_cast<std::uint32_t>(std::min(bitsOffset, largest)), 4);
}

} // namespace

// Must run before each picture: both data_ and file_ are only ever appended to, so an earlier
// picture's bytes would otherwise stay in front.
void PictureBuilder::start() {
    *this = PictureBuilder{};
}

// A later word overrides an earlier one of the same meaning. A missing parameter counts as 0,
// which displayTwips() takes as not given.
void PictureBuilder::controlWord(std::string_view word, bool hasParameter, std::int32_t parameter) {
    const std::int32_t value = hasParameter ? parameter : 0;
    if (word == "pngblip")
        kind_ = Kind::Png;
    else if (word == "jpegblip")
        kind_ = Kind::Jpeg;
    else if (word == "dibitmap")
        kind_ = Kind::Dib;
    else if (word == "wbitmap")
        kind_ = Kind::DeviceBitmap;
    else if (word == "wmetafile" || word == "emfblip" || word == "pmmetafile")
        kind_ = Kind::Metafile;
    else if (word == "macpict")
        kind_ = Kind::Other;
    else if (word == "picw")
        width_ = value;
    else if (word == "pich")
        height_ = value;
    else if (word == "picwgoal")
        goalWidth_ = value;
    else if (word == "pichgoal")
        goalHeight_ = value;
    else if (word == "picscalex")
        scaleX_ = value;
    else if (word == "picscaley")
        scaleY_ = value;
    else if (word == "wbmbitspixel")
        bitsPerPixel_ = value;
    else if (word == "wbmwidthbytes")
        widthBytes_ = value;
}

void PictureBuilder::hexText(std::string_view text) {
    for (char c : text) {
        const int value = hexValue(c);
        if (value < 0)
            continue;
        // The first digit waits in pendingNibble_, even across calls, so line breaks or split text
        // between two digits do no harm: "4" and then "d" give 0x4D.
        if (pendingNibble_ < 0) {
            pendingNibble_ = value;
        } else {
            data_ += static_cast<char>((pendingNibble_ << 4) | value);
            pendingNibble_ = -1;
        }
    }
}

void PictureBuilder::binary(std::string_view bytes) {
    // A half byte left over from hex text is dropped, so that hex after the binary data starts on
    // a fresh byte.
    pendingNibble_ = -1;
    data_ += bytes;
}

Picture PictureBuilder::finish(std::string_view original) {
    Picture picture;
    picture.original = original;
    picture.data = data_;
    switch (kind_) {
    case Kind::Png:
        picture.format = PictureFormat::Png;
        break;
    case Kind::Jpeg:
        picture.format = PictureFormat::Jpeg;
        break;
    case Kind::Dib:
    case Kind::DeviceBitmap:
        picture.format = PictureFormat::Bitmap;
        if (kind_ == Kind::Dib)
            makeBitmapFile();
        else
            makeDeviceBitmapFile();
        // When no file could be built, data stays the bytes as they were collected.
        if (!file_.empty())
            picture.data = file_;
        break;
    case Kind::Metafile:
    case Kind::Other:
        break;
    }
    picture.widthTwips = displayTwips(goalWidth_, width_, scaleX_);
    picture.heightTwips = displayTwips(goalHeight_, height_, scaleY_);
    return picture;
}

// The goal size wins; otherwise the extent is converted by the kind of picture, and then the scale
// in percent applies. A bitmap 100 pixels wide gives 1500 twips, and 750 at a scale of 50.
int PictureBuilder::displayTwips(int goal, int extent, int scale) const {
    std::int64_t twips = 0;
    if (goal > 0)
        twips = goal;
    else if (extent > 0 && kind_ == Kind::Metafile)
        twips = std::int64_t{extent} * 1440 / 2540;
    else if (extent > 0)
        twips = std::int64_t{extent} * twipsPerPixel;
    if (twips <= 0)
        return 0;
    if (scale > 0)
        twips = twips * scale / 100;
    // A known size never shrinks to 0, which stands for unknown: a goal of 20 at 1 percent gives 0
    // in whole numbers and is raised to 1.
    return static_cast<int>(std::clamp<std::int64_t>(twips, 1, maximumPictureTwips));
}

// A packed bitmap (header, colours, bits) becomes a BMP file once the file header says where
// its bits start.
void PictureBuilder::makeBitmapFile() {
    // Covers each field read before the longer header is checked for its 40 bytes; the last of
    // them ends at byte 16.
    if (data_.size() < 16)
        return;
    const std::uint32_t headerSize = readLittle(data_, 0, 4);
    std::uint64_t colours = 0;
    std::uint64_t colourSize = 4;
    std::uint64_t masks = 0;
    if (headerSize == 12) {
        const std::uint32_t bitCount = readLittle(data_, 10, 2);
        colours = bitCount <= 8 ? (1u << bitCount) : 0;
        colourSize = 3;
    } else if (headerSize >= 40 && data_.size() >= 40) {
        const std::uint32_t bitCount = readLittle(data_, 14, 2);
        const std::uint32_t compression = readLittle(data_, 16, 4);
        const std::uint32_t coloursUsed = readLittle(data_, 32, 4);
        // Zero colours used means a full palette: 256 entries at 8 bits, none above that. With a
        // 40-byte header the bits then start at 14 + 40 + 256 * 4 = 1078.
        colours = coloursUsed != 0 ? coloursUsed : bitCount <= 8 ? (1u << bitCount) : 0;
        // A 40-byte header has no room for the colour masks, so they follow it and push the bits
        // back; longer headers hold them inside.
        if (headerSize == 40 && compression == 3)
            masks = 12;
        else if (headerSize == 40 && compression == 6)
            masks = 16;
    } else {
        return;
    }
    constexpr std::uint64_t fileHeaderSize = 14;
    file_.reserve(fileHeaderSize + data_.size());
    appendFileHeader(file_, fileHeaderSize + data_.size(),
                     fileHeaderSize + headerSize + masks + colours * colourSize);
    file_ += data_;
}

// A device-dependent bitmap is bare rows of \wbmwidthbytes each, top row first; the BMP file
// gets a header from \picw, \pich and \wbmbitspixel, rows padded to four bytes, bottom row first.
void PictureBuilder::makeDeviceBitmapFile() {
    const std::int64_t bits = bitsPerPixel_;
    if (width_ <= 0 || height_ <= 0 || (bits != 1 && bits != 24 && bits != 32))
        return;
    const std::int64_t usedBytes = (std::int64_t{width_} * bits + 7) / 8;
    // Without a given row size, rows are padded to two bytes: 3 pixels of 24 bits use 9 bytes and
    // take 10.
    const std::int64_t rowBytes = widthBytes_ > 0 ? widthBytes_ : (std::int64_t{width_} * bits + 15) / 16 * 2;
    const auto available = static_cast<std::int64_t>(data_.size());
    // Dividing instead of multiplying avoids overflow and ensures that every row copied below lies
    // within data_. rowBytes is at least 1 here, as usedBytes is.
    if (rowBytes < usedBytes || rowBytes > available || height_ > available / rowBytes)
        return;
    const std::int64_t stride = (usedBytes + 3) / 4 * 4;
    const std::uint64_t paletteSize = bits == 1 ? 8 : 0;
    const std::uint64_t bitsOffset = 14 + 40 + paletteSize;
    const auto imageSize = static_cast<std::uint64_t>(stride * height_);
    file_.reserve(bitsOffset + imageSize);
    appendFileHeader(file_, bitsOffset + imageSize, bitsOffset);
    appendLittle(file_, 40, 4);
    appendLittle(file_, static_cast<std::uint32_t>(width_), 4);
    // A positive height tells readers that the bottom row comes first, which the loop below must
    // match.
    appendLittle(file_, static_cast<std::uint32_t>(height_), 4);
    appendLittle(file_, 1, 2);
    appendLittle(file_, static_cast<std::uint32_t>(bits), 2);
    appendLittle(file_, 0, 4);
    appendLittle(file_, static_cast<std::uint32_t>(std::min<std::uint64_t>(imageSize, 0xFFFFFFFFu)), 4);
    appendLittle(file_, 0, 4);
    appendLittle(file_, 0, 4);
    appendLittle(file_, bits == 1 ? 2 : 0, 4);
    appendLittle(file_, 0, 4);
    if (bits == 1) {
        // Two palette entries of four bytes, as paletteSize counts them: 0 bits show black, 1 bits
        // white.
        appendLittle(file_, 0x000000, 4);
        appendLittle(file_, 0xFFFFFF, 4);
    }
    const std::string padding(static_cast<std::size_t>(stride - usedBytes), '\0');
    // Only the used bytes of a row are copied, then padded anew: the 9 bytes above get 3 more for
    // a stride of 12.
    for (std::int64_t row = height_ - 1; row >= 0; --row) {
        file_.append(data_, static_cast<std::size_t>(row * rowBytes), static_cast<std::size_t>(usedBytes));
        file_ += padding;
    }
}

void appendHexLines(std::string& out, std::string_view bytes, std::size_t lineLength) {
    static constexpr char digits[] = "0123456789abcdef";
    // An odd length is rounded down to whole bytes, and a length of 0 or 1 still gives one byte a
    // line, without which the loop would not advance.
    const std::size_t bytesPerLine = std::max<std::size_t>(lineLength / 2, 1);
    // Two digits a byte and one line feed for each line begun: 5 bytes at a length of 4 take 10 +
    // 2 + 1 = 13.
    out.reserve(out.size() + bytes.size() * 2 + bytes.size() / bytesPerLine + 1);
    for (std::size_t at = 0; at < bytes.size(); at += bytesPerLine) {
        const std::size_t end = std::min(bytes.size(), at + bytesPerLine);
        for (std::size_t i = at; i < end; ++i) {
            const auto byte = static_cast<unsigned char>(bytes[i]);
            out += digits[byte >> 4];
            out += digits[byte & 0xF];
        }
        out += '\n';
    }
}

} // namespace richtext
