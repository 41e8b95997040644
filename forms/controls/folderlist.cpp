#include "forms/controls/folderlist.h"

#include "forms/errors.h"
#include "forms/handlers.h"

#include <QDir>
#include <QFileInfo>
#include <QPainter>
#include <QStyledItemDelegate>

#include <cerrno>
#include <dirent.h>

namespace forms {

namespace {

constexpr int pathRole = Qt::UserRole;
constexpr int depthRole = Qt::UserRole + 1;
constexpr int indentPixels = 10;

// Indents each entry by its depth below the root, so the ancestors read as a path.
class IndentDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        QStyleOptionViewItem indented = option;
        // Moves only the left edge: an entry at depth 3 starts 30 pixels further right.
        indented.rect.adjust(index.data(depthRole).toInt() * indentPixels, 0, 0, 0);
        QStyledItemDelegate::paint(painter, indented, index);
    }

    // Widens the hint by the same indent that paint() uses, leaving room for the shifted text.
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        return QStyledItemDelegate::sizeHint(option, index) +
               QSize(index.data(depthRole).toInt() * indentPixels, 0);
    }
};

// Relative paths count from the working folder: in "/srv", "music/../films/" becomes "/srv/films".
QString normalised(const QString& path) {
    return QDir::cleanPath(QDir(QDir::currentPath()).absoluteFilePath(path));
}

ErrorKind kindOf(int error) {
    switch (error) {
    case EACCES:
    case EPERM:
        return ErrorKind::PermissionDenied;
    case EIO:
    case ENXIO:
    case ENODEV:
    case ENOMEDIUM:
    case ESTALE:
    case ETIMEDOUT:
    case EHOSTDOWN:
        return ErrorKind::DeviceNotReady;
    // Covers a missing folder and a path that names a file.
    default:
        return ErrorKind::PathNotFound;
    }
}

} // namespace

void checkFolderReadable(const QString& path) {
    if (path.isEmpty())
        throw RuntimeError(ErrorKind::PathNotFound);
    DIR* folder = ::opendir(QFile::encodeName(path).constData());
    if (!folder)
        throw RuntimeError(kindOf(errno));
    errno = 0;
    (void)::readdir(folder);
    const int readError = errno;
    ::closedir(folder);
    if (readError != 0)
        throw RuntimeError(kindOf(readError));
}

FolderList::FolderList(const ControlDecl& decl, QWidget* parent)
    : ControlBase<QListWidget>(parent)
    , path_(normalised(QDir::currentPath())) {
    applyDecl(this, decl, QPalette::Base, QPalette::Text);
    setItemDelegate(new IndentDelegate(this));
    setUniformItemSizes(true);
    setFocusPolicy(Qt::StrongFocus);
    connect(this, &QListWidget::itemActivated, this, &FolderList::openEntry);
    fill();
}

void FolderList::setPath(const QString& path) {
    const QString target = normalised(path);
    checkFolderReadable(target);
    path_ = target;
    fill();
    emit Change();
}

void FolderList::openEntry(QListWidgetItem* item) {
    const QString target = item->data(pathRole).toString();
    runHandler([this, target] {
        try {
            setPath(target);
        } catch (const RuntimeError&) {
            highlightFolderOnView();
            throw;
        }
    });
}

void FolderList::highlightFolderOnView() {
    for (int row = 0; row < count(); ++row)
        if (item(row)->data(pathRole).toString() == path_) {
            setCurrentRow(row);
            return;
        }
}

void FolderList::fill() {
    clear();
    const QIcon open = style()->standardIcon(QStyle::SP_DirOpenIcon);
    const QIcon closed = style()->standardIcon(QStyle::SP_DirClosedIcon);

    QStringList ancestors;
    for (QDir folder(path_);;) {
        ancestors.prepend(folder.absolutePath());
        if (folder.isRoot() || !folder.cdUp())
            break;
    }
    int depth = 0;
    for (const QString& ancestor : ancestors) {
        const QString name = ancestor == QStringLiteral("/") ? ancestor : QFileInfo(ancestor).fileName();
        auto* item = new QListWidgetItem(open, name, this);
        item->setData(pathRole, ancestor);
        item->setData(depthRole, depth++);
    }
    highlightFolderOnView();

    const QStringList subfolders =
        QDir(path_).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
    for (const QString& name : subfolders) {
        auto* item = new QListWidgetItem(closed, name, this);
        item->setData(pathRole, QDir(path_).filePath(name));
        item->setData(depthRole, depth);
    }
}

} // namespace forms
