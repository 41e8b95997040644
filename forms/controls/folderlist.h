#pragma once
// A folder list: the ancestors of its path from the root down, the current folder, then the
// current folder's subfolders, each indented one step deeper than its parent. A double click
// (or Enter) on an entry opens that folder; an error while opening it is reported like any
// unhandled error and the list stays as it was, its highlight back on the folder on view.
//
// Paths are absolute, with "/" as the separator and no trailing separator except for the root
// "/". The list starts at the current working folder. Writing the path reads the folder first:
// a missing folder is a PathNotFound error, an unreadable one PermissionDenied, one on a device
// that does not answer DeviceNotReady; on any error nothing changes and no Change is raised.
// Every successful write raises Change. Hidden folders are not listed.

#include "forms/controls/control.h"

#include <QListWidget>

namespace forms {

// Throws the RuntimeError that opening `path` as a folder meets, if any.
void checkFolderReadable(const QString& path);

class FolderList : public ControlBase<QListWidget> {
    Q_OBJECT
public:
    FolderList(const ControlDecl& decl, QWidget* parent);

    QString path() const { return path_; }
    void setPath(const QString& path);

signals:
    void Change();

private:
    void fill();
    void openEntry(QListWidgetItem* item);
    void highlightFolderOnView();

    QString path_;
};

} // namespace forms
