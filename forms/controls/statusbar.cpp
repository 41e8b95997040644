#include "forms/controls/statusbar.h"

#include "forms/errors.h"

#include <QEvent>
#include <QLocale>
#include <QRegularExpression>

namespace forms {

namespace {
// Often enough that a new minute or day shows within a second.
constexpr int clockIntervalMilliseconds = 1000;
// The system's short time form, without the seconds that some locales put in it.
QString hoursAndMinutes(const QLocale& locale) {
    // Strips the seconds with their separator: "H:mm:ss" becomes "H:mm" and "h:mm:ss AP" becomes
    // "h:mm AP".
    static const QRegularExpression seconds(QStringLiteral("[:.]s{1,2}"));
    return locale.timeFormat(QLocale::ShortFormat).remove(seconds);
}

} // namespace

StatusBar::StatusBar(const StatusBarDecl& decl, QWidget* parent)
    : ControlBase<QStatusBar>(parent)
    , now_(&QDateTime::currentDateTime)
    , height_(twipsToPixelsY(decl.rect.height)) {
    applyDecl(this, ControlDecl{.name = decl.name, .rect = decl.rect, .tabIndex = decl.tabIndex},
              QPalette::Window, QPalette::WindowText);
    setSizeGripEnabled(false);
    setContentsMargins(0, 0, 0, 0);
    int index = 0;
    for (const PanelDecl& panelDecl : decl.panels) {
        auto* label = new QLabel(panelDecl.text, this);
        label->setObjectName(QStringLiteral("%1.Panel%2").arg(decl.name).arg(++index));
        label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        label->setTextFormat(Qt::PlainText);
        label->setAccessibleName(panelDecl.text);
        label->setMinimumWidth(twipsToPixelsX(panelDecl.minWidth));
        // The larger width wins: 600 declared with a minimum of 1440 twips gives the minimum.
        if (panelDecl.autoSize == PanelAutoSize::None)
            label->setFixedWidth(std::max(twipsToPixelsX(panelDecl.width), label->minimumWidth()));
        // Stretch 1 hands the spare width to spring panels; several share it equally.
        addWidget(label, panelDecl.autoSize == PanelAutoSize::Spring ? 1 : 0);
        panels_.append({panelDecl.style, label});
    }
    connect(&clockTimer_, &QTimer::timeout, this, &StatusBar::showMoment);
    clockTimer_.start(clockIntervalMilliseconds);
    showMoment();
    parent->installEventFilter(this);
    followContainer();
}

QLabel* StatusBar::panel(int index) const {
    if (index < 1 || index > panels_.size())
        throw RuntimeError(ErrorKind::InvalidArgument, QStringLiteral("下标越界"));
    return panels_.at(index - 1).label;
}

void StatusBar::setClock(std::function<QDateTime()> now) {
    // An empty function would make now_() throw std::bad_function_call.
    now_ = std::move(now);
    showMoment();
}

void StatusBar::showMoment() {
    const QDateTime moment = now_();
    const QLocale locale = QLocale::system();
    for (const Panel& panel : panels_) {
        QString text;
        if (panel.style == PanelStyle::Date)
            text = locale.toString(moment.date(), QLocale::ShortFormat);
        else if (panel.style == PanelStyle::Time)
            text = locale.toString(moment.time(), hoursAndMinutes(locale));
        else
            continue;
        // A tick within the same minute or day gives the same text, so the label and its
        // accessible name are left alone.
        if (panel.label->text() != text) {
            panel.label->setText(text);
            panel.label->setAccessibleName(text);
        }
    }
}

bool StatusBar::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        followContainer();
    // False lets the container handle its own resize too.
    return false;
}

void StatusBar::followContainer() {
    // A container 300 pixels high and a bar of 20 put the top at 280.
    setGeometry(0, parentWidget()->height() - height_, parentWidget()->width(), height_);
}

} // namespace forms
