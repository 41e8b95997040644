#include "codepage.h"

#include <cerrno>
#include <cstring>
#include <iconv.h>
#include <map>
#include <memory>
#include <mutex>

namespace richtext {

namespace {

const iconv_t invalidHandle = reinterpret_cast<iconv_t>(-1);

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

iconv_t openFromUtf8(int codePage) {
    iconv_t handle = iconv_open(iconvName(codePage).c_str(), "UTF-8");
    return handle;
}

void appendReplacement(std::string& out) {
    out += "\xEF\xBF\xBD";
}

} // namespace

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

CodePageDecoder::~CodePageDecoder() {
    for (const Converter& converter : converters_)
        if (converter.handle != invalidHandle)
            iconv_close(converter.handle);
}

void* CodePageDecoder::converterFor(int codePage) {
    for (const Converter& converter : converters_)
        if (converter.codePage == codePage)
            return converter.handle;
    iconv_t handle = iconv_open("UTF-8", iconvName(codePage).c_str());
    if (handle == invalidHandle)
        handle = iconv_open("UTF-8", iconvName(defaultCodePage).c_str());
    converters_.push_back(Converter{codePage, handle});
    return handle;
}

void CodePageDecoder::decode(int codePage, std::string_view bytes, std::string& utf8) {
    iconv_t handle = static_cast<iconv_t>(converterFor(codePage));
    if (handle == invalidHandle) {
        for (char byte : bytes) {
            if (static_cast<unsigned char>(byte) < 0x80)
                utf8 += byte;
            else
                appendReplacement(utf8);
        }
        return;
    }
    iconv(handle, nullptr, nullptr, nullptr, nullptr);

    const std::size_t start = utf8.size();
    utf8.resize(start + bytes.size() * 4 + 4);
    char* in = const_cast<char*>(bytes.data());
    std::size_t inLeft = bytes.size();
    char* out = utf8.data() + start;
    std::size_t outLeft = utf8.size() - start;
    while (inLeft > 0) {
        if (iconv(handle, &in, &inLeft, &out, &outLeft) != static_cast<std::size_t>(-1))
            break;
        if (errno == E2BIG)
            break;
        // An undefined byte, or a lead byte with no trail byte: mark it and go on with the next.
        std::memcpy(out, "\xEF\xBF\xBD", 3);
        out += 3;
        outLeft -= 3;
        ++in;
        --inLeft;
        iconv(handle, nullptr, nullptr, nullptr, nullptr);
    }
    utf8.resize(static_cast<std::size_t>(out - utf8.data()));
}

FallbackEncoder::FallbackEncoder(int codePage) {
    static std::mutex mutex;
    static std::map<int, std::unique_ptr<std::vector<std::uint16_t>>> tables;
    const std::lock_guard lock(mutex);
    auto& table = tables[codePage];
    if (!table) {
        table = std::make_unique<std::vector<std::uint16_t>>(0x10000, 0);
        iconv_t handle = openFromUtf8(codePage);
        if (handle != invalidHandle) {
            for (char32_t character = 0x80; character < 0x10000; ++character) {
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
    if (value < 0x100) {
        out[0] = static_cast<char>(value);
        return 1;
    }
    out[0] = static_cast<char>(value >> 8);
    out[1] = static_cast<char>(value & 0xFF);
    return 2;
}

void appendUtf8(std::string& out, char32_t codePoint) {
    if (codePoint < 0x80) {
        out += static_cast<char>(codePoint);
        return;
    }
    if ((codePoint >= 0xD800 && codePoint < 0xE000) || codePoint >= 0x110000)
        codePoint = 0xFFFD;
    char bytes[4];
    std::size_t length = 0;
    if (codePoint < 0x800) {
        bytes[0] = static_cast<char>(0xC0 | (codePoint >> 6));
        length = 1;
    } else if (codePoint < 0x10000) {
        bytes[0] = static_cast<char>(0xE0 | (codePoint >> 12));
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
