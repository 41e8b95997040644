// rtfconv --bench: read and write throughput of the codec, without Qt, the best of five rounds.

#include "throughput.h"

#include "besttime.h"
#include "filebytes.h"

#include "richtext/reader.h"
#include "richtext/writer.h"

#include <cstdio>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

namespace {

using namespace richtext;

int fail(const std::string& message) {
    std::cerr << "rtfconv: " << message << '\n';
    return 1;
}

// Keeps a whole document so the writer can be timed on its own.
class RecordingSink final : public DocumentSink {
public:
    void text(std::string_view utf8, const CharFormat& format) override {
        // The view is copied into an owned string, so the recording does not depend on the
        // reader's buffers when it is replayed later.
        items_.push_back({std::string(utf8), format, {}, false});
    }
    void paragraphEnd(const ParagraphFormat& format, const CharFormat& mark) override {
        items_.push_back({{}, mark, format, true});
    }
    // Repeats the recorded calls in arrival order; being const, it can run once per timed round on
    // the same recording.
    void replay(DocumentSink& sink) const {
        for (const Item& item : items_) {
            if (item.paragraphEnd)
                sink.paragraphEnd(item.paragraph, item.format);
            else
                sink.text(item.text, item.format);
        }
    }

private:
    struct Item {
        std::string text;
        CharFormat format; // a paragraph end's mark
        ParagraphFormat paragraph;
        // Tells replay which call to make; when false, the paragraph field is just a default and
        // is not read.
        bool paragraphEnd;
    };
    std::vector<Item> items_;
};

// Does next to no work per call, so the time of a read is almost wholly the reader's own.
class CountingSink final : public DocumentSink {
public:
    void text(std::string_view, const CharFormat&) override {}
    void paragraphEnd(const ParagraphFormat&, const CharFormat&) override { ++paragraphs_; }
    std::size_t paragraphs() const { return paragraphs_; }

private:
    std::size_t paragraphs_ = 0;
};

} // namespace

// Takes the files in order and stops at the first that fails, with the lines of earlier files
// already printed.
int printThroughput(int count, char** files) {
    for (int index = 0; index < count; ++index) {
        const std::optional<std::string> input = readFile(files[index]);
        if (!input)
            return fail(std::string("cannot read ") + files[index]);
        CountingSink counting;
        // This untimed pass supplies the paragraph count and rejects bad input, which is why the
        // later reads of the same bytes discard their result.
        if (const std::optional<Error> error = readRtf(*input, counting))
            return fail(std::string(files[index]) + ": " + std::string(errorName(error->code)));
        const double readSeconds = bestSeconds(5, [&] {
            CountingSink sink;
            (void)readRtf(*input, sink);
        });
        RecordingSink recording;
        (void)readRtf(*input, recording);
        std::size_t written = 0;
        // Each round needs a fresh writer; finish is timed too, as part of producing the output.
        const double writeSeconds = bestSeconds(5, [&] {
            RtfWriter writer;
            recording.replay(writer);
            written = writer.finish().size();
        });
        // Megabytes are 10^6 bytes: 2,500,000 bytes read in 0.0125 s print as 2.5 MB, 12.5 ms and
        // 200 MB/s. The write rate uses the output's size instead.
        const double megabytes = static_cast<double>(input->size()) / 1e6;
        std::printf(
            "%s: %.1f MB, %zu paragraphs; read %.1f ms (%.0f MB/s); write %.1f MB in %.1f ms (%.0f MB/s)\n",
            files[index], megabytes, counting.paragraphs(), readSeconds * 1e3, megabytes / readSeconds,
            static_cast<double>(written) / 1e6, writeSeconds * 1e3,
            static_cast<double>(written) / 1e6 / writeSeconds);
    }
    return 0;
}
