#pragma once
// A toolbar: keyed picture buttons in declared order, aligned to the top of its container and as
// wide as it, whatever the container's size.
//
// A button shows its image-list picture alone and its tool-tip text while the pointer rests on
// it. A plain button springs back after each click; the buttons of one button group (adjacent
// buttons of that style) keep the last-clicked one pressed and release the one pressed before. A
// separator is a gap that cannot be clicked. Every click of a button raises ButtonClick with that
// button; the toolbar owns its buttons.

#include "forms/controls/control.h"
#include "forms/controls/imagelist.h"

#include <QAction>
#include <QList>
#include <QToolBar>

namespace forms {

enum class ButtonStyle { Default = 0, ButtonGroup = 2, Separator = 3 };

struct ToolbarButtonDecl {
    QString key{};
    QString toolTipText{};
    QString image{}; // an image key of the toolbar's image list
    ButtonStyle style = ButtonStyle::Default;
};

struct ToolbarDecl {
    QString name{};
    TwipsRect rect{}; // only the height counts: the bar spans its container's top edge
    int tabIndex = -1;
    const ImageList* imageList = nullptr;
    int buttonWidth = 345; // twips
    int buttonHeight = 330;
    QList<ToolbarButtonDecl> buttons{};
};

class ToolbarButton : public QAction {
    Q_OBJECT
public:
    ToolbarButton(const ToolbarButtonDecl& decl, int index, QObject* parent);

    QString key() const { return key_; }
    int index() const { return index_; } // 1-based, separators counted
    ButtonStyle style() const { return style_; }
    Truth value() const { return truth(isChecked()); } // pressed

private:
    QString key_;
    int index_;
    ButtonStyle style_;
};

class Toolbar : public ControlBase<QToolBar> {
    Q_OBJECT
public:
    Toolbar(const ToolbarDecl& decl, QWidget* parent);

    QList<ToolbarButton*> buttons() const { return buttons_; }
    ToolbarButton* button(const QString& key) const;

signals:
    void ButtonClick(forms::ToolbarButton* button);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void followContainer();

    QList<ToolbarButton*> buttons_;
    int height_;
};

} // namespace forms
