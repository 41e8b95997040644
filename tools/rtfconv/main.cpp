// Developer tool: what the codec makes of RTF files.
//   rtfconv --text IN OUT    the plain text the reader sees, UTF-8, a paragraph a line
//   rtfconv --rtf IN OUT     read and write back through the codec
//   rtfconv --faces IN OUT   the text in the faces and sizes it is shown in: a line for each
//                            stretch of a paragraph in one face and size, "FACE<TAB>POINTS<TAB>TEXT"
//   rtfconv --bench FILE...  read and write throughput of each file

#include "filebytes.h"
#include "throughput.h"

#include "richtext/reader.h"
#include "richtext/writer.h"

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
    void paragraphEnd(const ParagraphFormat&) override { text_ += '\n'; }
    const std::string& result() const { return text_; }

private:
    std::string text_;
};

class FacesSink final : public DocumentSink {
public:
    void text(std::string_view utf8, const CharFormat& format) override {
        if (!line_.empty() && format.fontFamily == face_ && format.halfPoints == halfPoints_) {
            line_ += utf8;
            return;
        }
        endLine();
        face_ = format.fontFamily;
        halfPoints_ = format.halfPoints;
        line_ = face_ + '\t' + std::to_string(halfPoints_ / 2) + (halfPoints_ % 2 != 0 ? ".5" : "") + '\t';
        line_ += utf8;
    }
    void paragraphEnd(const ParagraphFormat&) override { endLine(); }
    const std::string& result() const { return lines_; }

private:
    void endLine() {
        if (line_.empty())
            return;
        lines_ += line_;
        lines_ += '\n';
        line_.clear();
    }

    std::string face_;
    int halfPoints_ = 0;
    std::string line_;
    std::string lines_;
};

int fail(const std::string& message) {
    std::cerr << "rtfconv: " << message << '\n';
    return 1;
}

enum class Output { Text, Faces, Rtf };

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
    if ((mode == "--text" || mode == "--faces" || mode == "--rtf") && argc == 4)
        return convert(mode == "--text"    ? Output::Text
                       : mode == "--faces" ? Output::Faces
                                           : Output::Rtf,
                       argv[2], argv[3]);
    if (mode == "--bench" && argc > 2)
        return printThroughput(argc - 2, argv + 2);
    std::cerr << "usage: rtfconv --text IN OUT | --faces IN OUT | --rtf IN OUT | --bench FILE...\n";
    return 2;
}
