#include "form.h"

#include "application.h"
#include "handlers.h"
#include "windowsystem.h"

#include <QCloseEvent>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWindow>

#include <algorithm>

namespace forms {

namespace {

// Long enough for a window manager to frame and map a new window, short enough that a window
// never shown (on another desktop, say) holds nothing up for long.
constexpr int exposeWaitMilliseconds = 200;

Qt::WindowFlags windowFlagsFor(const FormDecl& decl) {
    Qt::WindowFlags flags = decl.showInTaskbar ? Qt::Window : Qt::Tool;
    if (decl.borderStyle == BorderStyle::None)
        return flags | Qt::FramelessWindowHint;
    // CustomizeWindowHint turns off the default title bar hints, so the buttons not added below
    // really stay away. Minimise and maximise count only together with the control box.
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
    // unload() deletes the form itself, so Qt must not also delete it on closing.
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
    // Set before Form_Load() runs, so that a handler calling show() or load() on its own form does
    // not load it a second time.
    loaded_ = true;
    applyTabOrder();
    Application::registerLoaded(this);
    Form_Load();
}

void Form::show(int modal, Form* owner) {
    load();
    if (!loaded_)
        return;
    if (modal == Modal) {
        if (owner) {
            // Dialog, not the tool window a form without a taskbar button is on its own, so that
            // window managers treat it as the owner's dialog.
            setParent(owner, (windowFlags() & ~Qt::WindowType_Mask) | Qt::Dialog);
            setWindowModality(Qt::WindowModal);
        } else {
            setWindowModality(Qt::ApplicationModal);
        }
    }
    placeForShow(owner);
    keepOnScreen();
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
    if (modal == Modal) {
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
    // Cleared first, so an unload() called again from a slot of Unloaded returns at once. The
    // signal ends a waiting modal show(), and deleteLater() keeps the object alive while callers
    // are still on the stack.
    loaded_ = false;
    hide();
    Application::unregisterLoaded(this);
    emit Unloaded();
    deleteLater();
}

// A window manager maps a new window a moment after it is shown, and a paint made before then
// is lost; with no message loop running nothing would paint it again.
void Form::repaintNow() {
    const QDeadlineTimer deadline(exposeWaitMilliseconds);
    QTimer wake;
    wake.setSingleShot(true);
    wake.start(exposeWaitMilliseconds);
    const QWindow* handle = windowHandle();
    while (isVisible() && handle && !handle->isExposed() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents | QEventLoop::WaitForMoreEvents);
    QWidget::repaint();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void Form::closeEvent(QCloseEvent* event) {
    // The event is refused in every case, because unload() does the hiding itself and a cancelled
    // unload must leave the window open.
    event->ignore();
    runHandler([this] { unload(); });
}

QSize Form::frameExtra() const {
    const QRect outer = frameGeometry();
    return outer.size() - geometry().size();
}

// Qt's frame margins can be stale (a window manager may reframe a maximised window), so a shown
// window's frame is read from the window system itself where it can say.
QRect Form::outerFrame() const {
    return reportedFrame(*this).value_or(frameGeometry());
}

double Form::left() const {
    return pixelsToTwipsX(outerFrame().x());
}
double Form::top() const {
    return pixelsToTwipsY(outerFrame().y());
}
double Form::width() const {
    return pixelsToTwipsX(outerFrame().width());
}
double Form::height() const {
    return pixelsToTwipsY(outerFrame().height());
}

void Form::setLeft(double twips) {
    // Marks the position as chosen, so placeForShow() will not centre the window over it.
    placed_ = true;
    QWidget::move(twipsToPixelsX(twips), frameGeometry().y());
}

void Form::setTop(double twips) {
    placed_ = true;
    QWidget::move(frameGeometry().x(), twipsToPixelsY(twips));
}

void Form::setWidth(double twips) {
    const int outer = twipsToPixelsX(twips);
    // Null frame margins mean the frame is not known yet. A request for 400 pixels then sizes the
    // client to 400 and is remembered; when a frame of 16 appears, applyRequestedOuterSize()
    // shrinks the client to 384. With the frame known, 384 is set here and an older request is
    // dropped.
    requestedOuterWidth_ = frameExtra().isNull() ? std::optional(outer) : std::nullopt;
    QWidget::resize(std::max(1, outer - frameExtra().width()), QWidget::height());
}

void Form::setHeight(double twips) {
    const int outer = twipsToPixelsY(twips);
    requestedOuterHeight_ = frameExtra().isNull() ? std::optional(outer) : std::nullopt;
    QWidget::resize(QWidget::width(), std::max(1, outer - frameExtra().height()));
}

bool Form::event(QEvent* event) {
    const bool handled = QWidget::event(event);
    const QEvent::Type type = event->type();
    if (type == QEvent::Show || type == QEvent::Move || type == QEvent::Resize)
        applyRequestedOuterSize();
    return handled;
}

// Without this a window sized before it was first shown would grow by its frame at every run.
void Form::applyRequestedOuterSize() {
    const QSize extra = frameExtra();
    if (extra.isNull() || (!requestedOuterWidth_ && !requestedOuterHeight_))
        return;
    const int width = requestedOuterWidth_.value_or(frameGeometry().width());
    const int height = requestedOuterHeight_.value_or(frameGeometry().height());
    // Cleared before resizing, because the resize event comes back here through event() and must
    // find nothing to do.
    requestedOuterWidth_.reset();
    requestedOuterHeight_.reset();
    QWidget::resize(std::max(1, width - extra.width()), std::max(1, height - extra.height()));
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

// A window out of reach of every screen could never be seen or moved by the user, so it is
// brought as far into the nearest screen as its size allows.
void Form::keepOnScreen() {
    const QRect outer = frameGeometry();
    const QList<QScreen*> screens = QGuiApplication::screens();
    if (screens.isEmpty())
        return;
    // Squared gap between window and screen, 0 when they share at least one pixel. For a screen
    // spanning x 0 to 1919 and a window starting at 2019 on the same rows, dx is 100 and the
    // result 10000.
    const auto distance = [&outer](const QScreen* screen) {
        const QRect area = screen->geometry();
        const int dx = std::max({0, area.left() - outer.right(), outer.left() - area.right()});
        const int dy = std::max({0, area.top() - outer.bottom(), outer.top() - area.bottom()});
        return qint64(dx) * dx + qint64(dy) * dy;
    };
    if (std::any_of(screens.begin(), screens.end(), [&](const QScreen* s) { return distance(s) == 0; }))
        return;
    const QScreen* nearest =
        *std::min_element(screens.begin(), screens.end(),
                          [&](const QScreen* a, const QScreen* b) { return distance(a) < distance(b); });
    const QRect area = nearest->availableGeometry();
    // In an area from 0 to 1919, a 400 pixel wide window may start at 1520 at most. For a 2000
    // pixel one the limit would be -80; the inner max raises it to 0, which std::clamp needs and
    // which keeps the left edge visible.
    const int x = std::clamp(outer.x(), area.left(), std::max(area.left(), area.right() + 1 - outer.width()));
    const int y = std::clamp(outer.y(), area.top(), std::max(area.top(), area.bottom() + 1 - outer.height()));
    QWidget::move(x, y);
}

QList<QWidget*> Form::tabOrder() const {
    QList<QWidget*> order;
    for (QWidget* widget : findChildren<QWidget*>())
        if (declaredTabIndex(widget) >= 0)
            order.append(widget);
    // A stable sort leaves controls with equal indexes in the order findChildren() gave them.
    std::stable_sort(order.begin(), order.end(), [](const QWidget* a, const QWidget* b) {
        return declaredTabIndex(a) < declaredTabIndex(b);
    });
    return order;
}

void Form::applyTabOrder() {
    QWidget* previous = nullptr;
    for (QWidget* widget : tabOrder()) {
        // Left out of the chain so that its neighbours are linked directly: if the second of three
        // controls takes no focus, the first leads to the third.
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
    // Placement happens once, so showing the form again keeps its position. Manual and
    // WindowsDefault leave the area invalid and cause no move, while CenterOwner without an owner
    // falls back to the primary screen.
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
