// libFuzzer: the reader on any bytes; whatever text it hands over must be valid UTF-8, and a
// picture's group must be one whole group of the input.

#include "richtext/reader.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace {

bool validUtf8(std::string_view text) {
    for (std::size_t at = 0; at < text.size();) {
        const auto lead = static_cast<unsigned char>(text[at]);
        const std::size_t length = lead < 0x80    ? 1
                                   : lead >= 0xF0 ? 4
                                   : lead >= 0xE0 ? 3
                                   : lead >= 0xC2 ? 2
                                                  : 0;
        if (length == 0 || at + length > text.size())
            return false;
        for (std::size_t i = 1; i < length; ++i)
            if ((static_cast<unsigned char>(text[at + i]) & 0xC0) != 0x80)
                return false;
        at += length;
    }
    return true;
}

class CheckingSink final : public richtext::DocumentSink {
public:
    void text(std::string_view utf8, const richtext::CharFormat& format) override {
        if (utf8.empty() || !validUtf8(utf8) || !validUtf8(format.fontFamily))
            std::abort();
    }
    void paragraphEnd(const richtext::ParagraphFormat&) override {}
    void picture(const richtext::Picture& picture) override {
        const std::string_view original = picture.original;
        if (!original.empty() && (original.front() != '{' || original.back() != '}'))
            std::abort();
        if (picture.widthTwips < 0 || picture.widthTwips > richtext::maximumPictureTwips ||
            picture.heightTwips < 0 || picture.heightTwips > richtext::maximumPictureTwips)
            std::abort();
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    CheckingSink sink;
    (void)richtext::readRtf(std::string_view(reinterpret_cast<const char*>(data), size), sink);
    return 0;
}
