/*
 * Lists the plain files of one folder whose names match a pattern. The pattern is split once into
 * matchers, and fill() then reads the folder, filters, sorts and replaces the rows. Path and
 * pattern setters both end in fill(), so the rows follow path_ and matchers_ as they were at the
 * last call; files added to the folder later appear only after another one.
 */
#include "forms/controls/filelist.h"

#include "forms/controls/folderlist.h"

#include <QDir>
#include <QFile>
#include <QKeyEvent>

#include <algorithm>
#include <dirent.h>
#include <sys/stat.h>
#include <utility>
#include <vector>

namespace forms {

namespace {

bool hasWildcard(QStringView text) {
    return text.contains(u'*') || text.contains(u'?') || text.contains(u'[');
}

// Users write "*.*" for every file, also one with no dot in its name. Most patterns are "*.ext";
// those are matched as a suffix, far cheaper than a regular expression over thousands of files.
FileNameMatcher matcherFor(const QString& wildcard) {
    if (wildcard == QStringLiteral("*.*") || wildcard == QStringLiteral("*"))
        return {.matchesAll = true};
    // "*.txt" becomes the suffix ".txt", while "a*.txt" and "*.t?t" need the expression below. A
    // lone "*" was handled above, so a suffix stored here is never empty.
    if (wildcard.startsWith(u'*') && !hasWildcard(QStringView(wildcard).mid(1)))
        return {.suffix = wildcard.mid(1)};
    return {.expression = QRegularExpression(QRegularExpression::wildcardToRegularExpression(wildcard),
                                             QRegularExpression::CaseInsensitiveOption)};
}

QList<FileNameMatcher> matchersFor(const QString& pattern) {
    QList<FileNameMatcher> matchers;
    // "*.txt; *.doc;" gives two matchers, as blanks are trimmed and empty parts dropped. A pattern
    // with no usable part gives none, and the list stays empty.
    for (const QString& wildcard : pattern.split(u';', Qt::SkipEmptyParts))
        if (const QString trimmed = wildcard.trimmed(); !trimmed.isEmpty())
            matchers.append(matcherFor(trimmed));
    return matchers;
}

bool isPlainFile(const QByteArray& folder, const dirent& entry) {
    // The directory entry often names the type already, which saves a stat call per file. Links
    // and unknown types need one: it follows the link, so a link to a file counts and a broken
    // link does not.
    if (entry.d_type == DT_REG)
        return true;
    if (entry.d_type != DT_LNK && entry.d_type != DT_UNKNOWN)
        return false;
    struct stat status {};
    return ::stat((folder + '/' + entry.d_name).constData(), &status) == 0 && S_ISREG(status.st_mode);
}

} // namespace

bool FileNameMatcher::matches(const QString& name) const {
    if (matchesAll)
        return true;
    // An empty suffix means that matcherFor chose the expression.
    if (!suffix.isEmpty())
        return name.endsWith(suffix, Qt::CaseInsensitive);
    return expression.match(name).hasMatch();
}

FileList::FileList(const FileListDecl& decl, QWidget* parent)
    : ControlBase<QListWidget>(parent)
    , path_(QDir::cleanPath(QDir::currentPath()))
    , pattern_(decl.pattern)
    , matchers_(matchersFor(decl.pattern)) {
    applyDecl(this, decl.control, QPalette::Base, QPalette::Text);
    setUniformItemSizes(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setFocusPolicy(Qt::StrongFocus);
    connect(this, &QListWidget::itemClicked, this, &FileList::Click);
    fill();
}

void FileList::setPath(const QString& path) {
    const QString target = QDir::cleanPath(QDir(QDir::currentPath()).absoluteFilePath(path));
    // Throws for a folder that cannot be read, before path_ is touched, so a failed call leaves
    // the old path and rows in place.
    checkFolderReadable(target);
    path_ = target;
    fill();
}

void FileList::setPattern(const QString& pattern) {
    pattern_ = pattern;
    matchers_ = matchersFor(pattern);
    fill();
}

QString FileList::fileName() const {
    const QListWidgetItem* item = currentItem();
    // An item can be current without being selected; it then counts as no file chosen.
    return item && item->isSelected() ? item->text() : QString();
}

void FileList::keyPressEvent(QKeyEvent* event) {
    const int before = currentRow();
    QListWidget::keyPressEvent(event);
    // Raised only when the key moved the current row, so an arrow key pressed at the end of the
    // list gives no Click.
    if (currentRow() != before && currentRow() >= 0)
        emit Click();
}

void FileList::fill() {
    // Sorted by case-folded name, then by name, so that the order never depends on the folder's.
    std::vector<std::pair<QString, QString>> listed;
    const QByteArray folder = QFile::encodeName(path_);
    // A folder that cannot be opened leaves the list empty and raises no error here.
    if (DIR* entries = ::opendir(folder.constData())) {
        while (const dirent* entry = ::readdir(entries)) {
            // Skips hidden files together with the entries "." and "..".
            if (entry->d_name[0] == '.')
                continue;
            const QString name = QFile::decodeName(entry->d_name);
            // The name is tested first because isPlainFile may have to call stat.
            if (std::any_of(matchers_.cbegin(), matchers_.cend(),
                            [&name](const FileNameMatcher& matcher) { return matcher.matches(name); }) &&
                isPlainFile(folder, *entry))
                listed.emplace_back(name.toCaseFolded(), name);
        }
        ::closedir(entries);
    }
    // Pairs compare by folded name first, so "B.txt" follows "a.txt"; "A.txt" and "a.txt" fold
    // alike, and the real name puts "A.txt" first.
    std::sort(listed.begin(), listed.end());
    QStringList names;
    names.reserve(qsizetype(listed.size()));
    for (auto& [key, name] : listed)
        names.append(std::move(name));
    // Painting is held back until the new rows are in, so the emptied list is not drawn in
    // between.
    setUpdatesEnabled(false);
    clear();
    addItems(names);
    setUpdatesEnabled(true);
}

} // namespace forms
