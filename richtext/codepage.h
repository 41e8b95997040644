#pragma once
// Windows code pages over glibc's iconv: decoding \'hh bytes and raw 8-bit text, and the byte
// fallback the writer puts after each \uN.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace richtext {

inline constexpr int defaultCodePage = 1252;

// Symbol-encoded fonts (\fcharset2) have no code page; these stand for them where one is expected.
// The Symbol font's bytes become the characters its glyphs show (\'b7 a bullet, 'a' alpha);
// other symbol fonts' bytes, which have no standard mapping, become U+F000 + byte.
inline constexpr int symbolFontCodePage = -2;
inline constexpr int symbolCodePage = -1;

// The code page a font's \fcharsetN implies; 0 when the charset (1, default; 2, symbol; unknown
// ones) defers to the document's \ansicpg.
int codePageOfCharset(int charset);

// Whether ASCII bytes in the code page are those characters, so that text may bypass decode();
// not so for the symbol fonts.
bool asciiStandsAlone(int codePage);

// Decodes bytes of a code page to well-formed UTF-8, each call a run of its own: nothing is held
// back for the next call, and a combining mark follows its letter as the file has it (1255 and
// 1258 give one character per byte). Bytes the code page does not define, and bytes of 65001
// that are not well-formed UTF-8, become U+FFFD; an unknown code page is read as 1252. Control
// bytes give control characters, other bytes none (where printable bytes are not ASCII, as in
// EBCDIC, the controls they stand for are left out). Keeps an iconv handle for each code page
// iconv has, so it is cheap to call per run, and none for one it lacks; not thread-safe.
class CodePageDecoder {
public:
    CodePageDecoder() = default;
    CodePageDecoder(const CodePageDecoder&) = delete;
    CodePageDecoder& operator=(const CodePageDecoder&) = delete;
    ~CodePageDecoder();

    void decode(int codePage, std::string_view bytes, std::string& utf8);

private:
    struct Converter {
        void* handle;        // iconv_t
        bool printableAscii; // whether bytes 0x20-0x7E are those characters (not so in EBCDIC)
    };
    // The code page's, else 1252's; none only where iconv lacks both.
    const Converter* converterFor(int codePage);

    // A document may name any number of code pages, but iconv has a few hundred at most, a few
    // kilobytes each. Opening one takes tens of microseconds, so each stays open; the table
    // starts over only if an iconv with more code pages than this fills it.
    static constexpr std::size_t maximumConverters = 512;
    std::unordered_map<int, Converter> converters_;
    int lastCodePage_ = 0;
    const Converter* lastConverter_ = nullptr;
};

// For one code page, the bytes of each BMP character, or nothing where the code page lacks it.
// Built once per code page from iconv and shared; thread-safe.
class FallbackEncoder {
public:
    explicit FallbackEncoder(int codePage);

    // Writes the character's one or two bytes to out and returns how many; 0 when the code page
    // lacks it.
    std::size_t encode(char32_t character, char* out) const;

private:
    const std::vector<std::uint16_t>* table_; // per BMP character: 0, or 1-2 bytes, high byte first
};

// C0 controls other than tab, and DEL: never part of a document's text (a NUL in a string, a bell
// in a saved file, break other programs), whatever the file's bytes or escapes say.
constexpr bool isDroppedControl(char32_t character) {
    return (character < 0x20 && character != '\t') || character == 0x7F;
}

// Appends the UTF-8 form of a code point; surrogates and values beyond U+10FFFF become U+FFFD.
void appendUtf8(std::string& out, char32_t codePoint);

} // namespace richtext
