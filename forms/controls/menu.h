#pragma once
// Menus declared as data: a menu bar along the top of a form, its menus and their items.
//
// A caption marks its access key with "&"; the caption "-" makes a separator line (still a named
// item). A shortcut runs the item's Click also while a child of the form that would take the key
// for itself (a text editing area) has the focus. Check marks are read and written as truth
// values and change only when written: choosing an item never toggles its own mark.
//
// The menu bar owns its menus, a menu owns its items; the form owns the menu bar. Items are found
// by objectName, their declared name.

#include "forms/values.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>

namespace forms {

struct MenuDecl {
    QString name{};
    QString caption{};
    QKeySequence shortcut{};
    bool checked = false;
    bool enabled = true;
    bool visible = true;
};

class MenuItem : public QAction {
    Q_OBJECT
public:
    MenuItem(const MenuDecl& decl, QObject* parent);

    QString caption() const { return text(); }
    void setCaption(const QString& caption) { setText(caption); }
    Truth checked() const { return truth(isChecked()); }
    void setChecked(Truth value);
    Truth enabled() const { return truth(isEnabled()); }
    void setEnabled(Truth value) { QAction::setEnabled(isTrue(value)); }
    Truth visible() const { return truth(isVisible()); }
    void setVisible(Truth value) { QAction::setVisible(isTrue(value)); }

signals:
    void Click();

private:
    void choose();

    bool mark_ = false;
};

class Menu : public QMenu {
    Q_OBJECT
public:
    Menu(const MenuDecl& decl, QWidget* parent);

    MenuItem* addItem(const MenuDecl& decl);
};

// Sits above the form's client area: the form's declared controls go into clientArea(), so their
// twips places count from the menu bar's lower edge, and the form grows by the menu bar's height.
class MenuBar : public QMenuBar {
    Q_OBJECT
public:
    explicit MenuBar(QWidget* form);

    QWidget* clientArea() const { return clientArea_; }
    Menu* addMenu(const MenuDecl& decl);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool isItemShortcut(const QKeyEvent& key) const;

    QWidget* clientArea_;
};

} // namespace forms
