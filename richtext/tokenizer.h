#pragma once
// Splits RTF bytes into tokens, one at a time, in a single pass without recursion.

#include "error.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace richtext {

enum class TokenKind {
    GroupOpen,     // {
    GroupClose,    // }
    ControlWord,   // \word or \wordN; name in text
    ControlSymbol, // \ followed by one non-letter, in text (a line end is reported as '\n')
    HexByte,       // \'hh; the byte in byte
    Binary,        // the data of \binN, in text
    Text,          // bytes of plain text; carriage returns and line feeds are never part of it
    End,           // end of input, or an error (see Tokenizer::error)
};

struct Token {
    TokenKind kind = TokenKind::End;
    std::uint64_t offset = 0; // of the token's first byte in the input
    std::string_view text;    // a view into the input
    std::int32_t parameter = 0;
    bool hasParameter = false;
    std::uint8_t byte = 0;
};

class Tokenizer {
public:
    // The input must outlive the tokenizer and the tokens it returns.
    explicit Tokenizer(std::string_view input, std::size_t start = 0);

    // The next token; End forever once the input is used up or an error was found.
    Token next();

    // Set when tokenizing stopped early: a \binN longer than the rest of the input.
    std::optional<Error> error() const { return error_; }

private:
    Token controlSequence(std::size_t start);
    Token binary(std::size_t offset, std::int32_t parameter);

    std::string_view input_;
    std::size_t position_;
    std::optional<Error> error_;
};

// Offset of "{\rtf" after an optional UTF-8 byte-order mark and blanks, or none.
std::optional<std::size_t> rtfStart(std::string_view input);

// Whether the bytes are one group from their first byte to their last, as the tokenizer sees them.
bool isOneGroup(std::string_view bytes);

} // namespace richtext
