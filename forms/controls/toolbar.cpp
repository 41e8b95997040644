#include "forms/controls/toolbar.h"

#include <QActionGroup>
#include <QEvent>
#include <QLayout>
#include <QToolButton>

namespace forms {

ToolbarButton::ToolbarButton(const ToolbarButtonDecl& decl, int index, QObject* parent)
    : QAction(parent)
    , key_(decl.key)
    , index_(index)
    , style_(decl.style) {
    setObjectName(decl.key);
    setSeparator(decl.style == ButtonStyle::Separator);
    setToolTip(decl.toolTipText);
    setText(decl.toolTipText);
    // Only a checkable action can stay pressed.
    setCheckable(decl.style == ButtonStyle::ButtonGroup);
}

Toolbar::Toolbar(const ToolbarDecl& decl, QWidget* parent)
    : ControlBase<QToolBar>(parent)
    , height_(twipsToPixelsY(decl.rect.height)) {
    applyDecl(this, ControlDecl{.name = decl.name, .rect = decl.rect, .tabIndex = decl.tabIndex},
              QPalette::Window, QPalette::WindowText);
    setMovable(false);
    setFloatable(false);
    setToolButtonStyle(Qt::ToolButtonIconOnly);
    // Tight, so that the declared buttons fit the declared width.
    setContentsMargins(0, 0, 0, 0);
    layout()->setContentsMargins(0, 0, 0, 0);
    layout()->setSpacing(0);
    if (decl.imageList)
        setIconSize(decl.imageList->imageSize());
    const QSize buttonSize(twipsToPixelsX(decl.buttonWidth), twipsToPixelsY(decl.buttonHeight));
    QActionGroup* group = nullptr;
    int index = 0;
    for (const ToolbarButtonDecl& buttonDecl : decl.buttons) {
        auto* button = new ToolbarButton(buttonDecl, ++index, this);
        buttons_.append(button);
        if (buttonDecl.style == ButtonStyle::ButtonGroup) {
            if (!group)
                group = new QActionGroup(this);
            group->addAction(button);
        } else {
            // Any other style ends the run: group, group, separator, group yields two groups, each
            // with its own pressed button.
            group = nullptr;
        }
        // icon() throws for a key the list lacks, so a wrong key ends construction.
        if (decl.imageList && !buttonDecl.image.isEmpty())
            button->setIcon(decl.imageList->icon(buttonDecl.image));
        addAction(button);
        // The button's widget exists only once addAction() has run.
        if (QWidget* face = widgetForAction(button); face && !button->isSeparator()) {
            face->setFixedSize(buttonSize);
            face->setAccessibleName(buttonDecl.toolTipText);
        }
        connect(button, &QAction::triggered, this, [this, button] { emit ButtonClick(button); });
    }
    parent->installEventFilter(this);
    followContainer();
}

ToolbarButton* Toolbar::button(const QString& key) const {
    // Separators never match; among equal keys the first button wins, and null means not found.
    for (ToolbarButton* button : buttons_)
        if (!button->isSeparator() && button->key() == key)
            return button;
    return nullptr;
}

bool Toolbar::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        followContainer();
    return false;
}

void Toolbar::followContainer() {
    setGeometry(0, 0, parentWidget()->width(), height_);
}

} // namespace forms
