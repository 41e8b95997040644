// Developer tool: what the codec makes of RTF files.
//   rtfconv --text IN OUT    the plain text the reader sees, UTF-8, a paragraph a line
//   rtfconv --rtf IN OUT     read and write back through the codec
//   rtfconv --bench FILE...  read and write throughput of the codec

#include "richtext/reader.h"
#include "richtext/writer.h"

#include <chrono>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace richtext;

std::optional<std::string> readFile(const char* path) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::ostringstream content;
    content << in.rdbuf();
    return std::move(content).str();
}

bool writeFile(const char* path, const std::string& content) {
    std::ofstream out(path, std::ios::binary);
    out << content;
    return static_cast<bool>(out.flush());
}

class PlainTextSink final : public DocumentSink {
public:
    void text(std::string_view utf8, const CharFormat&) override {
        for (std::size_t at = 0; at < utf8.size();) {
            const std::size_t lineBreak = utf8.find("\xE2\x80\xA8", at);
            text_.append(utf8.substr(at, lineBreak - at));
            if (lineBreak == std::string_view::npos)
                break;
            text_ += '\n';
            at = lineBreak + 3;
        }
    }
    void paragraphEnd(const ParagraphFormat&) override { text_ += '\n'; }
    const std::string& result() const { return text_; }

private:
    std::string text_;
};

// Keeps a whole document so the writer can be timed on its own.
class RecordingSink final : public DocumentSink {
public:
    void text(std::string_view utf8, const CharFormat& format) override {
        items_.push_back({std::string(utf8), format, {}, false});
    }
    void paragraphEnd(const ParagraphFormat& format) override { items_.push_back({{}, {}, format, true}); }
    void replay(DocumentSink& sink) const {
        for (const Item& item : items_) {
            if (item.paragraphEnd)
                sink.paragraphEnd(item.paragraph);
            else
                sink.text(item.text, item.format);
        }
    }

private:
    struct Item {
        std::string text;
        CharFormat format;
        ParagraphFormat paragraph;
        bool paragraphEnd;
    };
    std::vector<Item> items_;
};

class CountingSink final : public DocumentSink {
public:
    void text(std::string_view utf8, const CharFormat&) override { bytes_ += utf8.size(); }
    void paragraphEnd(const ParagraphFormat&) override { ++paragraphs_; }
    std::size_t paragraphs() const { return paragraphs_; }

private:
    std::size_t bytes_ = 0;
    std::size_t paragraphs_ = 0;
};

int fail(const std::string& message) {
    std::cerr << "rtfconv: " << message << '\n';
    return 1;
}

int convert(bool toText, const char* in, const char* out) {
    const std::optional<std::string> input = readFile(in);
    if (!input)
        return fail(std::string("cannot read ") + in);
    std::string output;
    std::optional<Error> error;
    if (toText) {
        PlainTextSink sink;
        error = readRtf(*input, sink);
        output = sink.result();
    } else {
        RtfWriter writer;
        error = readRtf(*input, writer);
        output = writer.finish();
    }
    if (error)
        return fail(std::string(in) + ": " + std::string(errorName(error->code)) + " at byte " +
                    std::to_string(error->offset));
    if (!writeFile(out, output))
        return fail(std::string("cannot write ") + out);
    return 0;
}

template <typename Work> double bestSeconds(Work work) {
    double best = 1e9;
    for (int round = 0; round < 5; ++round) {
        const auto start = std::chrono::steady_clock::now();
        work();
        const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
        best = std::min(best, elapsed.count());
    }
    return best;
}

int bench(int count, char** files) {
    for (int index = 0; index < count; ++index) {
        const std::optional<std::string> input = readFile(files[index]);
        if (!input)
            return fail(std::string("cannot read ") + files[index]);
        CountingSink counting;
        if (const std::optional<Error> error = readRtf(*input, counting))
            return fail(std::string(files[index]) + ": " + std::string(errorName(error->code)));
        const double readSeconds = bestSeconds([&] {
            CountingSink sink;
            (void)readRtf(*input, sink);
        });
        RecordingSink recording;
        (void)readRtf(*input, recording);
        std::size_t written = 0;
        const double writeSeconds = bestSeconds([&] {
            RtfWriter writer;
            recording.replay(writer);
            written = writer.finish().size();
        });
        const double megabytes = static_cast<double>(input->size()) / 1e6;
        std::printf(
            "%s: %.1f MB, %zu paragraphs; read %.1f ms (%.0f MB/s); write %.1f MB in %.1f ms (%.0f MB/s)\n",
            files[index], megabytes, counting.paragraphs(), readSeconds * 1e3, megabytes / readSeconds,
            static_cast<double>(written) / 1e6, writeSeconds * 1e3,
            static_cast<double>(written) / 1e6 / writeSeconds);
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    const std::string mode = argc > 1 ? argv[1] : "";
    if ((mode == "--text" || mode == "--rtf") && argc == 4)
        return convert(mode == "--text", argv[2], argv[3]);
    if (mode == "--bench" && argc > 2)
        return bench(argc - 2, argv + 2);
    std::cerr << "usage: rtfconv --text IN OUT | --rtf IN OUT | --bench FILE...\n";
    return 2;
}
