#include "form.h"

#include "application.h"
#include "handlers.h"

#include <QCloseEvent>
#include <QEventLoop>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>

#include <algorithm>

namespace forms {

namespace {

Qt::WindowFlags windowFlagsFor(const FormDecl& decl) {
    Qt::WindowFlags flags = decl.showInTaskbar ? Qt::Window : Qt::Tool;
    if (decl.borderStyle == BorderStyle::None)
        return flags | Qt::FramelessWindowHint;
    flags |= Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if (decl.controlBox) {
        flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
        if (decl.minButton)
            flags |= Qt::WindowMinimizeButtonHint;
        if (decl.maxButton)
            flags |= Qt::WindowMaximizeButtonHint;
    }
    return flags;
}

} // namespace

Form::Form(const FormDecl& decl)
    : QWidget(nullptr, windowFlagsFor(decl))
    , decl_(decl) {
    setObjectName(decl.name);
    setWindowTitle(decl.caption);
    setAttribute(Qt::WA_DeleteOnClose, false);
    if (decl.backColor) {
        QPalette palette = this->palette();
        palette.setColor(QPalette::Window, toQColor(*decl.backColor));
        setPalette(palette);
        setAutoFillBackground(true);
    }
    if (decl.font)
        setFont(toQFont(*decl.font));
    const QRect client = twipsToPixels(decl.client);
    // A manual place is where the client area opens, so the frame goes around it.
    if (decl.startUpPosition == StartUpPosition::Manual)
        QWidget::setGeometry(client);
    else
        QWidget::resize(client.size());
    if (decl.borderStyle != BorderStyle::Sizable)
        setFixedSize(client.size());
}

Form::~Form() {
    Application::forget(this);
}

void Form::load() {
    if (loaded_)
        return;
    loaded_ = true;
    applyTabOrder();
    Application::registerLoaded(this);
    Form_Load();
}

void Form::show(int modal, Form* owner) {
    load();
    if (!loaded_)
        return;
    if (modal == vbModal) {
        if (owner) {
            setParent(owner, windowFlags() | Qt::Dialog);
            setWindowModality(Qt::WindowModal);
        } else {
            setWindowModality(Qt::ApplicationModal);
        }
    }
    placeForShow(owner);
    QWidget::show();
    raise();
    activateWindow();
    if (!focusWidget()) {
        const QList<QWidget*> order = tabOrder();
        const auto first = std::find_if(order.begin(), order.end(), [](QWidget* widget) {
            return widget->isEnabled() && widget->isVisibleTo(widget->window()) &&
                   (widget->focusPolicy() & Qt::TabFocus);
        });
        if (first != order.end())
            (*first)->setFocus(Qt::OtherFocusReason);
    }
    if (modal == vbModal) {
        QEventLoop loop;
        connect(this, &Form::Unloaded, &loop, &QEventLoop::quit);
        loop.exec(QEventLoop::DialogExec);
    }
}

void Form::unload() {
    if (!loaded_)
        return;
    std::int16_t cancel = 0;
    Form_Unload(cancel);
    if (cancel != 0)
        return;
    loaded_ = false;
    hide();
    Application::unregisterLoaded(this);
    emit Unloaded();
    deleteLater();
}

void Form::repaintNow() {
    QWidget::repaint();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void Form::closeEvent(QCloseEvent* event) {
    event->ignore();
    runHandler([this] { unload(); });
}

QSize Form::frameExtra() const {
    const QRect outer = frameGeometry();
    return outer.size() - geometry().size();
}

double Form::left() const {
    return pixelsToTwipsX(frameGeometry().x());
}
double Form::top() const {
    return pixelsToTwipsY(frameGeometry().y());
}
double Form::width() const {
    return pixelsToTwipsX(frameGeometry().width());
}
double Form::height() const {
    return pixelsToTwipsY(frameGeometry().height());
}

void Form::setLeft(double twips) {
    placed_ = true;
    QWidget::move(twipsToPixelsX(twips), frameGeometry().y());
}

void Form::setTop(double twips) {
    placed_ = true;
    QWidget::move(frameGeometry().x(), twipsToPixelsY(twips));
}

void Form::setWidth(double twips) {
    QWidget::resize(std::max(1, twipsToPixelsX(twips) - frameExtra().width()), QWidget::height());
}

void Form::setHeight(double twips) {
    QWidget::resize(QWidget::width(), std::max(1, twipsToPixelsY(twips) - frameExtra().height()));
}

int Form::windowStateValue() const {
    if (isMinimized())
        return WindowState::Minimized;
    if (isMaximized())
        return WindowState::Maximized;
    return WindowState::Normal;
}

void Form::setWindowStateValue(int state) {
    switch (state) {
    case WindowState::Minimized:
        setWindowState(Qt::WindowMinimized);
        break;
    case WindowState::Maximized:
        setWindowState(Qt::WindowMaximized);
        break;
    default:
        setWindowState(Qt::WindowNoState);
        break;
    }
}

QList<QWidget*> Form::tabOrder() const {
    QList<QWidget*> order;
    for (QWidget* widget : findChildren<QWidget*>())
        if (declaredTabIndex(widget) >= 0)
            order.append(widget);
    std::stable_sort(order.begin(), order.end(), [](const QWidget* a, const QWidget* b) {
        return declaredTabIndex(a) < declaredTabIndex(b);
    });
    return order;
}

void Form::applyTabOrder() {
    QWidget* previous = nullptr;
    for (QWidget* widget : tabOrder()) {
        if (widget->focusPolicy() == Qt::NoFocus)
            continue;
        if (previous)
            QWidget::setTabOrder(previous, widget);
        previous = widget;
    }
}

void Form::placeForShow(Form* owner) {
    if (placed_)
        return;
    placed_ = true;
    QRect area;
    if (decl_.startUpPosition == StartUpPosition::CenterOwner && owner)
        area = owner->frameGeometry();
    else if (decl_.startUpPosition == StartUpPosition::CenterScreen ||
             decl_.startUpPosition == StartUpPosition::CenterOwner)
        area = QGuiApplication::primaryScreen()->availableGeometry();
    if (area.isValid()) {
        QRect outer = frameGeometry();
        outer.moveCenter(area.center());
        QWidget::move(outer.topLeft());
    }
}

} // namespace forms
