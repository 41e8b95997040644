#include "forms/controls/menu.h"

#include <QApplication>
#include <QKeyEvent>
#include <QVBoxLayout>

namespace forms {

MenuItem::MenuItem(const MenuDecl& decl, QObject* parent)
    : QAction(decl.caption, parent) {
    setObjectName(decl.name);
    setSeparator(decl.caption == QStringLiteral("-"));
    setShortcut(decl.shortcut);
    setShortcutContext(Qt::WindowShortcut);
    QAction::setEnabled(decl.enabled);
    QAction::setVisible(decl.visible);
    setChecked(truth(decl.checked));
    connect(this, &QAction::triggered, this, &MenuItem::choose);
}

void MenuItem::setChecked(Truth value) {
    mark_ = isTrue(value);
    // Only a checkable action shows a mark. The item stays checkable after the mark is cleared, so
    // a later click would turn it on if choose() did not write mark_ back.
    if (mark_)
        setCheckable(true);
    QAction::setChecked(mark_);
}

// Qt toggles a checkable action before it reports the trigger; the mark is the program's to set.
void MenuItem::choose() {
    QAction::setChecked(mark_);
    emit Click();
}

Menu::Menu(const MenuDecl& decl, QWidget* parent)
    : QMenu(decl.caption, parent) {
    setObjectName(decl.name);
    menuAction()->setObjectName(decl.name);
    setEnabled(decl.enabled);
    menuAction()->setVisible(decl.visible);
}

MenuItem* Menu::addItem(const MenuDecl& decl) {
    auto* item = new MenuItem(decl, this);
    addAction(item);
    return item;
}

MenuBar::MenuBar(QWidget* form)
    : QMenuBar(form)
    , clientArea_(new QWidget(form)) {
    setObjectName(QStringLiteral("menuBar"));
    setNativeMenuBar(false);
    const QSize client = form->size();
    auto* layout = new QVBoxLayout(form);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->setMenuBar(this);
    layout->addWidget(clientArea_, 1);
    clientArea_->setObjectName(QStringLiteral("clientArea"));
    clientArea_->setMinimumSize(0, 0);
    form->resize(client.width(), client.height() + sizeHint().height());
    qApp->installEventFilter(this);
}

Menu* MenuBar::addMenu(const MenuDecl& decl) {
    auto* menu = new Menu(decl, this);
    addAction(menu->menuAction());
    return menu;
}

bool MenuBar::isItemShortcut(const QKeyEvent& key) const {
    const QKeySequence pressed(key.keyCombination());
    // Items are children of the menus, not of the bar, so this relies on findChildren() searching
    // recursively.
    for (const MenuItem* item : findChildren<MenuItem*>())
        if (item->isEnabled() && !item->shortcut().isEmpty() && item->shortcut() == pressed)
            return true;
    return false;
}

// A focused editing area claims keys such as Ctrl+C for itself; a menu item's shortcut wins.
bool MenuBar::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::ShortcutOverride)
        return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget || widget->window() != window())
        return false;
    if (!isItemShortcut(*static_cast<QKeyEvent*>(event)))
        return false;
    // Returning true stops the event before the widget can accept it; left ignored, the key goes
    // on to shortcut matching.
    event->ignore();
    return true;
}

} // namespace forms
