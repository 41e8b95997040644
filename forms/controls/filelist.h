#pragma once
// A file list: the files of its path whose names match its pattern, sorted by name without
// regard to case. The pattern is one or more wildcards ("*", "?") separated by ";"; a file is
// listed when its name matches any of them, letters compared without regard to case, so
// "*.wav" lists "A.WAV". Hidden files and folders are not listed.
//
// Writing the path reads the folder first and fails as a folder list's path does (folderlist.h),
// changing nothing. The list starts at the current working folder with the pattern "*.*".
// Click is raised when the user chooses a file with the mouse or the arrow keys; fileName() is
// then the chosen file's name without its folder, and empty while no file is chosen.

#include "forms/controls/control.h"

#include <QListWidget>
#include <QRegularExpression>

namespace forms {

// One wildcard of a pattern, compiled.
struct FileNameMatcher {
    bool matchesAll = false;
    QString suffix{};
    QRegularExpression expression{};

    bool matches(const QString& name) const;
};

struct FileListDecl {
    ControlDecl control{};
    QString pattern = QStringLiteral("*.*");
};

class FileList : public ControlBase<QListWidget> {
    Q_OBJECT
public:
    FileList(const FileListDecl& decl, QWidget* parent);

    QString path() const { return path_; }
    void setPath(const QString& path);
    QString pattern() const { return pattern_; }
    void setPattern(const QString& pattern);
    QString fileName() const;

signals:
    void Click();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void fill();

    QString path_;
    QString pattern_;
    QList<FileNameMatcher> matchers_;
};

} // namespace forms
