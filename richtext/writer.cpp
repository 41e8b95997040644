#include "writer.h"

#include <array>
#include <charconv>

namespace richtext {

namespace {

// finish() spells the same number out in \ansicpg936, so the two have to change together;
// otherwise the fallback bytes would be read in the wrong code page.
constexpr int outputCodePage = 936;

// Same length for every alignment, so the word can be patched in once the paragraph ends.
constexpr std::string_view paragraphOpening = "\\pard\\ql ";

std::string_view alignmentWord(Alignment alignment) {
    switch (alignment) {
    case Alignment::Left:
        return "\\pard\\ql ";
    case Alignment::Right:
        return "\\pard\\qr ";
    case Alignment::Center:
        return "\\pard\\qc ";
    case Alignment::Justify:
        return "\\pard\\qj ";
    }
    return paragraphOpening;
}

void appendHexByte(std::string& out, unsigned char byte) {
    static constexpr char digits[] = "0123456789abcdef";
    const char escaped[] = {'\\', '\'', digits[byte >> 4], digits[byte & 0xF]};
    out.append(escaped, sizeof escaped);
}

// Decodes one UTF-8 sequence at text[at]; malformed input yields U+FFFD and one byte.
char32_t nextCodePoint(std::string_view text, std::size_t& at) {
    // Needs at < text.size(). Every path moves at forward by at least one byte, which is what ends
    // the callers' loops.
    const auto lead = static_cast<unsigned char>(text[at]);
    if (lead < 0x80) {
        ++at;
        return lead;
    }
    int length = 0;
    char32_t value = 0;
    // The lead byte gives the length and the first payload bits. 0x80 to 0xC1 and 0xF5 upward
    // leave length at 0, as none of them can start a valid sequence.
    if (lead >= 0xF0 && lead < 0xF5) {
        length = 4;
        value = lead & 0x07;
    } else if (lead >= 0xE0) {
        length = lead < 0xF0 ? 3 : 0;
        value = lead & 0x0F;
    } else if (lead >= 0xC2) {
        length = 2;
        value = lead & 0x1F;
    }
    if (length == 0 || at + static_cast<std::size_t>(length) > text.size()) {
        ++at;
        return 0xFFFD;
    }
    for (int i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(text[at + static_cast<std::size_t>(i)]);
        if ((next & 0xC0) != 0x80) {
            // Only the lead byte is consumed, so the byte that broke the sequence is read afresh:
            // E4 41 42 gives U+FFFD, then 'A' and 'B'.
            ++at;
            return 0xFFFD;
        }
        value = (value << 6) | (next & 0x3F);
    }
    at += static_cast<std::size_t>(length);
    // These sequences have the right shape but a forbidden value: E0 80 80 decodes to 0, which
    // needs one byte, not three. Their bytes are already consumed, so they yield a single U+FFFD.
    const bool overlong = (length == 3 && value < 0x800) || (length == 4 && value < 0x10000);
    if (overlong || value > 0x10FFFF || (value >= 0xD800 && value < 0xE000))
        return 0xFFFD;
    return value;
}

// Prefixes rather than whole names, so that variants match too: SimSun-ExtB is found through
// SimSun. The comparison is case-sensitive.
constexpr std::string_view chineseFacePrefixes[] = {
    "SimSun",
    "NSimSun",
    "SimHei",
    "SimKai",
    "SimFang",
    "KaiTi",
    "FangSong",
    "Microsoft YaHei",
    "DengXian",
    "STSong",
    "STHeiti",
    "STKaiti",
    "STFangsong",
    "STXihei",
    "STZhongsong",
    "YouYuan",
    "LiSu",
    "WenQuanYi",
    "Noto Sans CJK SC",
    "Noto Serif CJK SC",
    "Noto Sans SC",
    "Noto Serif SC",
    "Source Han Sans SC",
    "Source Han Serif SC",
    "Source Han Sans CN",
    "Source Han Serif CN",
    "AR PL",
    "PingFang SC",
    "Hiragino Sans GB",
    "Droid Sans Fallback",
};

} // namespace

bool isChineseFace(std::string_view utf8Family) {
    for (std::string_view prefix : chineseFacePrefixes)
        if (utf8Family.substr(0, prefix.size()) == prefix)
            return true;
    // Any other family counts as Chinese once it contains one ideograph, as 宋体 does; kana or
    // Hangul alone do not match.
    for (std::size_t at = 0; at < utf8Family.size();) {
        const char32_t c = nextCodePoint(utf8Family, at);
        if ((c >= 0x4E00 && c <= 0x9FFF) || (c >= 0x3400 && c <= 0x4DBF) || (c >= 0xF900 && c <= 0xFAFF))
            return true;
    }
    return false;
}

RtfWriter::RtfWriter()
    : fallback_(outputCodePage) {}

void RtfWriter::text(std::string_view utf8, const CharFormat& format) {
    if (utf8.empty())
        return;
    beginParagraph();
    body_ += '{';
    appendFormat(format);
    // The space ends the last control word; without it a run starting with a digit would lengthen
    // the number of \fsN.
    body_ += ' ';
    unicodeSkip_ = 1;
    appendText(utf8);
    body_ += '}';
    lastRun_ = format;
}

void RtfWriter::paragraphEnd(const ParagraphFormat& format, const CharFormat& mark) {
    beginParagraph();
    body_.replace(paragraphStart_, paragraphOpening.size(), alignmentWord(format.alignment));
    // Outside any group the end takes the reading program's defaults; inside the paragraph's last
    // run it takes that run's format, at no cost in bytes.
    if (mark == CharFormat{}) {
        body_ += "\\par\n";
    } else if (lastRun_ == mark) {
        // The closing brace is overwritten by the backslash of \par and written again after it:
        // {\fs24 Hi} becomes {\fs24 Hi\par}.
        body_.back() = '\\';
        body_ += "par}\n";
    } else {
        body_ += '{';
        appendFormat(mark);
        body_ += "\\par}\n";
    }
    paragraphStart_ = std::string::npos;
    lastRun_.reset();
}

void RtfWriter::picture(const Picture& picture) {
    const bool encodable = picture.format == PictureFormat::Png || picture.format == PictureFormat::Jpeg;
    if (!encodable && picture.original.empty())
        return;
    beginParagraph();
    // body_ is about to end in the picture's group; with lastRun_ still set, paragraphEnd() could
    // put \par inside that group.
    lastRun_.reset();
    if (!encodable) {
        body_ += picture.original;
        return;
    }
    // Without a goal size the reading program takes the picture's own.
    body_ += "{\\pict";
    if (picture.widthTwips > 0) {
        body_ += "\\picwgoal";
        appendNumber(picture.widthTwips);
    }
    if (picture.heightTwips > 0) {
        body_ += "\\pichgoal";
        appendNumber(picture.heightTwips);
    }
    body_ += picture.format == PictureFormat::Png ? "\\pngblip\n" : "\\jpegblip\n";
    appendHexLines(body_, picture.data, 128);
    body_ += '}';
}

std::string RtfWriter::finish() {
    // After a picture lastRun_ is empty, so the mark of a paragraph left open falls back to the
    // default format.
    if (paragraphStart_ != std::string::npos)
        paragraphEnd(ParagraphFormat{}, lastRun_.value_or(CharFormat{}));

    std::string out = "{\\rtf1\\ansi\\ansicpg936\\uc1\n{\\fonttbl";
    for (std::size_t index = 0; index < fonts_.size(); ++index) {
        const std::string& family = fonts_[index];
        const bool chinese = isChineseFace(family);
        out += "{\\f" + std::to_string(index) + "\\fnil\\fcharset" + (chinese ? "134 " : "0 ");
        for (std::size_t at = 0; at < family.size();) {
            const char32_t c = nextCodePoint(family, at);
            char bytes[2];
            const std::size_t length = fallback_.encode(c, bytes);
            // A semicolon ends a font name, and backslash and braces are RTF syntax, so these four
            // go on to the escaped forms below.
            if (c >= 0x20 && c < 0x80 && c != '\\' && c != '{' && c != '}' && c != ';') {
                out += static_cast<char>(c);
            } else if (length > 0 && (chinese || c < 0x80)) {
                for (std::size_t i = 0; i < length; ++i)
                    appendHexByte(out, static_cast<unsigned char>(bytes[i]));
            } else {
                // Not in the font's code page: \uN with '?' for readers that know only bytes.
                const auto unit = [&out](char32_t value) {
                    out += "\\u" +
                           std::to_string(value < 0x8000 ? static_cast<int>(value)
                                                         : static_cast<int>(value) - 0x10000) +
                           '?';
                };
                if (c < 0x10000) {
                    unit(c);
                } else {
                    unit(0xD800 + ((c - 0x10000) >> 10));
                    unit(0xDC00 + ((c - 0x10000) & 0x3FF));
                }
            }
        }
        out += ";}";
    }
    // The empty entry before the first colour is index 0, the automatic colour, which is why
    // colorIndex() counts from 1. A value of 0xFF8000 is written as \red255\green128\blue0.
    out += "}\n{\\colortbl;";
    for (Rgb color : colors_)
        out += "\\red" + std::to_string((color >> 16) & 0xFF) + "\\green" +
               std::to_string((color >> 8) & 0xFF) + "\\blue" + std::to_string(color & 0xFF) + ';';
    out += "}\n";
    out.reserve(out.size() + body_.size() + 2);
    out += body_;
    out += "}\n";

    // Each list is cleared together with its map: a leftover map entry would hand out an index
    // that the next document's table lacks.
    body_.clear();
    fonts_.clear();
    fontIndices_.clear();
    colors_.clear();
    colorIndices_.clear();
    return out;
}

int RtfWriter::fontIndex(const std::string& family) {
    // The size is taken before the family is added, so it is the index the family is about to get;
    // a known family keeps its number.
    const auto [found, inserted] = fontIndices_.try_emplace(family, static_cast<int>(fonts_.size()));
    if (inserted)
        fonts_.push_back(family);
    return found->second;
}

int RtfWriter::colorIndex(Rgb color) {
    const auto [found, inserted] = colorIndices_.try_emplace(color, static_cast<int>(colors_.size()) + 1);
    if (inserted)
        colors_.push_back(color);
    return found->second;
}

void RtfWriter::appendFormat(const CharFormat& format) {
    // Every run names its face and size, so that no reader's own defaults (10.5 points for
    // Chinese text in some) come into play. Readers that keep a separate face for double-byte
    // text take it from \dbch\af; the other characters take \loch\f.
    if (!format.fontFamily.empty()) {
        const int font = fontIndex(format.fontFamily);
        body_ += "\\dbch\\af";
        appendNumber(font);
        body_ += "\\loch\\f";
        appendNumber(font);
    }
    body_ += "\\fs";
    appendNumber(format.halfPoints > 0 ? format.halfPoints : defaultHalfPoints);
    if (format.bold)
        body_ += "\\b";
    if (format.italic)
        body_ += "\\i";
    if (format.underline)
        body_ += "\\ul";
    if (format.strikeOut)
        body_ += "\\strike";
    if (format.color) {
        body_ += "\\cf";
        appendNumber(colorIndex(*format.color));
    }
}

void RtfWriter::beginParagraph() {
    if (paragraphStart_ != std::string::npos)
        return;
    paragraphStart_ = body_.size();
    body_ += paragraphOpening;
}

void RtfWriter::appendText(std::string_view utf8) {
    std::size_t at = 0;
    while (at < utf8.size()) {
        std::size_t plainEnd = at;
        while (plainEnd < utf8.size()) {
            const auto c = static_cast<unsigned char>(utf8[plainEnd]);
            if (c < 0x20 || c >= 0x7F || c == '\\' || c == '{' || c == '}')
                break;
            ++plainEnd;
        }
        body_.append(utf8.data() + at, plainEnd - at);
        at = plainEnd;
        if (at >= utf8.size())
            break;
        const auto c = static_cast<unsigned char>(utf8[at]);
        if (c == '\\' || c == '{' || c == '}') {
            body_ += '\\';
            body_ += static_cast<char>(c);
            ++at;
        } else if (c == '\t') {
            // The space belongs to the control word and is not shown; without it, letters that
            // follow would join the word.
            body_ += "\\tab ";
            ++at;
        } else if (c == '\n' || c == '\r') {
            body_ += "\\line ";
            ++at;
        } else if (isDroppedControl(c)) {
            // Other controls have no place in a document; in a file they break other programs.
            ++at;
        } else {
            const char32_t codePoint = nextCodePoint(utf8, at);
            if (codePoint == 0x2028)
                body_ += "\\line ";
            else
                appendUnicode(codePoint);
        }
    }
}

void RtfWriter::appendUnicode(char32_t character) {
    if (character >= 0x10000) {
        // A surrogate pair; one '?' after the second half stands for the whole character.
        const char32_t offset = character - 0x10000;
        if (unicodeSkip_ != 0) {
            body_ += "\\uc0";
            unicodeSkip_ = 0;
        }
        body_ += "\\u";
        appendNumber(static_cast<int>(0xD800 + (offset >> 10)) - 0x10000);
        body_ += "\\uc1\\u";
        unicodeSkip_ = 1;
        appendNumber(static_cast<int>(0xDC00 + (offset & 0x3FF)) - 0x10000);
        body_ += '?';
        return;
    }
    char bytes[2];
    std::size_t length = fallback_.encode(character, bytes);
    if (length == 0) {
        bytes[0] = '?';
        length = 1;
    }
    if (static_cast<int>(length) != unicodeSkip_) {
        body_ += "\\uc";
        appendNumber(static_cast<int>(length));
        unicodeSkip_ = static_cast<int>(length);
    }
    body_ += "\\u";
    // The parameter is a signed 16-bit number, so values from 0x8000 up turn negative: U+FF0C is
    // written as -244.
    appendNumber(character < 0x8000 ? static_cast<int>(character) : static_cast<int>(character) - 0x10000);
    for (std::size_t i = 0; i < length; ++i) {
        const auto byte = static_cast<unsigned char>(bytes[i]);
        // The second byte of a GBK character can lie in the ASCII range and even be a backslash or
        // brace; those are escaped, as they would otherwise be read as RTF syntax.
        if (byte < 0x80 && byte != '\\' && byte != '{' && byte != '}')
            body_ += static_cast<char>(byte);
        else
            appendHexByte(body_, byte);
    }
}

void RtfWriter::appendNumber(int value) {
    // A 32-bit int takes at most 11 characters with its sign, so the buffer suffices and to_chars
    // cannot fail.
    std::array<char, 16> digits{};
    const auto result = std::to_chars(digits.data(), digits.data() + digits.size(), value);
    body_.append(digits.data(), result.ptr);
}

} // namespace richtext
