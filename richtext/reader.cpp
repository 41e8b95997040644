/*
 * Turns the bytes of an RTF file into calls on a DocumentSink: runs of text with their format,
 * pictures and paragraph ends. Reader::read() pulls tokens and step() routes each by the
 * destination of the innermost group on the stack. Text waits in two stages, undecoded bytes first
 * and then a UTF-8 run, and the run goes to the sink only when its format changes or a picture or
 * paragraph end must follow it. Format words only mark the format as dirty, and it is resolved
 * against the font and colour tables when the next content arrives. Whatever adds to the run must
 * therefore first call prepareRun() where something is due, and decode the waiting bytes before
 * appending decoded text.
 */
#include "reader.h"

#include "codepage.h"
#include "keywords.h"
#include "picture.h"
#include "tables.h"
#include "tokenizer.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <utility>
#include <vector>

namespace richtext {

namespace {

// Picture: a \pict group, its words and data gathered. Object: an \object group, of which only
// its \result is shown.
enum class Destination : std::uint8_t { Body, Skip, FontTable, ColorTable, Picture, Object };
// The character class that the latest class word selected. resolveFormat() treats only Double
// differently; the other three share the plain run properties, and while one of them is set the
// associated-font words are ignored.
enum class CharClass : std::uint8_t { Low, High, Double, Other };

// Character properties as the file sets them, before the tables resolve them.
struct RunKey {
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
    int font = -1; // -1: \deff
    int halfPoints = defaultHalfPoints;
    // An index into the colour table, resolved only in resolveFormat(), so the table may be read
    // after the index is set.
    int color = 0;
    friend bool operator==(const RunKey&, const RunKey&) = default;
};

// What a '{' saves and its '}' restores. groupOpen() copies the whole struct, so a new field is
// inherited by inner groups and undone at their end without further code.
struct GroupState {
    Destination destination = Destination::Body;
    RunKey run;
    // Kept out of RunKey because hidden text never reaches a run, so switching it needs no new
    // format.
    bool hidden = false;
    CharClass charClass = CharClass::Low;
    int doubleFont = -1; // -1: the face of \f
    bool doubleBold = false;
    bool doubleItalic = false;
    // 0 means no associated size was given and the run's own size holds.
    int doubleHalfPoints = 0;
    int unicodeSkip = 1;
    Alignment alignment = Alignment::Left;
};

// What the bytes after a '}' that closed the document's group are, as word processors read
// them: padding, junk or a repeated ending, none of it the document's; or more of it, where the
// '}' was stray (the rest is text ending with one more '}' than it opens, as the file's last
// token) or another document follows (files joined together).
enum class Rest : std::uint8_t { NotDocument, StrayBrace, NextDocument };

struct RestAfterDocument {
    Rest kind = Rest::NotDocument;
    std::size_t nextDocument = 0; // offset of the next document's '{'
};

// Looks ahead with a tokenizer of its own, so the caller's position does not move. For "{\rtf1 a}
// b}" the scan from " b}" finds text and then one closing brace too many, which makes the first
// '}' a stray one.
RestAfterDocument restAfterDocument(std::string_view input, std::size_t from) {
    Tokenizer tokenizer(input, from);
    std::size_t depth = 0;
    bool hasText = false;
    bool closed = false;
    std::size_t opened = std::string_view::npos; // offset of a '{' just read
    for (Token token = tokenizer.next(); token.kind != TokenKind::End; token = tokenizer.next()) {
        const bool blank =
            token.kind == TokenKind::Text &&
            token.text.find_first_not_of(std::string_view(" \t\0", 3)) == std::string_view::npos;
        // The word must come directly after its '{', since the offset is forgotten at the token
        // after the brace. It is tested before that reset.
        if (opened != std::string_view::npos && token.kind == TokenKind::ControlWord && token.text == "rtf")
            return {Rest::NextDocument, opened};
        opened = std::string_view::npos;
        // After the surplus '}' only blanks may follow. Anything else means the braces do not add
        // up to one stray, and the rest is left out.
        if (closed && !blank)
            return {};
        if (token.kind == TokenKind::GroupOpen) {
            opened = token.offset;
            ++depth;
        } else if (token.kind == TokenKind::GroupClose && depth == 0) {
            closed = true;
        } else if (token.kind == TokenKind::GroupClose) {
            --depth;
        } else if (token.kind == TokenKind::Text && !blank) {
            hasText = true;
        }
    }
    // Without text there is nothing to gain from reading on, so a lone extra '}' at the end counts
    // as padding. A tokenizer error also rules the rest out.
    if (closed && hasText && !tokenizer.error())
        return {Rest::StrayBrace};
    return {};
}

// isDroppedControl for bytes, one look-up each on the paths every byte of text takes.
constexpr std::array<bool, 256> droppedBytes = [] {
    std::array<bool, 256> dropped{};
    // The counter is wider than a byte, so it can reach 256 and end the loop.
    for (char32_t byte = 0; byte < dropped.size(); ++byte)
        dropped[byte] = isDroppedControl(byte);
    return dropped;
}();

// Reads one input once. The stack's first entry is a base state belonging to no group, the second
// is the document's own group, and so a size above 2 means a group inside the document.
class Reader {
public:
    Reader(std::string_view input, DocumentSink& sink)
        : input_(input)
        , sink_(sink)
        , fonts_(decoder_) {}

    std::optional<Error> read();

private:
    // tokens
    bool step(const Token& token);
    void groupOpen();
    bool groupClose(std::size_t offset);
    void controlWord(const Token& token);
    void controlSymbol(const Token& token);
    void bodyWord(Keyword keyword, const Token& token);
    void fontTableToken(const Token& token);
    void colorTableToken(const Token& token);
    void startPicture(std::uint64_t offset);
    void finishPicture(std::string_view original);
    std::string_view pictureGroup(std::uint64_t closeOffset);

    // text
    bool skipFallback(std::string_view& text);
    void plainText(std::string_view text);
    void textBytes(std::string_view bytes);
    void hexByte(char byte);
    void character(char32_t codePoint);
    void unicode(std::int32_t parameter);
    void prepareRun();
    void resolveFormat();
    void decodePending();
    void flushRun();
    void paragraphEnd();
    void cellEnd();

    // The reference dies when the stack grows or shrinks, so it must not be held across
    // groupOpen() or groupClose().
    GroupState& state() { return stack_.back(); }
    // Bytes already read are decoded under the old code page before the format moves on. The
    // format itself is not resolved here, so a row of format words costs one resolution when
    // content follows.
    void formatChanged() {
        decodePending();
        formatDirty_ = true;
    }

    std::string_view input_;
    DocumentSink& sink_;
    std::vector<GroupState> stack_;
    // Groups open inside a skipped destination, not counting the group that started the skipping.
    // They have no entry on the stack.
    int skippedNesting_ = 0;
    int fallbackRemaining_ = 0;
    // Set by \* and settled by the very next token in step().
    bool starPending_ = false;
    std::size_t groupOpenedAt_ = std::string_view::npos; // offset of the latest '{' read
    // Where a look-ahead found the next document, or 0 when none was found, which makes the next
    // closing brace at document level look again.
    std::size_t nextDocument_ = 0;

    std::optional<int> defaultFont_;
    // Must stay declared before fonts_, which is constructed from it; members are initialised in
    // order of declaration.
    CodePageDecoder decoder_;
    FontTable fonts_;
    ColorTable colors_;

    // True when the stack's state or the tables may no longer match runFormat_. It starts true so
    // that the first content resolves a format.
    bool formatDirty_ = true;
    // The key after resolveFormat() has put in the associated properties, so for double-byte text
    // it can differ from the run in the group state.
    RunKey runKey_;
    CharFormat runFormat_;
    int runCodePage_ = defaultCodePage;
    bool runAsciiStandsAlone_ = true;
    // Decoded UTF-8, all of it in runFormat_, not yet sent to the sink.
    std::string runText_;
    // Bytes in runCodePage_ that come after runText_ in the document. They are gathered across
    // tokens because one double-byte character may be written as two \'hh.
    std::string pendingBytes_;
    // First half of a surrogate pair waiting for its second half; 0 when there is none.
    char16_t highSurrogate_ = 0;
    // Decides whether the end of a document needs a paragraph end of its own. A picture or a table
    // cell counts as content even without text.
    bool paragraphHasContent_ = false;
    std::optional<Error> error_;
    // A cell has ended, but its tab is written only once something follows it in the same
    // paragraph.
    bool cellTabPending_ = false;

    PictureBuilder picture_;
    std::uint64_t pictureStart_ = 0; // of \pict
    bool pictureOpensItsGroup_ = false;
    // Backs the view of the picture's group when that group cannot be taken straight from the
    // input. The next picture may overwrite it.
    std::string pictureCopy_;
};

// ---- tokens -----------------------------------------------------------------------------

std::optional<Error> Reader::read() {
    const std::optional<std::size_t> start = rtfStart(input_);
    if (!start)
        return Error{ErrorCode::NotRtf, 0};

    stack_.reserve(64);
    // The base state. It stays on the stack to the end, so state() is valid even between joined
    // documents.
    stack_.emplace_back();
    Tokenizer tokenizer(input_, *start);
    while (true) {
        // A fresh token each turn: the tokenizer constructs it in place.
        const Token token = tokenizer.next();
        if (token.kind == TokenKind::End || !step(token))
            break;
    }
    // The sink may already have received text by now; on an error the unfinished run and paragraph
    // are not sent.
    if (error_)
        return error_;
    if (const std::optional<Error> error = tokenizer.error())
        return error;
    // A picture cut off by the end of the file keeps what it has, its groups closed; where
    // closing them does not make one whole group (the file ends in a lone backslash), it keeps
    // only its data.
    const auto inPicture = [](const GroupState& group) { return group.destination == Destination::Picture; };
    if (const auto picture = std::find_if(stack_.begin(), stack_.end(), inPicture); picture != stack_.end()) {
        // Counts the picture's group, the groups on the stack inside it and the skipped ones that
        // have no entry. A file ending in "{\pict{\*\x {a" has two entries and one skipped group,
        // so three braces are added.
        const auto openGroups = static_cast<std::size_t>(stack_.end() - picture + skippedNesting_);
        pictureCopy_.assign(1, '{');
        pictureCopy_.append(input_.substr(pictureStart_));
        pictureCopy_.append(openGroups, '}');
        if (!isOneGroup(pictureCopy_))
            pictureCopy_.clear();
        // The picture's groups must go before finishPicture(), which takes hiding and format from
        // the enclosing group.
        stack_.erase(picture, stack_.end());
        finishPicture(pictureCopy_);
    }
    flushRun();
    // A file whose last word is \par has no open paragraph left, so no empty one is added after
    // it.
    if (paragraphHasContent_)
        paragraphEnd();
    return std::nullopt;
}

// Returns false to stop reading, either at the normal end or with error_ set. Skipped groups are
// dealt with first, before any token can touch the state.
bool Reader::step(const Token& token) {
    if (state().destination == Destination::Skip) {
        // Only nesting matters inside a skipped destination; no state is kept for its groups.
        if (token.kind == TokenKind::GroupOpen) {
            // The base entry is part of the stack's size, so this refuses the group that would
            // make more than maximumGroupDepth open at once, counted the same way as for groups
            // outside a skipped destination.
            if (stack_.size() + static_cast<std::size_t>(skippedNesting_) > maximumGroupDepth) {
                error_ = Error{ErrorCode::TooDeep, token.offset};
                return false;
            }
            ++skippedNesting_;
        } else if (token.kind == TokenKind::GroupClose) {
            // With no inner group open, this brace ends the skipped group itself and takes the
            // normal way, which pops its state.
            if (skippedNesting_ == 0)
                return groupClose(token.offset);
            --skippedNesting_;
        }
        return true;
    }
    if (starPending_) {
        // Only a destination the reader knows survives the \* in front of it.
        starPending_ = false;
        // For any other token the group becomes a skipped one and the token goes through step()
        // again, this time by the branch above, so a brace is still counted. It recurses once
        // only, as the flag is already cleared. Inside a picture this keeps the text of a \* group
        // out of the picture's data.
        if (token.kind != TokenKind::ControlWord || keywordOf(token.text) != Keyword::ShapePicture) {
            decodePending();
            state().destination = Destination::Skip;
            return step(token);
        }
    }
    switch (token.kind) {
    case TokenKind::GroupOpen:
        if (stack_.size() > maximumGroupDepth) {
            error_ = Error{ErrorCode::TooDeep, token.offset};
            return false;
        }
        groupOpenedAt_ = token.offset;
        groupOpen();
        return true;
    case TokenKind::GroupClose:
        return groupClose(token.offset);
    case TokenKind::ControlWord:
        controlWord(token);
        return true;
    case TokenKind::ControlSymbol:
        controlSymbol(token);
        return true;
    case TokenKind::HexByte:
        if (state().destination == Destination::FontTable) {
            fontTableToken(token);
        } else if (state().destination == Destination::Body) {
            hexByte(static_cast<char>(token.byte));
        }
        return true;
    // Outside a picture the data is dropped, but the whole \binN counts as one fallback character,
    // however long it is.
    case TokenKind::Binary:
        if (state().destination == Destination::Picture)
            picture_.binary(token.text);
        else if (fallbackRemaining_ > 0)
            --fallbackRemaining_;
        return true;
    case TokenKind::Text:
        switch (state().destination) {
        case Destination::Body:
            plainText(token.text);
            break;
        case Destination::FontTable:
            fontTableToken(token);
            break;
        case Destination::ColorTable:
            colorTableToken(token);
            break;
        case Destination::Picture:
            picture_.hexText(token.text);
            break;
        case Destination::Skip:
        case Destination::Object:
            break;
        }
        return true;
    case TokenKind::End:
        break;
    }
    return false;
}

// The bytes waiting are decoded first, so no double-byte character is put together across a brace,
// and a fallback ends there too.
void Reader::groupOpen() {
    decodePending();
    fallbackRemaining_ = 0;
    // Passing the vector's own last element is allowed: push_back copies it correctly even when it
    // has to reallocate.
    stack_.push_back(stack_.back());
}

// Returns false when the document is over. Whatever needs the closing group's state must happen
// before the pop, and whatever belongs to the enclosing group after it.
bool Reader::groupClose(std::size_t offset) {
    if (stack_.size() <= 1)
        return false;
    if (stack_.size() == 2) {
        // The document's group ends the document (read() ends its last paragraph, with the
        // alignment set inside it), or a document that follows it takes over.
        // Groups before a document that follows close here too; it was looked for once.
        RestAfterDocument rest{Rest::NextDocument, nextDocument_};
        // With a next document found at 900, closing braces at 300 and 500 reuse that answer, and
        // the first one from 900 on scans again. This avoids reading the same stretch once for
        // every group.
        if (offset >= nextDocument_)
            rest = restAfterDocument(input_, offset + 1);
        nextDocument_ = rest.nextDocument;
        switch (rest.kind) {
        case Rest::NotDocument:
            return false;
        // Nothing is popped: the brace is ignored, and the text after it goes on in the document's
        // group with its state.
        case Rest::StrayBrace:
            return true;
        case Rest::NextDocument:
            // Done before the pop, so the paragraph gets the alignment set inside the closing
            // document.
            if (paragraphHasContent_ && state().destination == Destination::Body)
                paragraphEnd();
            break;
        }
    }
    decodePending();
    fallbackRemaining_ = 0;
    const Destination closing = state().destination;
    stack_.pop_back();
    // Entries may sit in groups of their own, which inherit this destination, so a name is
    // finished at the end of an entry's group as well as at the end of the table.
    if (closing == Destination::FontTable)
        fonts_.finishName();
    // Groups inside a picture inherit its destination; only the closing of the outermost one
    // completes the picture.
    if (closing == Destination::Picture && state().destination != Destination::Picture)
        finishPicture(pictureGroup(offset));
    if (!(stack_.back().run == runKey_))
        formatDirty_ = true;
    return true;
}

void Reader::controlWord(const Token& token) {
    const Keyword keyword = keywordOf(token.text);
    if (fallbackRemaining_ > 0 && keyword != Keyword::Unicode) {
        --fallbackRemaining_;
        return;
    }

    // A picture's words describe it, and of an object only its result counts: no word in them
    // sets anything of the document.
    if (state().destination == Destination::Picture) {
        picture_.controlWord(token.text, token.hasParameter, token.parameter);
        return;
    }
    // The change applies to the group that holds the result word and to groups inside it. When
    // that group closes, the rest of the object is ignored again.
    if (state().destination == Destination::Object) {
        if (keyword == Keyword::ObjectResult)
            state().destination = Destination::Body;
        return;
    }

    switch (keyword) {
    case Keyword::Ansi:
        fonts_.setDocumentCodePage(defaultCodePage);
        return;
    case Keyword::Mac:
        fonts_.setDocumentCodePage(10000);
        return;
    case Keyword::Pc:
        fonts_.setDocumentCodePage(437);
        return;
    case Keyword::Pca:
        fonts_.setDocumentCodePage(850);
        return;
    case Keyword::AnsiCodePage:
        fonts_.setDocumentCodePage(token.parameter > 0 ? token.parameter : defaultCodePage);
        formatDirty_ = true;
        return;
    // Runs without a font of their own resolve through this number, hence the dirty flag.
    case Keyword::DefaultFont:
        defaultFont_ = token.parameter;
        formatDirty_ = true;
        return;
    case Keyword::FontTable:
        state().destination = Destination::FontTable;
        return;
    case Keyword::ColorTable:
        state().destination = Destination::ColorTable;
        // A later table replaces the earlier one, so indexes count from its start and not from the
        // end of the old one.
        colors_.clear();
        return;
    case Keyword::SkippedDestination:
        decodePending();
        state().destination = Destination::Skip;
        return;
    case Keyword::UnicodeSkip:
        state().unicodeSkip = token.parameter > 0 ? token.parameter : 0;
        return;
    case Keyword::Picture:
        startPicture(token.offset);
        return;
    case Keyword::Object:
        // In the document's own group the word would hide everything after it, as no inner brace
        // would bring the body back, so there it is ignored.
        if (state().destination == Destination::Body && stack_.size() > 2)
            state().destination = Destination::Object;
        return;
    default:
        break;
    }

    switch (state().destination) {
    case Destination::Body:
        bodyWord(keyword, token);
        break;
    case Destination::FontTable:
        fontTableToken(token);
        break;
    case Destination::ColorTable:
        colorTableToken(token);
        break;
    case Destination::Skip:
    case Destination::Picture:
    case Destination::Object:
        break;
    }
}

void Reader::controlSymbol(const Token& token) {
    const char symbol = token.text.empty() ? '\0' : token.text[0];
    if (symbol == '*') {
        // Only as a group's first token (line ends are no tokens) does \* make the group an ignorable
        // destination.
        if (groupOpenedAt_ >= token.offset ||
            input_.substr(groupOpenedAt_ + 1, token.offset - groupOpenedAt_ - 1).find_first_not_of("\r\n") !=
                std::string_view::npos)
            return;
        starPending_ = true;
        return;
    }
    // An escaped symbol is one fallback character, whatever it would have written.
    if (fallbackRemaining_ > 0) {
        --fallbackRemaining_;
        return;
    }
    if (state().destination == Destination::FontTable) {
        if ((symbol == '\\' || symbol == '{' || symbol == '}') && fonts_.naming())
            fonts_.nameByte(symbol);
        return;
    }
    if (state().destination != Destination::Body)
        return;
    switch (symbol) {
    case '\\':
    case '{':
    case '}':
        // Sent as a byte and not as a character because it may be the second half of a double-byte
        // one: in code page 932, \'95 followed by an escaped backslash is the single character 95
        // 5C.
        textBytes(token.text);
        break;
    case '~':
        character(0x00A0);
        break;
    case '-':
        character(0x00AD);
        break;
    case '_':
        character(0x2011);
        break;
    case '\t':
        character('\t');
        break;
    case '\n':
        paragraphEnd();
        break;
    default:
        break;
    }
}

// Each change of format calls formatChanged() first. The reference to the state stays valid
// throughout, since nothing called here opens or closes a group.
void Reader::bodyWord(Keyword keyword, const Token& token) {
    GroupState& current = state();
    // A toggle word without a number switches on: \b and \b1 set bold, \b0 clears it.
    const bool on = !token.hasParameter || token.parameter != 0;
    switch (keyword) {
    // Resets character properties only; alignment and the fallback length keep their values.
    case Keyword::Plain: {
        formatChanged();
        current.run = RunKey{};
        current.hidden = false;
        current.charClass = CharClass::Low;
        current.doubleFont = -1;
        current.doubleBold = current.doubleItalic = false;
        current.doubleHalfPoints = 0;
        break;
    }
    case Keyword::Bold:
        formatChanged();
        current.run.bold = on;
        break;
    case Keyword::Italic:
        formatChanged();
        current.run.italic = on;
        break;
    case Keyword::Underline:
        formatChanged();
        current.run.underline = on;
        break;
    case Keyword::UnderlineNone:
        formatChanged();
        current.run.underline = false;
        break;
    case Keyword::Strike:
        formatChanged();
        current.run.strikeOut = on;
        break;
    // Bytes read so far are decoded, but the format stays as it is, because hiding is tested where
    // content is added.
    case Keyword::Hidden:
        decodePending();
        current.hidden = on;
        break;
    case Keyword::Font:
        formatChanged();
        current.run.font = token.parameter;
        break;
    case Keyword::FontSize:
        formatChanged();
        current.run.halfPoints =
            token.hasParameter && token.parameter > 0 ? token.parameter : defaultHalfPoints;
        break;
    case Keyword::ColorIndex:
        formatChanged();
        current.run.color = token.parameter;
        break;
    case Keyword::LowChars:
        formatChanged();
        current.charClass = CharClass::Low;
        break;
    case Keyword::HighChars:
        formatChanged();
        current.charClass = CharClass::High;
        break;
    case Keyword::DoubleChars:
        formatChanged();
        current.charClass = CharClass::Double;
        break;
    case Keyword::OtherChars:
        formatChanged();
        current.charClass = CharClass::Other;
        break;
    case Keyword::AssociatedFont:
        // The associated words serve double-byte text alone. After \loch, an \af5 leaves the
        // stored face unchanged.
        if (current.charClass == CharClass::Double) {
            formatChanged();
            current.doubleFont = token.parameter;
        }
        break;
    case Keyword::AssociatedBold:
        if (current.charClass == CharClass::Double) {
            formatChanged();
            current.doubleBold = on;
        }
        break;
    case Keyword::AssociatedItalic:
        if (current.charClass == CharClass::Double) {
            formatChanged();
            current.doubleItalic = on;
        }
        break;
    case Keyword::AssociatedSize:
        if (current.charClass == CharClass::Double) {
            formatChanged();
            current.doubleHalfPoints = token.parameter > 0 ? token.parameter : 0;
        }
        break;
    // Alignment is read when the paragraph ends, so it needs no decoding or dirty flag, and a
    // change made after the text still applies to the whole paragraph.
    case Keyword::ParagraphDefault:
        current.alignment = Alignment::Left;
        break;
    case Keyword::AlignLeft:
        current.alignment = Alignment::Left;
        break;
    case Keyword::AlignRight:
        current.alignment = Alignment::Right;
        break;
    case Keyword::AlignCenter:
        current.alignment = Alignment::Center;
        break;
    case Keyword::AlignJustify:
        current.alignment = Alignment::Justify;
        break;
    // A row becomes one paragraph, with tabs between its cells.
    case Keyword::Paragraph:
    case Keyword::Row:
        paragraphEnd();
        break;
    case Keyword::Cell:
        cellEnd();
        break;
    case Keyword::Unicode:
        unicode(token.parameter);
        break;
    // A line separator keeps the text within the same paragraph.
    case Keyword::Line:
        character(0x2028);
        break;
    case Keyword::Tab:
        character('\t');
        break;
    case Keyword::EmDash:
        character(0x2014);
        break;
    case Keyword::EnDash:
        character(0x2013);
        break;
    case Keyword::EmSpace:
        character(0x2003);
        break;
    case Keyword::EnSpace:
        character(0x2002);
        break;
    case Keyword::QuarterEmSpace:
        character(0x2005);
        break;
    case Keyword::Bullet:
        character(0x2022);
        break;
    case Keyword::LeftQuote:
        character(0x2018);
        break;
    case Keyword::RightQuote:
        character(0x2019);
        break;
    case Keyword::LeftDoubleQuote:
        character(0x201C);
        break;
    case Keyword::RightDoubleQuote:
        character(0x201D);
        break;
    case Keyword::ZeroWidthJoiner:
        character(0x200D);
        break;
    case Keyword::ZeroWidthNonJoiner:
        character(0x200C);
        break;
    case Keyword::LeftToRightMark:
        character(0x200E);
        break;
    case Keyword::RightToLeftMark:
        character(0x200F);
        break;
    default:
        break;
    }
}

void Reader::fontTableToken(const Token& token) {
    if (token.kind == TokenKind::ControlWord) {
        switch (keywordOf(token.text)) {
        case Keyword::Font:
            fonts_.begin(token.parameter);
            break;
        case Keyword::Charset:
            fonts_.setCharset(token.parameter);
            break;
        case Keyword::FontCodePage:
            fonts_.setCodePage(token.parameter);
            break;
        case Keyword::Unicode:
            fallbackRemaining_ = state().unicodeSkip;
            fonts_.nameUnicode(token.parameter);
            break;
        default:
            break;
        }
        return;
    }
    if (token.kind == TokenKind::HexByte) {
        if (fallbackRemaining_ > 0)
            --fallbackRemaining_;
        else if (fonts_.naming())
            fonts_.nameByte(static_cast<char>(token.byte));
        return;
    }
    std::string_view text = token.text;
    if (skipFallback(text))
        fonts_.nameText(text);
    // A finished name can change the face behind a number already in use, so the next content
    // resolves its format again.
    formatDirty_ = true;
}

void Reader::colorTableToken(const Token& token) {
    if (token.kind == TokenKind::ControlWord) {
        switch (keywordOf(token.text)) {
        case Keyword::Red:
            colors_.component(16, token.parameter);
            break;
        case Keyword::Green:
            colors_.component(8, token.parameter);
            break;
        case Keyword::Blue:
            colors_.component(0, token.parameter);
            break;
        default:
            break;
        }
        return;
    }
    if (token.kind == TokenKind::Text)
        colors_.text(token.text);
    // Colour indexes already set may now stand for other colours.
    formatDirty_ = true;
}

void Reader::startPicture(std::uint64_t offset) {
    // Only a group of its own in the body is a picture; in the document's own group the word is
    // noise, and in a font or colour table it is not shown.
    if (stack_.size() <= 2)
        return;
    // A picture within a picture does not come this far, as controlWord() hands its words to the
    // builder.
    if (state().destination != Destination::Body) {
        decodePending();
        state().destination = Destination::Skip;
        return;
    }
    decodePending();
    state().destination = Destination::Picture;
    pictureStart_ = offset;
    // With the '{' at 10 and \pict at 11 the group can later be viewed in place. With "{\b\pict"
    // it cannot, because \b would become part of the picture.
    pictureOpensItsGroup_ = offset == groupOpenedAt_ + 1;
    picture_.start();
}

// The group as it was read, from \pict on: what came before the word in its group (formatting,
// text already shown) is no part of the picture.
std::string_view Reader::pictureGroup(std::uint64_t closeOffset) {
    // With \pict at 11 and the closing brace at 50, this takes 41 bytes from offset 10, both
    // braces included, without copying.
    if (pictureOpensItsGroup_)
        return input_.substr(pictureStart_ - 1, closeOffset + 2 - pictureStart_);
    pictureCopy_.assign(1, '{');
    pictureCopy_.append(input_.substr(pictureStart_, closeOffset + 1 - pictureStart_));
    return pictureCopy_;
}

// The picture's own group must already be off the stack, so that hiding and format are those of
// the text around it.
void Reader::finishPicture(std::string_view original) {
    if (state().hidden)
        return;
    prepareRun();
    // The text before the picture has to reach the sink first, or the two would change places.
    flushRun();
    paragraphHasContent_ = true;
    sink_.picture(picture_.finish(original));
}

// ---- text -------------------------------------------------------------------------------

bool Reader::skipFallback(std::string_view& text) {
    if (fallbackRemaining_ == 0)
        return true;
    const std::size_t skipped = std::min(text.size(), static_cast<std::size_t>(fallbackRemaining_));
    fallbackRemaining_ -= static_cast<int>(skipped);
    text.remove_prefix(skipped);
    return !text.empty();
}

// Settles what is due before new content, in document order: a lone high surrogate becomes U+FFFD
// in the old run, then the format is resolved, which may send that run, and last the tab of a
// finished cell is written in the new format.
void Reader::prepareRun() {
    if (highSurrogate_ != 0) {
        highSurrogate_ = 0;
        decodePending();
        runText_ += "\xEF\xBF\xBD";
    }
    if (formatDirty_) {
        formatDirty_ = false;
        resolveFormat();
    }
    if (cellTabPending_) {
        cellTabPending_ = false;
        decodePending();
        runText_ += '\t';
    }
}

// Works out the format for the next content and sends the current run if that format or its code
// page differs. \f4 with an associated font 31 gives font 31 for double-byte text and font 4 for
// the rest.
void Reader::resolveFormat() {
    const GroupState& current = state();
    RunKey key = current.run;
    if (current.charClass == CharClass::Double) {
        // Double-byte text is shown in the associated face; \f is the face of the other classes.
        if (current.doubleFont >= 0)
            key.font = current.doubleFont;
        key.bold = key.bold || current.doubleBold;
        key.italic = key.italic || current.doubleItalic;
        if (current.doubleHalfPoints > 0)
            key.halfPoints = current.doubleHalfPoints;
    }
    const int font = key.font >= 0 ? key.font : defaultFont_.value_or(-1);
    const int codePage = fonts_.codePageOf(font);
    // An empty run has to go on even when the key is equal: at the start runKey_ matches a default
    // key although no format has been resolved, and the tables may have changed since.
    if (key == runKey_ && codePage == runCodePage_ && !runText_.empty())
        return;
    CharFormat format;
    format.bold = key.bold;
    format.italic = key.italic;
    format.underline = key.underline;
    format.strikeOut = key.strikeOut;
    format.halfPoints = key.halfPoints;
    format.fontFamily = fonts_.face(font);
    format.color = colors_.color(key.color);
    // Two table entries of one face (LibreOffice writes one per font family kind) make one run.
    if (!(format == runFormat_) || codePage != runCodePage_)
        flushRun();
    // The four values describe the run being gathered and are replaced only now, since flushRun()
    // above decodes and sends the old run with the old ones.
    runKey_ = key;
    runCodePage_ = codePage;
    runAsciiStandsAlone_ = asciiStandsAlone(codePage);
    runFormat_ = std::move(format);
}

// Noise is taken out before textBytes() counts fallback, so control bytes in raw text use up none
// of it. Text without noise, the usual case, is passed on without a copy.
void Reader::plainText(std::string_view text) {
    // Control characters in the file's text are noise (a trailing NUL, say).
    const auto isNoise = [](char c) { return droppedBytes[static_cast<unsigned char>(c)]; };
    if (std::none_of(text.begin(), text.end(), isNoise)) {
        textBytes(text);
        return;
    }
    std::string kept;
    std::copy_if(text.begin(), text.end(), std::back_inserter(kept), [&](char c) { return !isNoise(c); });
    if (!kept.empty())
        textBytes(kept);
}

void Reader::textBytes(std::string_view bytes) {
    if (!skipFallback(bytes) || state().hidden)
        return;
    if (formatDirty_ || highSurrogate_ != 0 || cellTabPending_)
        prepareRun();
    paragraphHasContent_ = true;
    // ASCII bytes go straight to the run, being the same in UTF-8, but only when no bytes wait
    // before them. After \'83 an 'A' is not a letter in code page 932 but the second half of the
    // character 83 41.
    if (pendingBytes_.empty()) {
        bool ascii = true;
        for (char c : bytes)
            ascii = ascii && static_cast<unsigned char>(c) < 0x80;
        if (ascii && runAsciiStandsAlone_) {
            runText_ += bytes;
            return;
        }
    }
    pendingBytes_ += bytes;
}

// The byte is only stored, as it may be half a character; decodePending() turns it into text
// together with its neighbours.
void Reader::hexByte(char byte) {
    if (fallbackRemaining_ > 0) {
        --fallbackRemaining_;
        return;
    }
    // No code page puts a control byte inside a character, so controls are dealt with here.
    if (droppedBytes[static_cast<unsigned char>(byte)]) [[unlikely]] {
        if (byte == '\n' || byte == '\r')
            character(0x2028);
        return;
    }
    if (state().hidden)
        return;
    if (formatDirty_ || highSurrogate_ != 0 || cellTabPending_)
        prepareRun();
    paragraphHasContent_ = true;
    pendingBytes_ += byte;
}

// For characters already known as code points, which bypass the code page. Waiting bytes are
// decoded before the append to keep the order of the text.
void Reader::character(char32_t codePoint) {
    if (codePoint < 0x20 || codePoint == 0x7F) [[unlikely]] {
        // An escaped line end breaks the line, as in word processors; other controls are left out.
        if (codePoint == '\n' || codePoint == '\r')
            codePoint = 0x2028;
        else if (isDroppedControl(codePoint))
            return;
    }
    if (state().hidden)
        return;
    prepareRun();
    decodePending();
    paragraphHasContent_ = true;
    appendUtf8(runText_, codePoint);
}

void Reader::unicode(std::int32_t parameter) {
    // Set even when the text is hidden, so that the fallback is skipped there as well.
    fallbackRemaining_ = state().unicodeSkip;
    if (state().hidden)
        return;
    // Writers put N as a signed 16-bit number, some as an unsigned one or a whole code point.
    std::int64_t value = parameter;
    if (value < 0)
        value += 65536;
    if (value < 0 || value > 0x10FFFF)
        value = 0xFFFD;
    const auto codePoint = static_cast<char32_t>(value);
    if (codePoint >= 0xD800 && codePoint < 0xDC00) {
        // An earlier high surrogate still waiting is replaced here before the new one takes its
        // place. The fallback between the two halves of a pair does not disturb the wait, as it is
        // dropped before prepareRun() is reached.
        prepareRun();
        decodePending();
        paragraphHasContent_ = true;
        highSurrogate_ = static_cast<char16_t>(codePoint);
        return;
    }
    if (codePoint >= 0xDC00 && codePoint < 0xE000 && highSurrogate_ != 0) {
        const char32_t high = highSurrogate_;
        highSurrogate_ = 0;
        prepareRun();
        appendUtf8(runText_, 0x10000 + ((high - 0xD800) << 10) + (codePoint - 0xDC00));
        return;
    }
    character(codePoint);
}

// Must run before runCodePage_ changes, because the bytes do not record which code page they were
// read in.
void Reader::decodePending() {
    if (pendingBytes_.empty())
        return;
    decoder_.decode(runCodePage_, pendingBytes_, runText_);
    pendingBytes_.clear();
}

// Sends the run in the format it was gathered under; an empty run is not sent. A high surrogate
// still waiting can no longer find its partner and becomes U+FFFD.
void Reader::flushRun() {
    decodePending();
    if (highSurrogate_ != 0) {
        highSurrogate_ = 0;
        runText_ += "\xEF\xBF\xBD";
    }
    if (runText_.empty())
        return;
    sink_.text(runText_, runFormat_);
    runText_.clear();
}

void Reader::paragraphEnd() {
    flushRun();
    // The tab of a row's last cell is dropped here: "a\cell b\cell\row" gives a, a tab, b and the
    // paragraph end.
    cellTabPending_ = false;
    paragraphHasContent_ = false;
    // An empty paragraph has a format too: after \fs40\par the sink must get the new size although
    // no text asked for it.
    if (formatDirty_) {
        formatDirty_ = false;
        resolveFormat();
    }
    sink_.paragraphEnd(ParagraphFormat{state().alignment}, runFormat_);
}

void Reader::cellEnd() {
    // An empty cell still needs its tab. In "\cell\cell x" the second \cell writes the first tab
    // and x the second, so x stands in the third column.
    if (cellTabPending_)
        prepareRun();
    cellTabPending_ = true;
    paragraphHasContent_ = true;
}

} // namespace

// Every call uses a new Reader, so nothing carries over between files. No value means success; on
// an error the sink may have received part of the document.
std::optional<Error> readRtf(std::string_view input, DocumentSink& sink) {
    Reader reader(input, sink);
    return reader.read();
}

} // namespace richtext
