/*
 * Converts text between Windows-style code pages and UTF-8. CodePageDecoder::decode chooses a path
 * by code page: a strict UTF-8 scanner, a symbol table, a table of single bytes, or an iconv
 * converter that converterFor opens and keeps. Each path appends to the caller's string and marks
 * undecodable bytes with U+FFFD. FallbackEncoder goes the other way, one character at a time,
 * through a table built once per code page and shared by all encoders. A decoder's cache has no
 * lock, while the encoder tables are built under a mutex.
 */
#include "codepage.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <iconv.h>
#include <map>
#include <memory>
#include <mutex>

namespace richtext {

namespace {

// iconv_open reports failure with this value and not with a null pointer, so handles are compared
// against it.
const iconv_t invalidHandle = reinterpret_cast<iconv_t>(-1);

// Only pages whose iconv name does not follow a pattern are listed. 28591 to 28605 become
// ISO-8859-1 to ISO-8859-15, and others get the prefix CP, as in CP1252. The number is not
// checked, so iconv may not know the name and callers have to handle a failed open.
std::string iconvName(int codePage) {
    switch (codePage) {
    case 10000:
        return "MACINTOSH";
    case 20127:
        return "ASCII";
    case 54936:
        return "GB18030";
    case 65001:
        return "UTF-8";
    default:
        break;
    }
    if (codePage >= 28591 && codePage <= 28605)
        return "ISO-8859-" + std::to_string(codePage - 28590);
    return "CP" + std::to_string(codePage);
}

// The result may be invalidHandle. The caller checks for that and closes a valid handle.
iconv_t openFromUtf8(int codePage) {
    iconv_t handle = iconv_open(iconvName(codePage).c_str(), "UTF-8");
    return handle;
}

void appendReplacement(std::string& out) {
    out += "\xEF\xBF\xBD";
}

// Each maximal ill-formed subsequence (overlong forms, surrogates, beyond U+10FFFF, 5- and 6-byte
// forms, a cut sequence) becomes one U+FFFD, as Unicode recommends; glibc lets them through.
void decodeUtf8(std::string_view bytes, std::string& out) {
    const std::size_t size = bytes.size();
    std::size_t at = 0;
    while (at < size) {
        const auto lead = static_cast<unsigned char>(bytes[at]);
        if (lead < 0x80) {
            out += static_cast<char>(lead);
            ++at;
            continue;
        }
        std::size_t trail = 0;
        // The range allowed for the next trail byte. Only the byte right after the lead can have a
        // narrower one; the loop widens it again afterwards.
        unsigned char low = 0x80;
        unsigned char high = 0xBF;
        if (lead >= 0xC2 && lead <= 0xDF) {
            trail = 1;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            trail = 2;
            // After E0, a second byte below A0 would be an overlong form; after ED, one above 9F
            // would be a surrogate. ED A0 80 therefore gives three U+FFFD, one for each byte.
            low = lead == 0xE0 ? 0xA0 : 0x80;
            high = lead == 0xED ? 0x9F : 0xBF;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            trail = 3;
            // The same for four bytes: F0 needs at least 90 to avoid an overlong form, and F4 at
            // most 8F to stay within U+10FFFF.
            low = lead == 0xF0 ? 0x90 : 0x80;
            high = lead == 0xF4 ? 0x8F : 0xBF;
        }
        std::size_t end = at + 1;
        while (trail > 0 && end < size) {
            const auto next = static_cast<unsigned char>(bytes[end]);
            // The byte that does not fit is not consumed, as it may start the next character: E2
            // 82 41 gives one U+FFFD and then the letter A.
            if (next < low || next > high)
                break;
            ++end;
            --trail;
            low = 0x80;
            high = 0xBF;
        }
        // A byte that cannot be a lead also has no trail bytes left to read, so the length check
        // is what tells it from a complete sequence.
        if (trail == 0 && end > at + 1)
            out.append(bytes.substr(at, end - at));
        else
            appendReplacement(out);
        at = end;
    }
}

// The Symbol font's glyphs as Unicode characters, from 0x20; 0: a glyph piece with no character
// of its own (bracket extenders and the like) or no glyph.
// clang-format off
constexpr char16_t symbolFontCharacters[224] = {
    0x0020, 0x0021, 0x2200, 0x0023, 0x2203, 0x0025, 0x0026, 0x220B,  // 0x20
    0x0028, 0x0029, 0x2217, 0x002B, 0x002C, 0x2212, 0x002E, 0x002F,  // 0x28
    0x0030, 0x0031, 0x0032, 0x0033, 0x0034, 0x0035, 0x0036, 0x0037,  // 0x30
    0x0038, 0x0039, 0x003A, 0x003B, 0x003C, 0x003D, 0x003E, 0x003F,  // 0x38
    0x2245, 0x0391, 0x0392, 0x03A7, 0x0394, 0x0395, 0x03A6, 0x0393,  // 0x40
    0x0397, 0x0399, 0x03D1, 0x039A, 0x039B, 0x039C, 0x039D, 0x039F,  // 0x48
    0x03A0, 0x0398, 0x03A1, 0x03A3, 0x03A4, 0x03A5, 0x03C2, 0x03A9,  // 0x50
    0x039E, 0x03A8, 0x0396, 0x005B, 0x2234, 0x005D, 0x22A5, 0x005F,  // 0x58
    0x0000, 0x03B1, 0x03B2, 0x03C7, 0x03B4, 0x03B5, 0x03C6, 0x03B3,  // 0x60
    0x03B7, 0x03B9, 0x03D5, 0x03BA, 0x03BB, 0x03BC, 0x03BD, 0x03BF,  // 0x68
    0x03C0, 0x03B8, 0x03C1, 0x03C3, 0x03C4, 0x03C5, 0x03D6, 0x03C9,  // 0x70
    0x03BE, 0x03C8, 0x03B6, 0x007B, 0x007C, 0x007D, 0x223C, 0x0000,  // 0x78
    0x0000, 0x0000, 0x0000, 0x0000, 0x0000, 0x0000, 0x0000, 0x0000,  // 0x80
    0x0000, 0x0000, 0x0000, 0x0000, 0x0000, 0x0000, 0x0000, 0x0000,  // 0x88
    0x0000, 0x0000, 0x0000, 0x0000, 0x0000, 0x0000, 0x0000, 0x0000,  // 0x90
    0x0000, 0x0000, 0x0000, 0x0000, 0x0000, 0x0000, 0x0000, 0x0000,  // 0x98
    0x20AC, 0x03D2, 0x2032, 0x2264, 0x2044, 0x221E, 0x0192, 0x2663,  // 0xA0
    0x2666, 0x2665, 0x2660, 0x2194, 0x2190, 0x2191, 0x2192, 0x2193,  // 0xA8
    0x00B0, 0x00B1, 0x2033, 0x2265, 0x00D7, 0x221D, 0x2202, 0x2022,  // 0xB0
    0x00F7, 0x2260, 0x2261, 0x2248, 0x2026, 0x23D0, 0x23AF, 0x21B5,  // 0xB8
    0x2135, 0x2111, 0x211C, 0x2118, 0x2297, 0x2295, 0x2205, 0x2229,  // 0xC0
    0x222A, 0x2283, 0x2287, 0x2284, 0x2282, 0x2286, 0x2208, 0x2209,  // 0xC8
    0x2220, 0x2207, 0x00AE, 0x00A9, 0x2122, 0x220F, 0x221A, 0x22C5,  // 0xD0
    0x00AC, 0x2227, 0x2228, 0x21D4, 0x21D0, 0x21D1, 0x21D2, 0x21D3,  // 0xD8
    0x25CA, 0x27E8, 0x00AE, 0x00A9, 0x2122, 0x2211, 0x239B, 0x239C,  // 0xE0
    0x239D, 0x23A1, 0x23A2, 0x23A3, 0x23A7, 0x23A8, 0x23A9, 0x23AA,  // 0xE8
    0x0000, 0x27E9, 0x222B, 0x2320, 0x23AE, 0x2321, 0x239E, 0x239F,  // 0xF0
    0x23A0, 0x23A4, 0x23A5, 0x23A6, 0x23AB, 0x23AC, 0x23AD, 0x0000,  // 0xF8
};
// clang-format on

// UTF-8 of each byte alone; U+FFFD where the code page leaves it undefined.
using ByteTable = std::array<std::string, 256>;

// Converts each byte with a fresh converter state. A byte that is undefined or only begins a
// longer sequence gets U+FFFD, as does every byte if the converter cannot be opened.
ByteTable byteTable(int codePage) {
    ByteTable table;
    iconv_t handle = iconv_open("UTF-8", iconvName(codePage).c_str());
    for (std::size_t byte = 0; byte < table.size(); ++byte) {
        char in[1] = {static_cast<char>(byte)};
        char* inAt = in;
        std::size_t inLeft = 1;
        char out[16];
        char* outAt = out;
        std::size_t outLeft = sizeof out;
        if (handle != invalidHandle) {
            // Resets the converter, so that nothing left from the previous byte reaches this one.
            iconv(handle, nullptr, nullptr, nullptr, nullptr);
            if (iconv(handle, &inAt, &inLeft, &outAt, &outLeft) != static_cast<std::size_t>(-1))
                iconv(handle, nullptr, nullptr, &outAt, &outLeft);
        }
        if (inLeft == 0 && outAt != out)
            table[byte].assign(out, outAt);
        else
            appendReplacement(table[byte]);
    }
    if (handle != invalidHandle)
        iconv_close(handle);
    return table;
}

// 1255 and 1258 byte by byte: glibc's converters hold a letter back until they see whether a
// combining mark follows, then compose the two (Hebrew into presentation forms). Alone, each byte
// gives the character the file wrote, and a letter never waits for the next run.
const ByteTable* byteTableFor(int codePage) {
    if (codePage == 1255) {
        static const ByteTable hebrew = byteTable(1255);
        return &hebrew;
    }
    if (codePage == 1258) {
        static const ByteTable vietnamese = byteTable(1258);
        return &vietnamese;
    }
    return nullptr;
}

// Tells whether the bytes 0x20 to 0x7E each decode to themselves. EBCDIC pages fail this: there
// 0x40 is a space and not '@'. The decoder uses the answer to decide whether control characters
// must be removed after conversion.
bool printableAsciiIsItself(iconv_t handle) {
    for (char byte = 0x20; byte < 0x7F; ++byte) {
        char* in = &byte;
        std::size_t inLeft = 1;
        char out[8];
        char* outAt = out;
        std::size_t outLeft = sizeof out;
        // A byte that failed before must not affect the next one, so the state is reset each time.
        iconv(handle, nullptr, nullptr, nullptr, nullptr);
        if (iconv(handle, &in, &inLeft, &outAt, &outLeft) == static_cast<std::size_t>(-1) ||
            outAt != out + 1 || out[0] != byte)
            return false;
    }
    return true;
}

// Control bytes stay as they are (a tab is a tab in any font); the reader drops the others.
void decodeSymbols(bool symbolFont, std::string_view bytes, std::string& out) {
    for (char byte : bytes) {
        const auto value = static_cast<unsigned char>(byte);
        if (value < 0x20) {
            out += byte;
            continue;
        }
        // The table starts at 0x20: byte 0x61 reads entry 0x41, which is U+03B1. For other symbol
        // fonts only the space has a known character.
        const char32_t mapped = symbolFont ? symbolFontCharacters[value - 0x20] : (value == 0x20 ? 0x20 : 0);
        // Bytes without a character move into the private use area at 0xF000 plus their value, so
        // 0x41 of another symbol font becomes U+F041 and the original byte can still be told from
        // it.
        appendUtf8(out, mapped != 0 ? mapped : 0xF000 + value);
    }
}

} // namespace

// Several charset numbers share a page, such as 78 and 128 with 932. A number not listed gives 0,
// which the caller must treat as no answer and not as a page.
int codePageOfCharset(int charset) {
    switch (charset) {
    case 0:
        return 1252;
    case 77:
        return 10000;
    case 78:
    case 128:
        return 932;
    case 79:
    case 129:
        return 949;
    case 80:
    case 134:
        return 936;
    case 81:
    case 136:
        return 950;
    case 161:
        return 1253;
    case 162:
        return 1254;
    case 163:
        return 1258;
    case 177:
        return 1255;
    case 178:
        return 1256;
    case 186:
        return 1257;
    case 204:
        return 1251;
    case 222:
        return 874;
    case 238:
        return 1250;
    case 255:
        return 437;
    default:
        return 0;
    }
}

// False for the two symbol pages, where byte 0x41 becomes U+0391 or U+F041 and not the letter A.
bool asciiStandsAlone(int codePage) {
    return codePage != symbolFontCodePage && codePage != symbolCodePage;
}

// The map owns the handles. lastConverter_ only points into it and needs no closing of its own.
CodePageDecoder::~CodePageDecoder() {
    for (const auto& [codePage, converter] : converters_)
        iconv_close(static_cast<iconv_t>(converter.handle));
}

// Returns the converter for a page, the default page's if iconv does not know the page, or null if
// the default cannot be opened either. The pointer leads into converters_, and a later call may
// empty that map, so use it before asking for another page.
const CodePageDecoder::Converter* CodePageDecoder::converterFor(int codePage) {
    if (lastConverter_ && codePage == lastCodePage_)
        return lastConverter_;
    auto found = converters_.find(codePage);
    if (found == converters_.end()) {
        iconv_t handle = iconv_open("UTF-8", iconvName(codePage).c_str());
        if (handle == invalidHandle) {
            // Ends the recursion below: a failure of the default page itself must not ask for the
            // default page again.
            if (codePage == defaultCodePage)
                return nullptr;
            lastConverter_ = converterFor(defaultCodePage);
            // The inner call has recorded the default page. Storing the requested number instead
            // lets the next run in the same unknown page skip another failing iconv_open.
            lastCodePage_ = codePage;
            return lastConverter_;
        }
        // At the limit all converters are closed and the map starts afresh. This leaves
        // lastConverter_ dangling for a moment, until it is set again below.
        if (converters_.size() == maximumConverters) {
            for (const auto& [unused, open] : converters_)
                iconv_close(static_cast<iconv_t>(open.handle));
            converters_.clear();
        }
        found = converters_.emplace(codePage, Converter{handle, printableAsciiIsItself(handle)}).first;
    }
    lastCodePage_ = codePage;
    lastConverter_ = &found->second;
    return lastConverter_;
}

// Appends to utf8 and leaves its earlier content alone. Each call starts with a fresh converter
// state, so a multi-byte character has to lie within one call; one cut at the end becomes U+FFFD.
void CodePageDecoder::decode(int codePage, std::string_view bytes, std::string& utf8) {
    if (codePage == 65001) {
        decodeUtf8(bytes, utf8);
        return;
    }
    if (codePage == symbolFontCodePage || codePage == symbolCodePage) {
        decodeSymbols(codePage == symbolFontCodePage, bytes, utf8);
        return;
    }
    if (const ByteTable* table = byteTableFor(codePage)) {
        for (char byte : bytes)
            utf8 += (*table)[static_cast<unsigned char>(byte)];
        return;
    }
    const Converter* converter = converterFor(codePage);
    // Without any converter only ASCII can be kept, and each other byte becomes one U+FFFD.
    if (!converter) {
        for (char byte : bytes) {
            if (static_cast<unsigned char>(byte) < 0x80)
                utf8 += byte;
            else
                appendReplacement(utf8);
        }
        return;
    }
    iconv_t handle = static_cast<iconv_t>(converter->handle);
    iconv(handle, nullptr, nullptr, nullptr, nullptr);

    const std::size_t start = utf8.size();
    // Makes room for four output bytes per input byte plus four, and cuts the rest off after the
    // loop. In 1252 the bytes 41 80 get 12 bytes and use 4: one for A and three for the euro sign.
    utf8.resize(start + bytes.size() * 4 + 4);
    char* in = const_cast<char*>(bytes.data());
    std::size_t inLeft = bytes.size();
    char* out = utf8.data() + start;
    std::size_t outLeft = utf8.size() - start;
    while (inLeft > 0) {
        // On an error iconv has already written what came before the bad byte and moved in and out
        // past it, so the loop repairs that one byte and goes on from there.
        if (iconv(handle, &in, &inLeft, &out, &outLeft) != static_cast<std::size_t>(-1))
            break;
        // With the output full, another pass could make no progress, so the loop ends with what
        // has been written.
        if (errno == E2BIG)
            break;
        // An undefined byte, or a lead byte with no trail byte: mark it and go on with the next.
        std::memcpy(out, "\xEF\xBF\xBD", 3);
        out += 3;
        outLeft -= 3;
        ++in;
        --inLeft;
        // Puts the converter back into its initial state, so that the skipped byte has no effect
        // on those after it.
        iconv(handle, nullptr, nullptr, nullptr, nullptr);
    }
    utf8.resize(static_cast<std::size_t>(out - utf8.data()));
    // Where printable bytes may stand for control characters, those are left out.
    if (!converter->printableAscii)
        utf8.erase(std::remove_if(utf8.begin() + static_cast<std::ptrdiff_t>(start), utf8.end(),
                                  [](char c) { return isDroppedControl(static_cast<unsigned char>(c)); }),
                   utf8.end());
}

// Finds or builds the table for a page. Each has 65536 entries of two bytes, indexed by character,
// where 0 means no encoding. Tables are neither changed nor removed once built, so table_ stays
// valid and encode can read it without the lock.
FallbackEncoder::FallbackEncoder(int codePage) {
    static std::mutex mutex;
    static std::map<int, std::unique_ptr<std::vector<std::uint16_t>>> tables;
    const std::lock_guard lock(mutex);
    auto& table = tables[codePage];
    if (!table) {
        table = std::make_unique<std::vector<std::uint16_t>>(0x10000, 0);
        iconv_t handle = openFromUtf8(codePage);
        // If the page cannot be opened the table stays all zero and is kept, so later encoders for
        // it do not try again and encode only ASCII.
        if (handle != invalidHandle) {
            for (char32_t character = 0x80; character < 0x10000; ++character) {
                // Surrogates are not characters, and appendUtf8 would turn them into U+FFFD, whose
                // encoding would then be stored under the wrong index.
                if (character >= 0xD800 && character < 0xE000)
                    continue;
                std::string utf8;
                appendUtf8(utf8, character);
                char encoded[8];
                char* in = utf8.data();
                std::size_t inLeft = utf8.size();
                char* out = encoded;
                std::size_t outLeft = sizeof encoded;
                iconv(handle, nullptr, nullptr, nullptr, nullptr);
                if (iconv(handle, &in, &inLeft, &out, &outLeft) == static_cast<std::size_t>(-1))
                    continue;
                const auto length = static_cast<std::size_t>(out - encoded);
                // One byte is stored as it is, and two with the lead byte on top: in 932, U+3042
                // is 82 A0 and is stored as 0x82A0. Longer encodings, such as the four-byte ones
                // of GB18030, stay 0.
                if (length == 1)
                    (*table)[character] = static_cast<unsigned char>(encoded[0]);
                else if (length == 2)
                    (*table)[character] =
                        static_cast<std::uint16_t>((static_cast<unsigned char>(encoded[0]) << 8) |
                                                   static_cast<unsigned char>(encoded[1]));
            }
            iconv_close(handle);
        }
    }
    table_ = table.get();
}

// Returns the number of bytes written, or 0 with out untouched if the page has no encoding for the
// character. The caller provides room for two bytes.
std::size_t FallbackEncoder::encode(char32_t character, char* out) const {
    if (character < 0x80) {
        out[0] = static_cast<char>(character);
        return 1;
    }
    if (character >= 0x10000)
        return 0;
    const std::uint16_t value = (*table_)[character];
    if (value == 0)
        return 0;
    // Values below 0x100 came from a single byte, so no lead byte may be written for them.
    if (value < 0x100) {
        out[0] = static_cast<char>(value);
        return 1;
    }
    out[0] = static_cast<char>(value >> 8);
    out[1] = static_cast<char>(value & 0xFF);
    return 2;
}

// Writes one code point as one to four bytes. Surrogates and values beyond U+10FFFF become U+FFFD,
// which is decided before the length is chosen.
void appendUtf8(std::string& out, char32_t codePoint) {
    if (codePoint < 0x80) {
        out += static_cast<char>(codePoint);
        return;
    }
    if ((codePoint >= 0xD800 && codePoint < 0xE000) || codePoint >= 0x110000)
        codePoint = 0xFFFD;
    char bytes[4];
    // Counts the bytes before the last one; the last is the same in each case and is added after
    // the branches.
    std::size_t length = 0;
    if (codePoint < 0x800) {
        bytes[0] = static_cast<char>(0xC0 | (codePoint >> 6));
        length = 1;
    } else if (codePoint < 0x10000) {
        bytes[0] = static_cast<char>(0xE0 | (codePoint >> 12));
        // Each trail byte carries six bits: U+20AC splits into 2, 2 and 0x2C and gives E2 82 AC.
        bytes[1] = static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        length = 2;
    } else {
        bytes[0] = static_cast<char>(0xF0 | (codePoint >> 18));
        bytes[1] = static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F));
        bytes[2] = static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        length = 3;
    }
    bytes[length] = static_cast<char>(0x80 | (codePoint & 0x3F));
    out.append(bytes, length + 1);
}

} // namespace richtext
