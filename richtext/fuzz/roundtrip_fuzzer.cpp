// libFuzzer: read, write, read again; both reads must give the same document.

#include "richtext/reader.h"
#include "richtext/writer.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

struct Item {
    std::string text;
    richtext::CharFormat format; // a paragraph end's mark
    richtext::ParagraphFormat paragraph;
    bool paragraphEnd = false;
    bool picture = false;
    richtext::PictureFormat pictureFormat = richtext::PictureFormat::Other;
    std::string original; // of a picture the writer writes back as it was read
    int widthTwips = 0;
    int heightTwips = 0;
    friend bool operator==(const Item&, const Item&) = default;
};

// Neighbouring runs of one format are merged, since the writer may join or split them; a picture
// stands between them.
class Recorder final : public richtext::DocumentSink {
public:
    void text(std::string_view utf8, const richtext::CharFormat& format) override {
        if (!items.empty() && !items.back().paragraphEnd && !items.back().picture &&
            items.back().format == format)
            items.back().text += utf8;
        else
            items.push_back(Item{std::string(utf8), format, {}, false});
    }
    void paragraphEnd(const richtext::ParagraphFormat& format, const richtext::CharFormat& mark) override {
        items.push_back(Item{{}, mark, format, true});
    }
    // A PNG's or JPEG's group is written anew, so only its bytes and size must come back.
    void picture(const richtext::Picture& picture) override {
        const bool encoded =
            picture.format == richtext::PictureFormat::Png || picture.format == richtext::PictureFormat::Jpeg;
        Item item{std::string(picture.data), {}, {}, false, true, picture.format};
        item.original = encoded ? std::string() : std::string(picture.original);
        item.widthTwips = picture.widthTwips;
        item.heightTwips = picture.heightTwips;
        // What the writer cannot carry (a cut picture's data without its group) is not written.
        if (encoded || !item.original.empty())
            items.push_back(std::move(item));
    }
    void replay(richtext::DocumentSink& sink) const {
        for (const Item& item : items) {
            if (item.paragraphEnd)
                sink.paragraphEnd(item.paragraph, item.format);
            else if (item.picture)
                sink.picture(richtext::Picture{item.pictureFormat, item.text, item.original, item.widthTwips,
                                               item.heightTwips});
            else
                sink.text(item.text, item.format);
        }
    }

    std::vector<Item> items;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Recorder first;
    if (richtext::readRtf(std::string_view(reinterpret_cast<const char*>(data), size), first))
        return 0;
    richtext::RtfWriter writer;
    first.replay(writer);
    const std::string rtf = writer.finish();
    Recorder second;
    if (richtext::readRtf(rtf, second) || !(second.items == first.items))
        std::abort();
    return 0;
}
