/*
 * Fills a combo box with the mounted volumes a user can browse and keeps the chosen root path in
 * drive_. A choice by the user goes through choose(), which checks that the volume can be read
 * before setDrive() stores it and raises Change. Since the visible entry can move ahead of drive_,
 * a failed choice has to be undone in the list.
 */
#include "forms/controls/drivelist.h"

#include "forms/controls/folderlist.h"
#include "forms/errors.h"
#include "forms/handlers.h"

#include <QAbstractItemView>
#include <QDir>
#include <QStorageInfo>
#include <QStyledItemDelegate>
#include <QStylePainter>

namespace forms {

namespace {

bool isUserVolume(const QStorageInfo& volume) {
    if (!volume.isValid())
        return false;
    // Accepted before the device test, so the root filesystem is listed even when its device is
    // not under /dev/.
    if (volume.isRoot())
        return true;
    if (!volume.device().startsWith("/dev/"))
        return false;
    const QString root = volume.rootPath();
    // The closing slash demands a folder below these places: /media/usb passes, while a volume
    // mounted at /mnt itself does not.
    for (const QString& place :
         {QStringLiteral("/media/"), QStringLiteral("/run/media/"), QStringLiteral("/mnt/")})
        if (root.startsWith(place))
            return true;
    return root == QStringLiteral("/home");
}

QString entryText(const QStorageInfo& volume) {
    const QString label = volume.name();
    return label.isEmpty() ? volume.rootPath() : QStringLiteral("%1 [%2]").arg(volume.rootPath(), label);
}

} // namespace

DriveList::DriveList(const ControlDecl& decl, QWidget* parent)
    : ControlBase<QComboBox>(parent) {
    applyDecl(this, decl, QPalette::Base, QPalette::Text);
    // The open list is a plain list in the list's own colours, not a menu in the menu's.
    setItemDelegate(new QStyledItemDelegate(this));
    QPalette listColours = view()->palette();
    listColours.setColor(QPalette::Base, palette().color(QPalette::Base));
    listColours.setColor(QPalette::Text, palette().color(QPalette::Text));
    view()->setPalette(listColours);
    setFocusPolicy(Qt::StrongFocus);
    readVolumes();
    // Starts on the volume that holds the current folder, or on the first entry when that volume
    // is not listed.
    const int current = findData(QStorageInfo(QDir::currentPath()).rootPath());
    setCurrentIndex(current >= 0 ? current : 0);
    drive_ = currentData().toString();
    // Qt emits activated only for a choice by the user, so the setCurrentIndex calls in this class
    // do not lead back into choose().
    connect(this, &QComboBox::activated, this, &DriveList::choose);
}

QString DriveList::drive() const {
    return drive_;
}

void DriveList::setDrive(const QString& drive) {
    // Entries hold roots without a closing slash, so "/media/usb/" is cleaned to "/media/usb"
    // before the search. An unknown root throws before anything has changed.
    const int index = findData(QDir::cleanPath(drive));
    if (index < 0)
        throw RuntimeError(ErrorKind::DeviceNotReady);
    setCurrentIndex(index);
    drive_ = currentData().toString();
    emit Change();
}

void DriveList::showPopup() {
    readVolumes();
    QComboBox::showPopup();
}

// Drawn as a field in the list's background beside the arrow button: the style's drop-down
// button face would hide the declared colour.
void DriveList::paintEvent(QPaintEvent*) {
    QStylePainter painter(this);
    painter.setPen(palette().color(QPalette::Text));
    QStyleOptionComboBox option;
    initStyleOption(&option);
    QStyleOptionComboBox field = option;
    field.editable = true;
    // The frame uses the editable copy to get a field with an arrow; the label is drawn from the
    // unchanged option.
    painter.drawComplexControl(QStyle::CC_ComboBox, field);
    painter.drawControl(QStyle::CE_ComboBoxLabel, option);
}

void DriveList::choose(int index) {
    const QString root = itemData(index).toString();
    if (root == drive_)
        return;
    runHandler([this, root] {
        try {
            checkFolderReadable(root);
        } catch (const RuntimeError&) {
            // The combo box already shows the new entry when activated arrives, so it is put back
            // to drive_ before the error leaves for runHandler.
            setCurrentIndex(findData(drive_));
            throw RuntimeError(ErrorKind::DeviceNotReady);
        }
        setDrive(root);
    });
}

void DriveList::readVolumes() {
    const QString shown = drive_;
    // Clearing and refilling moves the current index several times; with signals blocked, nobody
    // hears of these passing states.
    const QSignalBlocker quiet(this);
    clear();
    for (const QStorageInfo& volume : QStorageInfo::mountedVolumes())
        if (isUserVolume(volume))
            addItem(entryText(volume), volume.rootPath());
    const int index = findData(shown);
    if (index >= 0)
        setCurrentIndex(index);
}

} // namespace forms
