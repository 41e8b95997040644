// Developer tool: what the codec makes of RTF files.
//   rtfconv --text IN OUT    the plain text the reader sees, UTF-8, a paragraph a line
//   rtfconv --rtf IN OUT     read and write back through the codec
//   rtfconv --shown IN OUT   the same, but a paragraph with content ends in its last run's format:
//                            files that differ only in marks no editor shows give the same output
//   rtfconv --faces IN OUT   the text in the faces and sizes it is shown in: a line for each
//                            stretch of a paragraph in one face and size, "FACE<TAB>POINTS<TAB>TEXT",
//                            and for an empty paragraph its end's, with no text
//   rtfconv --pictures IN    a line per picture: format, shown size in twips, data length and hash
//   rtfconv --bench FILE...  read and write throughput of each file

#include "filebytes.h"
#include "throughput.h"

#include "richtext/reader.h"
#include "richtext/writer.h"

#include <cstdint>
#include <iostream>
#include <optional>
#include <string>

namespace {

using namespace richtext;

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
    void paragraphEnd(const ParagraphFormat&, const CharFormat&) override { text_ += '\n'; }
    const std::string& result() const { return text_; }

private:
    std::string text_;
};

class FacesSink final : public DocumentSink {
public:
    void text(std::string_view utf8, const CharFormat& format) override {
        hasContent_ = true;
        if (!line_.empty() && format.fontFamily == face_ && format.halfPoints == halfPoints_) {
            line_ += utf8;
            return;
        }
        startLine(format);
        line_ += utf8;
    }
    void paragraphEnd(const ParagraphFormat&, const CharFormat& mark) override {
        if (!hasContent_)
            startLine(mark);
        endLine();
        hasContent_ = false;
    }
    void picture(const Picture&) override { hasContent_ = true; }
    const std::string& result() const { return lines_; }

private:
    void startLine(const CharFormat& format) {
        endLine();
        face_ = format.fontFamily;
        halfPoints_ = format.halfPoints;
        line_ = face_ + '\t' + std::to_string(halfPoints_ / 2) + (halfPoints_ % 2 != 0 ? ".5" : "") + '\t';
    }
    void endLine() {
        if (line_.empty())
            return;
        lines_ += line_;
        lines_ += '\n';
        line_.clear();
    }

    std::string face_;
    int halfPoints_ = 0;
    bool hasContent_ = false;
    std::string line_;
    std::string lines_;
};

// The mark of a paragraph that holds something shows nowhere; each program writes its own.
class ShownMarksSink final : public DocumentSink {
public:
    explicit ShownMarksSink(DocumentSink& next)
        : next_(next) {}
    void text(std::string_view utf8, const CharFormat& format) override {
        lastRun_ = format;
        hasContent_ = true;
        next_.text(utf8, format);
    }
    void paragraphEnd(const ParagraphFormat& format, const CharFormat& mark) override {
        next_.paragraphEnd(format, hasContent_ ? lastRun_.value_or(CharFormat{}) : mark);
        lastRun_.reset();
        hasContent_ = false;
    }
    void picture(const Picture& picture) override {
        lastRun_.reset();
        hasContent_ = true;
        next_.picture(picture);
    }

private:
    DocumentSink& next_;
    std::optional<CharFormat> lastRun_;
    bool hasContent_ = false;
};

class PictureListSink final : public DocumentSink {
public:
    void text(std::string_view, const CharFormat&) override {}
    void paragraphEnd(const ParagraphFormat&, const CharFormat&) override {}
    void picture(const Picture& picture) override {
        static constexpr std::string_view names[] = {"png", "jpeg", "bitmap", "other"};
        // FNV-1a: enough to tell whether two programs kept the same bytes.
        std::uint64_t hash = 14695981039346656037u;
        for (char c : picture.data)
            hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211u;
        std::cout << names[static_cast<int>(picture.format)] << ' ' << picture.widthTwips << 'x'
                  << picture.heightTwips << ' ' << picture.data.size() << ' ' << std::hex << hash << std::dec
                  << '\n';
    }
};

int fail(const std::string& message) {
    std::cerr << "rtfconv: " << message << '\n';
    return 1;
}

int listPictures(const char* in) {
    const std::optional<std::string> input = readFile(in);
    if (!input)
        return fail(std::string("cannot read ") + in);
    PictureListSink sink;
    if (const std::optional<Error> error = readRtf(*input, sink))
        return fail(std::string(in) + ": " + std::string(errorName(error->code)));
    return 0;
}

enum class Output { Text, Faces, Rtf, Shown };

int convert(Output kind, const char* in, const char* out) {
    const std::optional<std::string> input = readFile(in);
    if (!input)
        return fail(std::string("cannot read ") + in);
    std::string output;
    std::optional<Error> error;
    if (kind == Output::Text) {
        PlainTextSink sink;
        error = readRtf(*input, sink);
        output = sink.result();
    } else if (kind == Output::Faces) {
        FacesSink sink;
        error = readRtf(*input, sink);
        output = sink.result();
    } else if (kind == Output::Shown) {
        RtfWriter writer;
        ShownMarksSink sink(writer);
        error = readRtf(*input, sink);
        output = writer.finish();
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

} // namespace

int main(int argc, char** argv) {
    const std::string mode = argc > 1 ? argv[1] : "";
    if ((mode == "--text" || mode == "--faces" || mode == "--rtf" || mode == "--shown") && argc == 4)
        return convert(mode == "--text"    ? Output::Text
                       : mode == "--faces" ? Output::Faces
                       : mode == "--shown" ? Output::Shown
                                           : Output::Rtf,
                       argv[2], argv[3]);
    if (mode == "--pictures" && argc == 3)
        return listPictures(argv[2]);
    if (mode == "--bench" && argc > 2)
        return printThroughput(argc - 2, argv + 2);
    std::cerr
        << "usage: rtfconv --text IN OUT | --faces IN OUT | --rtf IN OUT | --shown IN OUT | --pictures IN | "
           "--bench FILE...\n";
    return 2;
}
