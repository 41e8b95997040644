#pragma once
// Windows code pages over glibc's iconv: decoding \'hh bytes and raw 8-bit text, and the byte
// fallback the writer puts after each \uN.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace richtext {

inline constexpr int defaultCodePage = 1252;

// The code page a font's \fcharsetN implies; 0 when the charset (1, default; 2, symbol; unknown
// ones) defers to the document's \ansicpg.
int codePageOfCharset(int charset);

// Decodes bytes of a code page to UTF-8. Keeps one iconv handle per code page it meets, so it is
// cheap to call per run; not thread-safe. Bytes the code page does not define become U+FFFD, and
// an unknown code page is read as 1252.
class CodePageDecoder {
public:
    CodePageDecoder() = default;
    CodePageDecoder(const CodePageDecoder&) = delete;
    CodePageDecoder& operator=(const CodePageDecoder&) = delete;
    ~CodePageDecoder();

    void decode(int codePage, std::string_view bytes, std::string& utf8);

private:
    struct Converter {
        int codePage;
        void* handle; // iconv_t
    };
    void* converterFor(int codePage);

    std::vector<Converter> converters_;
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

// Appends the UTF-8 form of a code point; surrogates and values beyond U+10FFFF become U+FFFD.
void appendUtf8(std::string& out, char32_t codePoint);

} // namespace richtext
