#pragma once
// A status bar: panels in declared order, aligned to the bottom of its container and as wide as
// it, whatever the container's size. Every panel is drawn inset.
//
// A text panel shows its text; a date or time panel shows today's date or the time of day (hours
// and minutes) in the system's short forms and is kept current by the bar itself. A
// spring panel takes the width the others leave, a contents panel is as wide as what it shows;
// neither gets narrower than its minimum width.

#include "forms/controls/control.h"

#include <QDateTime>
#include <QLabel>
#include <QList>
#include <QStatusBar>
#include <QTimer>

#include <functional>

namespace forms {

enum class PanelStyle { Text = 0, Time = 5, Date = 6 };
enum class PanelAutoSize { None = 0, Spring = 1, Contents = 2 };

struct PanelDecl {
    PanelStyle style = PanelStyle::Text;
    QString text{};
    PanelAutoSize autoSize = PanelAutoSize::None;
    int width = 1440;    // twips, the width of a panel that is not sized automatically
    int minWidth = 1440; // twips
};

struct StatusBarDecl {
    QString name{};
    TwipsRect rect{}; // only the height counts: the bar spans its container's bottom edge
    int tabIndex = -1;
    QList<PanelDecl> panels{};
};

class StatusBar : public ControlBase<QStatusBar> {
    Q_OBJECT
public:
    StatusBar(const StatusBarDecl& decl, QWidget* parent);

    int panelCount() const { return int(panels_.size()); }
    // 1-based, in declared order.
    QLabel* panel(int index) const;
    QString panelText(int index) const { return panel(index)->text(); }

    // Where the date and time panels read the current moment; the system clock unless replaced.
    void setClock(std::function<QDateTime()> now);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void followContainer();
    void showMoment();

    struct Panel {
        PanelStyle style;
        QLabel* label;
    };
    QList<Panel> panels_;
    QTimer clockTimer_;
    std::function<QDateTime()> now_;
    int height_;
};

} // namespace forms
