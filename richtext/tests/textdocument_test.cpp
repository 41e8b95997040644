// The QTextDocument bridge: formats as the rich-text control sets them survive a save and a
// load; bad files and failed saves leave documents and files as they were.

#include "recorder.h"

#include "richtext/textdocument/rtfdocumentio.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextCursor>

#include <csignal>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <variant>

namespace richtext {
namespace {

// Builds documents through a text cursor, sends them through toRtf and fromRtf or through
// saveRtfFile and loadRtfFile, and compares what a user would see. A load yields a document or a
// failure, and the failure holds an Error for bad RTF or a FileError for trouble with the file.
// Other tests load hand-written RTF, so that an error shared by writer and reader cannot hide. The
// file tests work in a temporary folder, and those that make a save over an old file fail then
// check that its bytes and the folder listing are unchanged.
struct Span {
    QString text;
    QTextCharFormat format;
};

// A block without spans becomes an empty paragraph that still has its alignment.
struct Block {
    std::vector<Span> spans;
    Qt::Alignment alignment;
};

// An empty face, a size of 0 and an invalid colour leave the property out of the format, so the
// text falls back to the document's default font and automatic colour. Italic, underline and
// strike-out are stored even when false, while the weight is stored only for bold.
QTextCharFormat charFormat(bool bold, bool italic, bool underline, bool strikeOut, const QString& face = {},
                           qreal points = 0, QColor color = {}) {
    QTextCharFormat format;
    if (bold)
        format.setFontWeight(QFont::Bold);
    format.setFontItalic(italic);
    format.setFontUnderline(underline);
    format.setFontStrikeOut(strikeOut);
    if (!face.isEmpty())
        format.setFontFamilies(QStringList{face});
    if (points > 0)
        format.setFontPointSize(points);
    // A default QColor is invalid, whereas QColor(0, 0, 0) is valid, so explicit black can be told
    // from no colour at all.
    if (color.isValid())
        format.setForeground(color);
    return format;
}

// Builds the document the way the rich-text control does: typing with a format, setting alignment.
std::unique_ptr<QTextDocument> build(const std::vector<Block>& blocks) {
    auto document = std::make_unique<QTextDocument>();
    QTextCursor cursor(document.get());
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        // A new QTextDocument already has one block. Inserting one for the first paragraph too
        // would put an empty paragraph at the top.
        if (i > 0)
            cursor.insertBlock();
        QTextBlockFormat blockFormat;
        blockFormat.setAlignment(blocks[i].alignment);
        // insertBlock carries the previous block's format over, so it is replaced here to give
        // each paragraph only its own alignment.
        cursor.setBlockFormat(blockFormat);
        for (const Span& span : blocks[i].spans)
            cursor.insertText(span.text, span.format);
    }
    return document;
}

// What the control reads back, character by character: faces and sizes as they are shown, the
// run's own or the document's default font's.
QString describe(const QTextDocument& document) {
    QString out;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        // The mask drops the vertical alignment bits, so only the horizontal alignment is
        // compared.
        out +=
            QStringLiteral("[align %1]").arg(int(block.blockFormat().alignment() & Qt::AlignHorizontal_Mask));
        for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat f = it.fragment().charFormat();
            // resolve() takes from the default font whatever the run does not set itself. A run
            // without a size and one that states the default size therefore describe alike.
            const QFont shown = f.font().resolve(document.defaultFont());
            // The text is the last argument on purpose: each arg() call replaces the lowest marker
            // left, so a percent sign and digit in the text cannot be mistaken for one. A
            // foreground without a brush means no colour was set and prints as "auto".
            out += QStringLiteral(" {w%1 i%2 u%3 s%4 '%5' %6 %7 \"%8\"}")
                       .arg(f.fontWeight())
                       .arg(f.fontItalic())
                       .arg(f.fontUnderline())
                       .arg(f.fontStrikeOut())
                       .arg(shown.family())
                       .arg(shown.pointSizeF())
                       .arg(f.foreground().style() == Qt::NoBrush ? QStringLiteral("auto")
                                                                  : f.foreground().color().name())
                       .arg(it.fragment().text());
        }
        out += '\n';
    }
    return out;
}

// The name ends up in the test name and has to be unique within the suite.
struct DocumentCase {
    const char* name;
    std::vector<Block> blocks;
};

void PrintTo(const DocumentCase& c, std::ostream* out) {
    *out << c.name;
}

class TextDocumentRoundTrip : public ::testing::TestWithParam<DocumentCase> {};

// The original is described after saving, from the same document that was written. The strings are
// converted to std::string so that GoogleTest prints them as readable text.
TEST_P(TextDocumentRoundTrip, SaveThenLoadGivesWhatTheControlSet) {
    const auto original = build(GetParam().blocks);
    const QByteArray rtf = toRtf(*original);
    const LoadResult loaded = fromRtf(rtf);
    ASSERT_FALSE(loaded.failure);
    ASSERT_TRUE(loaded.document);
    EXPECT_EQ(describe(*loaded.document).toStdString(), describe(*original).toStdString())
        << rtf.toStdString();
}

const Qt::Alignment left = Qt::AlignLeft;

// In "styles" no run has a face or size, so the file states those of the default font and the
// loaded runs set them explicitly; the comparison still holds because describe() resolves both
// sides. The size 10.5 is a whole number of half points, 21, and so survives exactly. Trailing
// spaces as in "bold " must not be swallowed as delimiters of a control word.
INSTANTIATE_TEST_SUITE_P(
    Cases, TextDocumentRoundTrip,
    ::testing::Values(
        DocumentCase{"styles",
                     {{{{"bold ", charFormat(true, false, false, false)},
                        {"italic ", charFormat(false, true, false, false)},
                        {"underline ", charFormat(false, false, true, false)},
                        {"strike ", charFormat(false, false, false, true)},
                        {"all", charFormat(true, true, true, true)}},
                       left}}},
        DocumentCase{
            "facesSizesColours",
            {{{{"宋体十二", charFormat(false, false, false, false, "宋体", 12)},
               {"Arial 10.5", charFormat(false, false, false, false, "Arial", 10.5)},
               {"红色", charFormat(true, false, false, false, "SimHei", 20, QColor(255, 0, 0))},
               {"blue", charFormat(false, true, false, false, "Times New Roman", 9, QColor(0, 0, 255))}},
              left}}},
        DocumentCase{"alignments",
                     {{{{"左", charFormat(false, false, false, false, "宋体", 12)}}, Qt::AlignLeft},
                      {{{"右", charFormat(false, false, false, false, "宋体", 12)}}, Qt::AlignRight},
                      {{{"中", charFormat(false, false, false, false, "宋体", 12)}}, Qt::AlignHCenter},
                      {{{"齐", charFormat(false, false, false, false, "宋体", 12)}}, Qt::AlignJustify}}},
        DocumentCase{"emptyParagraphs",
                     {{{}, Qt::AlignLeft},
                      {{{"a", charFormat(false, false, false, false, "Arial", 12)}}, Qt::AlignLeft},
                      {{}, Qt::AlignHCenter},
                      {{}, Qt::AlignRight}}},
        DocumentCase{"specialText",
                     {{{{"{braces} \\back\\slash\\ tab\there 😀𠀀 ",
                         charFormat(false, false, true, false, "Arial", 11)},
                        {QString("line") + QChar::LineSeparator + "break",
                         charFormat(false, false, false, false, "Arial", 11)}},
                       Qt::AlignJustify}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TextDocumentLoad, SetsTheFormatsTheControlReads) {
    // \fs21 is 21 half points, or 10.5 points. \cf1 picks red because the lone semicolon at the
    // start of the colour table is entry 0, the automatic colour.
    const LoadResult loaded = fromRtf(
        R"({\rtf1\ansi\ansicpg936{\fonttbl{\f0\fnil\fcharset134 \'cb\'ce\'cc\'e5;}}{\colortbl;\red255\green0\blue0;})"
        R"(\qc\f0\fs21\b\i\ul\strike\cf1 \'c4\'e3\par})");
    ASSERT_TRUE(loaded.document);
    const QTextBlock block = loaded.document->begin();
    EXPECT_EQ(block.text(), QStringLiteral("你"));
    EXPECT_EQ(block.blockFormat().alignment(), Qt::AlignHCenter);
    const QTextCharFormat format = block.begin().fragment().charFormat();
    EXPECT_EQ(format.fontWeight(), QFont::Bold);
    EXPECT_TRUE(format.fontItalic());
    EXPECT_TRUE(format.fontUnderline());
    EXPECT_TRUE(format.fontStrikeOut());
    EXPECT_EQ(format.fontFamilies().toStringList(), QStringList{QStringLiteral("宋体")});
    EXPECT_EQ(format.fontPointSize(), 10.5);
    EXPECT_EQ(format.foreground().color(), QColor(255, 0, 0));
    // The closing \par ends the paragraph and must not open an empty second one.
    EXPECT_FALSE(block.next().isValid());
}

// Sizes as the editor shows them once the loaded document takes the editing area's font.
std::vector<qreal> shownSizes(QTextDocument& document, const QFont& editingArea) {
    // The default font has to change before the sizes are read, since it is what an unset size
    // falls back to. Only the runs of the first paragraph are collected.
    document.setDefaultFont(editingArea);
    std::vector<qreal> sizes;
    for (QTextBlock::iterator it = document.begin().begin(); !it.atEnd(); ++it)
        sizes.push_back(it.fragment().charFormat().font().resolve(document.defaultFont()).pointSizeF());
    return sizes;
}

// The run "a" has no size and shows in 12, \fs40 gives 20 for "b", and \plain brings "c" back to
// 12. If the loader left the size unset, "a" and "c" would follow the editing area and show in 9.
TEST(TextDocumentLoad, TextWithoutASizeShowsInTwelvePointsWhateverTheEditingAreasFont) {
    const LoadResult loaded = fromRtf(R"({\rtf1 a{\fs40 b}\plain c\par})");
    ASSERT_TRUE(loaded.document);
    EXPECT_EQ(shownSizes(*loaded.document, QFont(QStringLiteral("Arial"), 9)),
              (std::vector<qreal>{12, 20, 12}));
}

// The four \par words end an empty paragraph, "a", another empty one and "b". That makes four
// blocks, with the empty ones at 0 and 2, and the last \par adds no fifth.
TEST(TextDocumentLoad, EmptyParagraphsAreTwelvePointsToo) {
    const LoadResult loaded = fromRtf(R"({\rtf1 \par a\par\par b\par})");
    ASSERT_TRUE(loaded.document);
    loaded.document->setDefaultFont(QFont(QStringLiteral("Arial"), 9));
    ASSERT_EQ(loaded.document->blockCount(), 4);
    for (const int empty : {0, 2}) {
        const QTextBlock block = loaded.document->findBlockByNumber(empty);
        EXPECT_TRUE(block.text().isEmpty());
        // An empty block has no fragment to ask, so the size comes from the block's own character
        // format.
        EXPECT_EQ(block.charFormat().font().resolve(loaded.document->defaultFont()).pointSizeF(), 12)
            << empty;
    }
}

// In the first group \dbch puts the text in the associated font \af7, so it shows in SimSun
// although \f0 was selected before. In the second group \loch selects \f0 for the Latin text, even
// though \af7 is named there as well.
TEST(TextDocumentLoad, DoubleByteTextShowsInItsAssociatedFace) {
    const LoadResult loaded =
        fromRtf(R"({\rtf1\ansi{\fonttbl{\f0\froman Liberation Serif;}{\f7\fnil\fcharset134 SimSun;}}\f0 )"
                R"({\loch\dbch\af7\dbch \'ba\'ec\'c9\'ab}{\hich\af7\loch\f0 Latin}\par})");
    ASSERT_TRUE(loaded.document);
    QTextBlock::iterator it = loaded.document->begin().begin();
    EXPECT_EQ(it.fragment().text(), QStringLiteral("红色"));
    EXPECT_EQ(it.fragment().charFormat().fontFamilies().toStringList(),
              QStringList{QStringLiteral("SimSun")});
    // The two faces differ, so the runs stay separate fragments and one step reaches the second.
    ++it;
    EXPECT_EQ(it.fragment().text(), QStringLiteral("Latin"));
    EXPECT_EQ(it.fragment().charFormat().fontFamilies().toStringList(),
              QStringList{QStringLiteral("Liberation Serif")});
}

// The points are those of the editor's font, while the expected strings count half points: 9
// becomes \fs18 and 10.5 reads back as 21.
struct TypedTextCase {
    const char* name;
    QString face;
    qreal points;
    std::string written; // how the run's face and size are written
    std::string read;    // describe() of the file read back
};

void PrintTo(const TypedTextCase& c, std::ostream* out) {
    *out << c.name;
}

class TextDocumentTypedText : public ::testing::TestWithParam<TypedTextCase> {};

// Typed text has no format of its own: it shows in the editing area's font, and that is what the
// file must say, or other programs show it in their own defaults.
TEST_P(TextDocumentTypedText, IsWrittenInTheFaceAndSizeItIsShownIn) {
    QTextDocument document;
    QFont editingArea(GetParam().face);
    editingArea.setPointSizeF(GetParam().points);
    document.setDefaultFont(editingArea);
    QTextCursor cursor(&document);
    // Inserting without a format leaves face and size unset on the run, so the default font is the
    // only place the writer can find them.
    cursor.insertText(QStringLiteral("中文 and Latin"));
    cursor.insertBlock();
    cursor.insertText(QStringLiteral("第二段"));
    const QByteArray rtf = toRtf(document);
    EXPECT_NE(rtf.indexOf(GetParam().written), -1) << rtf.toStdString();
    // Reads through the recorder instead of fromRtf, because a QTextDocument's default font could
    // stand in for a face or size that the file fails to state. This describe() is the recorder's,
    // not the one above.
    EXPECT_EQ(testing::describe(testing::read(rtf.toStdString())), GetParam().read) << rtf.toStdString();
}

// The Latin case expects Arial as both the double-byte font (\dbch\af0) and the single-byte font
// (\loch\f0), so that the Chinese characters also name the face they are shown with. The Chinese
// case looks for the font table entry, where the name is written as escaped bytes under charset
// 134.
INSTANTIATE_TEST_SUITE_P(Cases, TextDocumentTypedText,
                         ::testing::Values(TypedTextCase{"latinFace", QStringLiteral("Arial"), 9,
                                                         "{\\dbch\\af0\\loch\\f0\\fs18 ",
                                                         "[align 0] { 'Arial' 18 auto \"中文 and Latin\"}\n"
                                                         "[align 0] { 'Arial' 18 auto \"第二段\"}\n"},
                                           TypedTextCase{"chineseFace", QStringLiteral("宋体"), 10.5,
                                                         "{\\f0\\fnil\\fcharset134 \\'cb\\'ce\\'cc\\'e5;}",
                                                         "[align 0] { '宋体' 21 auto \"中文 and Latin\"}\n"
                                                         "[align 0] { '宋体' 21 auto \"第二段\"}\n"}),
                         [](const auto& info) { return std::string(info.param.name); });

// The escaped bytes 0a and 0d turn into line separators, so the single \par is the only paragraph
// break. The text after it needs no \par of its own to form the second block.
TEST(TextDocumentLoad, LineEndBytesStayInTheirParagraph) {
    const LoadResult loaded = fromRtf("{\\rtf1 a\\'0ab\\'0dc\\par d}");
    ASSERT_TRUE(loaded.document);
    EXPECT_EQ(loaded.document->blockCount(), 2);
    EXPECT_EQ(loaded.document->begin().text(),
              QString("a") + QChar::LineSeparator + "b" + QChar::LineSeparator + "c");
}

struct FailureCase {
    const char* name;
    QByteArray bytes;
    ErrorCode code;
};

void PrintTo(const FailureCase& c, std::ostream* out) {
    *out << c.name;
}

class TextDocumentBadInput : public ::testing::TestWithParam<FailureCase> {};

// std::get throws if the failure holds a FileError instead, which also fails the test.
TEST_P(TextDocumentBadInput, IsRefusedWithItsErrorAndNoDocument) {
    const LoadResult loaded = fromRtf(GetParam().bytes);
    EXPECT_FALSE(loaded.document);
    ASSERT_TRUE(loaded.failure);
    EXPECT_EQ(std::get<Error>(*loaded.failure).code, GetParam().code);
}

// "tooDeep" opens 5001 groups and closes none, so the depth has to be reported rather than the
// missing ends. "badBinary" announces 999 bytes of binary data where only two follow.
INSTANTIATE_TEST_SUITE_P(
    Cases, TextDocumentBadInput,
    ::testing::Values(FailureCase{"notRtf", "plain text", ErrorCode::NotRtf},
                      FailureCase{"tooDeep", "{\\rtf1 " + QByteArray(5000, '{'), ErrorCode::TooDeep},
                      FailureCase{"badBinary", "{\\rtf1 \\bin999 x}", ErrorCode::BadBinary}),
    [](const auto& info) { return std::string(info.param.name); });

// GoogleTest creates a new fixture object for each test, so each one starts with an empty folder
// of its own.
class TextDocumentFiles : public ::testing::Test {
protected:
    QString path(const QString& name) const { return QDir(folder_.path()).filePath(name); }

    // ASSERT_TRUE needs a function returning void, and on failure it leaves only this helper, not
    // the calling test. The QFile destructor closes the file, so the bytes are written out by the
    // time the helper returns.
    static void writeBytes(const QString& path, const QByteArray& bytes) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    // An unreadable file and an empty one both give an empty array, so callers compare with
    // content that is not empty.
    static QByteArray bytesOf(const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // Hidden files are listed too, so a leftover temporary file whose name starts with a dot would
    // still be noticed.
    QStringList entries() const { return QDir(folder_.path()).entryList(QDir::Files | QDir::Hidden); }

    // Deletes the folder and its contents when the fixture is destroyed, so its permissions must
    // allow that by then.
    QTemporaryDir folder_;
};

TEST_F(TextDocumentFiles, SaveThenLoadKeepsTheText) {
    const auto document =
        build({{{{"保存 test", charFormat(true, false, false, false, "宋体", 12)}}, Qt::AlignRight}});
    // An empty optional means the save succeeded.
    ASSERT_FALSE(saveRtfFile(*document, path("a.rtf")));
    const LoadResult loaded = loadRtfFile(path("a.rtf"));
    ASSERT_TRUE(loaded.document);
    EXPECT_EQ(describe(*loaded.document), describe(*document));
    // The target must be the only entry, which shows that no temporary file stayed behind.
    EXPECT_EQ(entries(), QStringList{"a.rtf"});
}

TEST_F(TextDocumentFiles, MissingFileCannotBeOpened) {
    const LoadResult loaded = loadRtfFile(path("missing.rtf"));
    EXPECT_FALSE(loaded.document);
    ASSERT_TRUE(loaded.failure);
    EXPECT_EQ(std::get<FileError>(*loaded.failure).code, FileErrorCode::CannotOpen);
}

// Only the fact of a failure is checked here, not which error a folder produces.
TEST_F(TextDocumentFiles, FolderCannotBeRead) {
    const LoadResult loaded = loadRtfFile(folder_.path());
    EXPECT_FALSE(loaded.document);
    ASSERT_TRUE(loaded.failure);
}

TEST_F(TextDocumentFiles, SaveIntoMissingFolderFails) {
    const auto document = build({{{{"x", {}}}, left}});
    const std::optional<FileError> failure = saveRtfFile(*document, path("no/such/folder/a.rtf"));
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->code, FileErrorCode::CannotWrite);
    EXPECT_EQ(failure->problem, WriteProblem::FolderMissing);
    // The failure must name the path the caller asked for, not that of a temporary file.
    EXPECT_EQ(failure->path, path("no/such/folder/a.rtf"));
}

// A read-only folder refuses the temporary file; a read-only file refuses to be replaced even
// where the folder takes new files. Root ignores permissions, so as root the save runs in a child
// that has given up root.
struct PermissionCase {
    const char* name;
    QFile::Permissions folder;
    QFile::Permissions file;
    WriteProblem problem;
};

// Uses WithParamInterface because TextDocumentFiles already derives from Test, and TestWithParam
// would bring in a second Test base.
class RefusedByPermissions : public TextDocumentFiles, public ::testing::WithParamInterface<PermissionCase> {
protected:
    // The problem of the failed save as an ordinary user, or -1 when the save succeeded.
    int problemOfSave(const QTextDocument& document, const QString& target) {
        const auto problemOf = [&] {
            const std::optional<FileError> failure = saveRtfFile(document, target);
            if (!failure)
                return -1;
            // -2 marks a failure with another code than CannotWrite, so it cannot pass for one of
            // the WriteProblem values.
            return failure->code == FileErrorCode::CannotWrite ? static_cast<int>(failure->problem) : -2;
        };
        if (geteuid() != 0)
            return problemOf();
        // Giving up root cannot be undone, so it happens in a child process and the remaining
        // tests keep their rights.
        const pid_t child = fork();
        if (child == 0) {
            // The group goes first, because after setuid the process no longer has the right to
            // change it. Exit status 100 arrives in the parent as 90.
            if (setgid(65534) != 0 || setuid(65534) != 0)
                _exit(100);
            // An exit status is a single unsigned byte, so the result is shifted by 10: -2 travels
            // as 8, -1 as 9 and 0 as 10. _exit skips destructors and exit handlers, otherwise the
            // child could delete the shared temporary folder or print buffered test output twice.
            _exit(problemOf() + 10);
        }
        int status = 0;
        waitpid(child, &status, 0);
        // A child ended by a signal has no exit status and gives -3.
        return WIFEXITED(status) ? WEXITSTATUS(status) - 10 : -3;
    }
};

TEST_P(RefusedByPermissions, KeepTheOldFileAndSayWhy) {
    const QFile::Permissions readable = QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther;
    writeBytes(path("old.rtf"), "old content");
    const auto document = build({{{{"new", {}}}, left}});
    ASSERT_TRUE(QFile::setPermissions(path("old.rtf"), readable | GetParam().file));
    // The folder is restricted last, because old.rtf has to be created in it first. The execute
    // bits are needed to reach a file inside, also for the child, which is no longer the owner.
    ASSERT_TRUE(QFile::setPermissions(folder_.path(), readable | QFile::ExeOwner | QFile::ExeGroup |
                                                          QFile::ExeOther | GetParam().folder));
    const int problem = problemOfSave(*document, path("old.rtf"));
    // Restored before any check, so that the folder can be read and removed whatever the outcome.
    QFile::setPermissions(folder_.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    EXPECT_EQ(problem, static_cast<int>(GetParam().problem));
    EXPECT_EQ(bytesOf(path("old.rtf")), "old content");
    EXPECT_EQ(entries(), QStringList{"old.rtf"});
}

// For the child that gave up root, the first case leaves neither folder nor file writable, since
// only the file's owner may write; the folder is then the problem to be named. In the second case
// everyone may write to the folder, so the file's missing write permission is the only obstacle.
INSTANTIATE_TEST_SUITE_P(Saves, RefusedByPermissions,
                         ::testing::Values(
                             PermissionCase{
                                 "ReadOnlyFolder", {}, QFile::WriteOwner, WriteProblem::FolderNotWritable},
                             PermissionCase{"ReadOnlyFile",
                                            QFile::WriteOwner | QFile::WriteGroup | QFile::WriteOther,
                                            {},
                                            WriteProblem::FileNotWritable}),
                         [](const auto& info) { return std::string(info.param.name); });

// A file-size limit makes the write fail part way, as a full disk would: for a large document
// in the write itself, for one smaller than the write buffer only when it is flushed.
struct FailedWriteCase {
    int paragraphs;
    rlim_t limit;
};

class FailedWrite : public TextDocumentFiles, public ::testing::WithParamInterface<FailedWriteCase> {};

// The old file is written before the limit is lowered. The limit holds for the whole process, so
// it covers the save alone, and no ASSERT stands between lowering and restoring it, where an early
// return would leave it in force.
TEST_P(FailedWrite, KeepsTheOldFileAndLeavesNoTemporary) {
    writeBytes(path("old.rtf"), "old content");
    std::vector<Block> blocks;
    blocks.reserve(GetParam().paragraphs);
    for (int i = 0; i < GetParam().paragraphs; ++i)
        blocks.push_back({{{QStringLiteral("第 %1 段 paragraph").arg(i),
                            charFormat(i % 2, false, false, false, "宋体", 12)}},
                          left});
    const auto document = build(blocks);

    rlimit previous{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &previous), 0);
    // By default SIGXFSZ ends the process. When it is ignored, the write returns an error instead,
    // and that is what the save has to report.
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limited = previous;
    // Only the soft limit changes. The hard limit stays as it was, so even an ordinary user can
    // raise the soft one again afterwards.
    limited.rlim_cur = GetParam().limit;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limited), 0);
    const std::optional<FileError> failure = saveRtfFile(*document, path("old.rtf"));
    setrlimit(RLIMIT_FSIZE, &previous);
    std::signal(SIGXFSZ, previousHandler);

    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->code, FileErrorCode::CannotWrite);
    EXPECT_EQ(failure->problem, WriteProblem::FileTooLarge);
    EXPECT_EQ(bytesOf(path("old.rtf")), "old content");
    EXPECT_EQ(entries(), QStringList{"old.rtf"});
}

// 2000 paragraphs go far beyond 4096 bytes. For the single paragraph 64 bytes are enough, because
// the header and the font table entry nearly fill them before any text is written.
INSTANTIATE_TEST_SUITE_P(Documents, FailedWrite,
                         ::testing::Values(FailedWriteCase{2000, 4096}, FailedWriteCase{1, 64}));

// The file opens normally, so the failure must be the reader's Error passed on by the loader, not
// a FileError.
TEST_F(TextDocumentFiles, FailedLoadReturnsNoDocument) {
    writeBytes(path("bad.rtf"), "not rtf at all");
    const LoadResult loaded = loadRtfFile(path("bad.rtf"));
    EXPECT_FALSE(loaded.document);
    ASSERT_TRUE(loaded.failure);
    EXPECT_EQ(std::get<Error>(*loaded.failure).code, ErrorCode::NotRtf);
}

} // namespace
} // namespace richtext
