// libFuzzer: the reader on any bytes; whatever text it hands over must be well-formed UTF-8
// without control characters other than tab, and a picture's group must be one whole group.

#include "richtext/codepage.h"
#include "richtext/reader.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace {

// Checked independently of the reader's own decoder: shortest forms only, no surrogates, nothing
// beyond U+10FFFF.
bool wellFormedUtf8(std::string_view text) {
    // Each round checks one whole character and moves on by its length, so the next byte read as a
    // lead is never part of the one before.
    for (std::size_t at = 0; at < text.size();) {
        const auto lead = static_cast<unsigned char>(text[at]);
        std::size_t length = 1;
        unsigned char low = 0x80;
        unsigned char high = 0xBF;
        // 0xC0 and 0xC1 are left out because they could only begin a longer form of an ASCII
        // character.
        if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            // After 0xE0 a second byte below 0xA0 would spell a character that fits in two bytes.
            low = lead == 0xE0 ? 0xA0 : 0x80;
            // ED A0 80 would be U+D800, the first surrogate, so 0xED allows nothing above 0x9F.
            high = lead == 0xED ? 0x9F : 0xBF;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            low = lead == 0xF0 ? 0x90 : 0x80;
            // F4 90 80 80 would be U+110000, one past the last code point.
            high = lead == 0xF4 ? 0x8F : 0xBF;
        } else if (lead >= 0x80) {
            return false;
        }
        // A character cut off by the end of the text fails here, before the loop could read past
        // it.
        if (at + length > text.size())
            return false;
        for (std::size_t i = 1; i < length; ++i) {
            const auto next = static_cast<unsigned char>(text[at + i]);
            if (next < (i == 1 ? low : 0x80) || next > (i == 1 ? high : 0xBF))
                return false;
        }
        at += length;
    }
    return true;
}

bool clean(std::string_view text) {
    return wellFormedUtf8(text) && std::none_of(text.begin(), text.end(), [](char c) {
               return richtext::isDroppedControl(static_cast<unsigned char>(c));
           });
}

class CheckingSink final : public richtext::DocumentSink {
public:
    void text(std::string_view utf8, const richtext::CharFormat& format) override {
        // Empty runs count as an error, while an empty font name is allowed.
        if (utf8.empty() || !clean(utf8) || !clean(format.fontFamily))
            std::abort();
    }
    void paragraphEnd(const richtext::ParagraphFormat&, const richtext::CharFormat&) override {}
    void picture(const richtext::Picture& picture) override {
        const std::string_view original = picture.original;
        // An empty group is accepted; a lone brace is not, since it cannot be both ends.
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
    // Errors from the reader are ignored, as most inputs are not valid RTF; only the sink's checks
    // abort.
    return 0;
}
