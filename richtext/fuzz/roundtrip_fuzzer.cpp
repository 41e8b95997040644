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
    richtext::CharFormat format;
    richtext::ParagraphFormat paragraph;
    bool paragraphEnd = false;
    friend bool operator==(const Item&, const Item&) = default;
};

// Neighbouring runs of one format are merged, since the writer may join or split them.
class Recorder final : public richtext::DocumentSink {
public:
    void text(std::string_view utf8, const richtext::CharFormat& format) override {
        if (!items.empty() && !items.back().paragraphEnd && items.back().format == format)
            items.back().text += utf8;
        else
            items.push_back(Item{std::string(utf8), format, {}, false});
    }
    void paragraphEnd(const richtext::ParagraphFormat& format) override {
        items.push_back(Item{{}, {}, format, true});
    }
    void replay(richtext::DocumentSink& sink) const {
        for (const Item& item : items) {
            if (item.paragraphEnd)
                sink.paragraphEnd(item.paragraph);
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
