#include "controls/filelist.h"

#include "controls/folderlist.h"

#include <QDir>
#include <QDirIterator>
#include <QKeyEvent>

#include <algorithm>

namespace forms {

namespace {

QList<QRegularExpression> matchersFor(const QString& pattern) {
    QList<QRegularExpression> matchers;
    for (const QString& wildcard : pattern.split(u';', Qt::SkipEmptyParts)) {
        QString trimmed = wildcard.trimmed();
        if (trimmed.isEmpty())
            continue;
        // Users write "*.*" for every file, also those whose names have no dot.
        if (trimmed == QStringLiteral("*.*"))
            trimmed = QStringLiteral("*");
        matchers.append(QRegularExpression(QRegularExpression::wildcardToRegularExpression(trimmed),
                                           QRegularExpression::CaseInsensitiveOption));
    }
    return matchers;
}

} // namespace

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
    return item && item->isSelected() ? item->text() : QString();
}

void FileList::keyPressEvent(QKeyEvent* event) {
    const int before = currentRow();
    QListWidget::keyPressEvent(event);
    if (currentRow() != before && currentRow() >= 0)
        emit Click();
}

void FileList::fill() {
    QStringList names;
    QDirIterator files(path_, QDir::Files | QDir::NoDotAndDotDot);
    while (files.hasNext()) {
        files.next();
        const QString name = files.fileName();
        if (std::any_of(matchers_.cbegin(), matchers_.cend(), [&name](const QRegularExpression& matcher) {
                return matcher.match(name).hasMatch();
            }))
            names.append(name);
    }
    std::sort(names.begin(), names.end(), [](const QString& a, const QString& b) {
        const int order = a.compare(b, Qt::CaseInsensitive);
        return order != 0 ? order < 0 : a < b;
    });
    setUpdatesEnabled(false);
    clear();
    addItems(names);
    setUpdatesEnabled(true);
}

} // namespace forms
