#pragma once
// Writes a document, handed over as runs and paragraph ends, as RTF 1.x bytes.
//
// The output declares \ansi\ansicpg936; every non-ASCII character is written as \uN followed by
// its GBK bytes (or '?') as the fallback, with \ucN matching the fallback's length. Each face gets
// a font-table entry with its charset (134 for Chinese faces), each colour a colour-table entry.
// Every run names its size (a size of 0 or less is written as the default, 12 points) and its
// face, for double-byte text as well; a run without a face or colour leaves them to the reading
// program. Every paragraph ends with \par, so an empty last paragraph survives a round trip; a
// paragraph's mark is written with it unless it is the default format.
//
// A PNG or JPEG picture is written as "{\pict\picwgoalN\pichgoalN\pngblip" (or \jpegblip) and
// its own bytes in hexadecimal, lines of at most 128 digits; any other picture as the group it
// was read from, unchanged.

#include "codepage.h"
#include "documentsink.h"

#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace richtext {

class RtfWriter final : public DocumentSink {
public:
    RtfWriter();

    void text(std::string_view utf8, const CharFormat& format) override;
    void paragraphEnd(const ParagraphFormat& format, const CharFormat& mark) override;
    void picture(const Picture& picture) override;

    // The whole document; the writer starts over empty afterwards. Text handed over after the
    // last paragraph end becomes a last, left-aligned paragraph, its mark its last run's format.
    std::string finish();

private:
    int fontIndex(const std::string& family);
    int colorIndex(Rgb color);
    void appendFormat(const CharFormat& format);
    void beginParagraph();
    void appendText(std::string_view utf8);
    void appendUnicode(char32_t character);
    void appendNumber(int value);

    FallbackEncoder fallback_;
    std::string body_;
    std::size_t paragraphStart_ = std::string::npos;
    int unicodeSkip_ = 1;
    std::optional<CharFormat> lastRun_; // the run just written, if the paragraph so far ends in it

    std::vector<std::string> fonts_;
    std::unordered_map<std::string, int> fontIndices_;
    std::vector<Rgb> colors_;
    std::unordered_map<Rgb, int> colorIndices_;
};

// Whether a face is a Chinese one, which the font table marks with \fcharset134.
bool isChineseFace(std::string_view utf8Family);

} // namespace richtext
