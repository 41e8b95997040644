/*
 * Splits RTF bytes into tokens on demand, without copying: token texts are views, mostly into the
 * input, which must outlive them. next() handles braces and plain text itself and passes a
 * backslash to controlSequence(), which in turn passes \bin to binary(). They share position_,
 * which moves past each token before it is returned, and error_, which once set makes every later
 * call return End. The free functions find where RTF begins and test whether bytes form a single
 * group.
 */
#include "tokenizer.h"

#include <array>
#include <limits>

namespace richtext {

namespace {

// Bytes that end a run of plain text.
constexpr std::array<bool, 256> textStops = [] {
    std::array<bool, 256> stops{};
    // The table is indexed by byte value, so a char must be cast to unsigned char first; bytes
    // from 0x80 up could otherwise be negative.
    stops['\\'] = stops['{'] = stops['}'] = stops['\r'] = stops['\n'] = true;
    return stops;
}();

bool isLetter(unsigned char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
bool isDigit(unsigned char c) {
    return c >= '0' && c <= '9';
}

// Returns -1 for a byte that is no hex digit, which callers must check before combining digits.
int hexValue(unsigned char c) {
    if (isDigit(c))
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

} // namespace

// A start past the end is clamped, keeping position_ <= input_.size(), which the subtraction in
// binary() relies on.
Tokenizer::Tokenizer(std::string_view input, std::size_t start)
    : input_(input)
    , position_(start < input.size() ? start : input.size()) {}

Token Tokenizer::next() {
    const std::size_t size = input_.size();
    // Bare line ends carry no text in RTF. They also stop a text run, so "a\r\nb" gives two Text
    // tokens, at 0 and 3.
    while (position_ < size && (input_[position_] == '\r' || input_[position_] == '\n'))
        ++position_;
    if (position_ >= size || error_)
        return Token{TokenKind::End, position_, {}, 0, false, 0};

    const std::size_t start = position_;
    switch (input_[start]) {
    case '{':
        ++position_;
        return Token{TokenKind::GroupOpen, start, input_.substr(start, 1), 0, false, 0};
    case '}':
        ++position_;
        return Token{TokenKind::GroupClose, start, input_.substr(start, 1), 0, false, 0};
    case '\\':
        return controlSequence(start);
    default:
        break;
    }

    const char* data = input_.data();
    // The byte at start is already known to be plain text, so the run has at least one byte and
    // each call makes progress.
    std::size_t end = start + 1;
    while (end < size && !textStops[static_cast<unsigned char>(data[end])])
        ++end;
    position_ = end;
    return Token{TokenKind::Text, start, std::string_view(data + start, end - start), 0, false, 0};
}

Token Tokenizer::controlSequence(std::size_t start) {
    const std::size_t size = input_.size();
    std::size_t at = start + 1;
    // A lone backslash at the end of input ends the stream without an error.
    if (at >= size) {
        position_ = size;
        return Token{TokenKind::End, start, {}, 0, false, 0};
    }

    const auto first = static_cast<unsigned char>(input_[at]);
    if (!isLetter(first)) {
        // Both digits must be present: \'c4 gives 12 * 16 + 4 = 196. If one is missing or not hex,
        // the quote becomes a plain symbol and what follows it is read as text.
        if (first == '\'' && at + 2 < size) {
            const int high = hexValue(static_cast<unsigned char>(input_[at + 1]));
            const int low = hexValue(static_cast<unsigned char>(input_[at + 2]));
            if (high >= 0 && low >= 0) {
                position_ = at + 3;
                return Token{TokenKind::HexByte,
                             start,
                             input_.substr(start, 4),
                             0,
                             false,
                             static_cast<std::uint8_t>(high * 16 + low)};
            }
        }
        position_ = at + 1;
        // An escaped CR or LF is reported as "\n", a literal whose storage outlasts the token.
        // After an escaped CR LF, the LF left over is skipped by the next call.
        const std::string_view symbol = (first == '\r' || first == '\n') ? "\n" : input_.substr(at, 1);
        return Token{TokenKind::ControlSymbol, start, symbol, 0, false, 0};
    }

    const char* data = input_.data();
    std::size_t nameEnd = at + 1;
    while (nameEnd < size && isLetter(static_cast<unsigned char>(data[nameEnd])))
        ++nameEnd;
    const std::string_view name(data + at, nameEnd - at);
    std::int32_t parameter = 0;
    bool hasParameter = false;
    at = nameEnd;

    // A hyphen is a sign only before a digit; in \b-x it stays in the input and begins the next
    // text.
    const bool negative =
        at + 1 < size && data[at] == '-' && isDigit(static_cast<unsigned char>(data[at + 1]));
    if (negative)
        ++at;
    if (at < size && isDigit(static_cast<unsigned char>(data[at]))) {
        // Values beyond 32 bits saturate rather than wrap, so a hostile number stays harmless.
        std::int64_t value = 0;
        constexpr std::int64_t limit = std::numeric_limits<std::int32_t>::max();
        while (at < size && isDigit(static_cast<unsigned char>(data[at]))) {
            // The check comes before the step, so value never exceeds 21474836479 and fits in 64
            // bits. Further digits are still consumed, or they would show up as text.
            if (value <= limit)
                value = value * 10 + (data[at] - '0');
            ++at;
        }
        if (value > limit)
            value = limit;
        // The clamp is symmetric, so the smallest parameter is -2147483647.
        parameter = static_cast<std::int32_t>(negative ? -value : value);
        hasParameter = true;
    }
    // One space belongs to the word as its delimiter; a second one is text.
    if (at < size && data[at] == ' ')
        ++at;
    // Must be set before binary() is called, which takes its data from position_.
    position_ = at;

    // Built where it is returned: a named token copied out stalls on its partial stores.
    if (name.size() == 3 && name == "bin")
        return binary(start, parameter);
    return Token{TokenKind::ControlWord, start, name, parameter, hasParameter, 0};
}

Token Tokenizer::binary(std::size_t offset, std::int32_t parameter) {
    // A missing, zero or negative length gives an empty Binary token.
    const std::size_t length = parameter > 0 ? static_cast<std::size_t>(parameter) : 0;
    // Compared with the bytes left rather than by adding to position_, so a large length cannot
    // overflow the sum.
    if (length > input_.size() - position_) {
        error_ = Error{ErrorCode::BadBinary, offset};
        position_ = input_.size();
        return Token{TokenKind::End, offset, {}, 0, false, 0};
    }
    const std::size_t start = position_;
    position_ += length;
    return Token{TokenKind::Binary, offset, input_.substr(start, length), parameter, true, 0};
}

std::optional<std::size_t> rtfStart(std::string_view input) {
    std::size_t at = 0;
    if (input.substr(0, 3) == "\xEF\xBB\xBF")
        at = 3;
    while (at < input.size() &&
           (input[at] == ' ' || input[at] == '\t' || input[at] == '\r' || input[at] == '\n'))
        ++at;
    // Only these five bytes are checked, not the version after them. at never passes the end, so
    // substr cannot throw.
    if (input.substr(at, 5) != "{\\rtf")
        return std::nullopt;
    return at;
}

// True only when the first byte opens a group and the last byte closes that same group. Braces
// that are escaped or inside binary data do not count, since the tokenizer returns them within
// other tokens.
bool isOneGroup(std::string_view bytes) {
    Tokenizer tokenizer(bytes);
    std::size_t depth = 0;
    for (Token token = tokenizer.next(); token.kind != TokenKind::End; token = tokenizer.next()) {
        // At depth 0 only a token at offset 0 is accepted, which rules out anything before the
        // group, even skipped line ends.
        if (depth == 0 && token.offset != 0)
            return false;
        if (token.kind == TokenKind::GroupOpen)
            ++depth;
        else if (token.kind == TokenKind::GroupClose && depth-- == 1)
            return token.offset + 1 == bytes.size();
    }
    // Reached when the input is empty or ends, or fails, before the outer group closes.
    return false;
}

} // namespace richtext
