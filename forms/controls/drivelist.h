#pragma once
// A drive list: the volumes a user can browse, as a drop-down list. These are the root
// filesystem and the mounted removable and user media (under /media, /run/media, /mnt, and a
// separate /home); pseudo filesystems are left out. Each entry shows the volume's root path and,
// when it has one, its label in brackets.
//
// drive() is the chosen volume's root path, which a folder list takes as its path. Writing it
// chooses the volume with that root and raises Change; a root that is not in the list is a
// DeviceNotReady error. When the user chooses a volume that no longer answers, the error is
// reported like any unhandled error and the list goes back to the volume it showed, with no
// Change. Opening the list reads the mounted volumes again, so newly mounted media appear.
// The declared background colour fills the closed list's field and the open list.

#include "forms/controls/control.h"

#include <QComboBox>

namespace forms {

class DriveList : public ControlBase<QComboBox> {
    Q_OBJECT
public:
    DriveList(const ControlDecl& decl, QWidget* parent);

    QString drive() const;
    void setDrive(const QString& drive);

    void showPopup() override;

signals:
    void Change();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void readVolumes();
    void choose(int index);

    QString drive_;
};

} // namespace forms
