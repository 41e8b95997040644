#pragma once
// The font and colour tables a document declares, as the reader fills and consults them.

#include "codepage.h"
#include "format.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace richtext {

// Faces by font number, each with the code page its text and name are written in. A name's
// bytes are decoded in the font's own code page, as Word writes Chinese and Japanese faces.
class FontTable {
public:
    explicit FontTable(CodePageDecoder& decoder)
        : decoder_(decoder) {}

    void setDocumentCodePage(int codePage) { documentCodePage_ = codePage; }

    // \fN inside the table starts an entry; the setters apply to the latest entry.
    void begin(int number);
    void setCharset(int charset);
    void setCodePage(int codePage);

    bool naming() const { return naming_; }
    // Bytes of the name; a ';' ends it.
    void nameText(std::string_view text);
    void nameByte(char byte) { nameBytes_ += byte; }
    void nameUnicode(std::int32_t parameter);
    void finishName();

    // The code page of text in a font: \cpg, else its charset's, else the document's; a
    // symbol-encoded font's own (symbolFontCodePage, symbolCodePage).
    int codePageOf(int number) const;
    // Empty for a font the table does not hold.
    std::string_view face(int number) const;

private:
    struct Font {
        int charset = 0;
        int codePage = 0;
        std::string name;
    };

    Font* current();
    // The code page the font's name is written in.
    int nameCodePage(const Font& font) const;
    // Appends the name's bytes so far, without control characters.
    void decodeName(Font& font);

    CodePageDecoder& decoder_;
    int documentCodePage_ = defaultCodePage;
    std::unordered_map<int, Font> fonts_;
    int number_ = 0;
    bool naming_ = false;
    std::string nameBytes_;
    char16_t highSurrogate_ = 0;
};

// Entries separated by ';'; an entry without components is the automatic colour.
class ColorTable {
public:
    void clear();
    // shift 16 for \red, 8 for \green, 0 for \blue.
    void component(int shift, int value);
    void text(std::string_view text);
    std::optional<Rgb> color(int index) const;

private:
    std::vector<std::optional<Rgb>> colors_;
    std::optional<Rgb> entry_;
};

} // namespace richtext
