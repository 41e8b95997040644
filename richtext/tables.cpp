#include "tables.h"

#include <algorithm>

namespace richtext {

namespace {

// Folds ASCII letters only, whatever the locale. Texts of different length are unequal.
bool equalIgnoringCase(std::string_view text, std::string_view ascii) {
    return std::equal(text.begin(), text.end(), ascii.begin(), ascii.end(), [](char a, char b) {
        return (a >= 'A' && a <= 'Z' ? a - 'A' + 'a' : a) == (b >= 'A' && b <= 'Z' ? b - 'A' + 'a' : b);
    });
}

} // namespace

void FontTable::begin(int number) {
    // Must run before number_ changes: it decodes into the entry that number_ still names.
    finishName();
    number_ = number;
    // A number declared twice starts afresh; the earlier charset, code page and name are lost.
    fonts_[number] = Font{};
    nameBytes_.clear();
    highSurrogate_ = 0;
    naming_ = true;
}

FontTable::Font* FontTable::current() {
    const auto found = fonts_.find(number_);
    return found == fonts_.end() ? nullptr : &found->second;
}

void FontTable::setCharset(int charset) {
    if (Font* font = current())
        font->charset = charset;
}

void FontTable::setCodePage(int codePage) {
    if (Font* font = current())
        font->codePage = codePage;
}

void FontTable::nameText(std::string_view text) {
    if (!naming_)
        return;
    const std::size_t end = text.find(';');
    // Without a ';' end is npos and the whole text is taken; what follows a ';' is dropped.
    nameBytes_ += text.substr(0, end);
    if (end != std::string_view::npos)
        finishName();
}

void FontTable::nameUnicode(std::int32_t parameter) {
    Font* font = current();
    if (!naming_ || !font)
        return;
    // Bytes read before this character are decoded first, so that the name keeps its order.
    decodeName(*font);
    const std::int64_t value = parameter < 0 ? std::int64_t{parameter} + 65536 : parameter;
    const auto codePoint = static_cast<char32_t>(value >= 0 && value <= 0x10FFFF ? value : 0xFFFD);
    // The first half of a pair waits for the second: D83D then DE00 give 0x10000 + (0x3D << 10) +
    // 0x200 = U+1F600.
    if (codePoint >= 0xD800 && codePoint < 0xDC00) {
        highSurrogate_ = static_cast<char16_t>(codePoint);
        return;
    }
    if (codePoint >= 0xDC00 && codePoint < 0xE000 && highSurrogate_ != 0)
        appendUtf8(font->name, 0x10000 + ((char32_t{highSurrogate_} - 0xD800) << 10) + (codePoint - 0xDC00));
    else if (!isDroppedControl(codePoint))
        appendUtf8(font->name, codePoint);
    highSurrogate_ = 0;
}

void FontTable::finishName() {
    if (!naming_)
        return;
    naming_ = false;
    Font* font = current();
    if (!font)
        return;
    decodeName(*font);
    std::string& name = font->name;
    const std::size_t first = name.find_first_not_of(' ');
    name.erase(0, first == std::string::npos ? name.size() : first);
    // For an all-blank name npos + 1 is 0, which erases nothing more from the empty string.
    name.erase(name.find_last_not_of(' ') + 1);
}

// Clean at every step: a name still being read is the face of text when a destination that
// cuts its entry short leaves it unfinished.
void FontTable::decodeName(Font& font) {
    // Only what this call appends is filtered; earlier parts already were.
    const auto start = static_cast<std::ptrdiff_t>(font.name.size());
    decoder_.decode(nameCodePage(font), nameBytes_, font.name);
    nameBytes_.clear();
    const auto dropped = [](char c) { return isDroppedControl(static_cast<unsigned char>(c)); };
    font.name.erase(std::remove_if(font.name.begin() + start, font.name.end(), dropped), font.name.end());
}

int FontTable::codePageOf(int number) const {
    const auto found = fonts_.find(number);
    if (found == fonts_.end())
        return documentCodePage_;
    const Font& font = found->second;
    // LibreOffice writes OpenSymbol's bytes in 1252 whatever charset it declares.
    if (equalIgnoringCase(font.name, "OpenSymbol"))
        return 1252;
    // Tested before \cpg, which therefore decides how a symbol font's name is read but not its
    // text.
    if (font.charset == 2)
        return equalIgnoringCase(font.name, "Symbol") ? symbolFontCodePage : symbolCodePage;
    return nameCodePage(font);
}

int FontTable::nameCodePage(const Font& font) const {
    if (font.codePage > 0)
        return font.codePage;
    const int fromCharset = codePageOfCharset(font.charset);
    return fromCharset != 0 ? fromCharset : documentCodePage_;
}

std::string_view FontTable::face(int number) const {
    const auto found = fonts_.find(number);
    if (found == fonts_.end())
        return {};
    // A name still being read has not been trimmed yet, and a face must not depend on that.
    std::string_view name = found->second.name;
    const std::size_t first = name.find_first_not_of(' ');
    if (first == std::string_view::npos)
        return {};
    name.remove_prefix(first);
    return name.substr(0, name.find_last_not_of(' ') + 1);
}

void ColorTable::clear() {
    colors_.clear();
    entry_.reset();
}

void ColorTable::component(int shift, int value) {
    // Out-of-range values are clamped, so \green300 gives 0x00FF00. Only this component's byte is
    // replaced; components not named stay 0.
    const Rgb part = static_cast<Rgb>(std::clamp(value, 0, 255)) << shift;
    entry_ = (entry_.value_or(0) & ~(Rgb{0xFF} << shift)) | part;
}

void ColorTable::text(std::string_view text) {
    for (char c : text) {
        if (c == ';') {
            // In {\colortbl;\red255;} the first ';' stores an empty entry at index 0, and red gets
            // index 1.
            colors_.push_back(entry_);
            entry_.reset();
        }
    }
}

std::optional<Rgb> ColorTable::color(int index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= colors_.size())
        return std::nullopt;
    return colors_[static_cast<std::size_t>(index)];
}

} // namespace richtext
