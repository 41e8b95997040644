#pragma once
// Form: a top-level window declared as data (caption, client rectangle in twips, start-up
// position, border, colour, font) holding controls declared as ControlDecl values.
//
// Lifecycle: load() registers the form among the loaded forms and runs Form_Load(); show()
// loads first when needed; unload() runs Form_Unload(), hides the window, removes it from the
// loaded forms and deletes it later. The close box unloads. A form is owned by the application
// (default and new instances, application.h) or, while shown modally, by its owner.
//
// Geometry members read and write the outer frame in twips, as the window manager reports it.
// An outer size set before the window manager has framed the window is applied again once the
// frame is known. A window whose outer frame lies wholly off every screen is brought back onto
// the nearest screen when it is shown.

#include "controls/control.h"
#include "units.h"

#include <QWidget>

#include <cstdint>
#include <optional>

namespace forms {

enum class StartUpPosition { Manual = 0, CenterOwner = 1, CenterScreen = 2, SystemDefault = 3 };
enum class BorderStyle { None = 0, FixedSingle = 1, Sizable = 2, FixedDialog = 3, FixedToolWindow = 4 };

inline constexpr int Modal = 1;

namespace WindowState {
inline constexpr int Normal = 0;
inline constexpr int Minimized = 1;
inline constexpr int Maximized = 2;
} // namespace WindowState

struct FormDecl {
    QString name{};
    QString caption{};
    TwipsRect client{};
    StartUpPosition startUpPosition = StartUpPosition::SystemDefault;
    BorderStyle borderStyle = BorderStyle::Sizable;
    bool controlBox = true;
    bool minButton = true;
    bool maxButton = true;
    bool showInTaskbar = true;
    std::optional<Colour> backColor{};
    std::optional<FontDecl> font{};
};

class Form : public QWidget {
    Q_OBJECT
public:
    explicit Form(const FormDecl& decl);
    ~Form() override;

    void load();
    bool isLoaded() const { return loaded_; }
    // Modeless returns at once; Modal with an owner returns once this form is unloaded. Shown
    // modal over an owner, the form is a dialog window of that owner, which the window manager
    // keeps with it (minimised and restored together).
    void show(int modal = 0, Form* owner = nullptr);
    void unload();
    // Paints the form at once, with no message loop running: first waits, for at most a fifth of a
    // second, until the window system shows the window, since a paint before that is lost.
    void repaintNow();

    QString caption() const { return windowTitle(); }
    void setCaption(const QString& caption) { setWindowTitle(caption); }

    double left() const;
    double top() const;
    double width() const;
    double height() const;
    void setLeft(double twips);
    void setTop(double twips);
    void setWidth(double twips);
    void setHeight(double twips);

    int windowStateValue() const;
    void setWindowStateValue(int state);

signals:
    void Unloaded();

protected:
    virtual void Form_Load() {}
    virtual void Form_Unload(std::int16_t& cancel) { (void)cancel; }

    // Creates a declared control in this form or in a container of it (a frame).
    template <class Control, class Decl> Control* addControl(const Decl& decl, QWidget* container = nullptr) {
        return new Control(decl, container ? container : this);
    }

    void closeEvent(QCloseEvent* event) override;
    bool event(QEvent* event) override;

private:
    QList<QWidget*> tabOrder() const;
    void applyTabOrder();
    void placeForShow(Form* owner);
    void keepOnScreen();
    QRect outerFrame() const;
    QSize frameExtra() const;
    void applyRequestedOuterSize();

    FormDecl decl_;
    bool loaded_ = false;
    bool placed_ = false;
    std::optional<int> requestedOuterWidth_;
    std::optional<int> requestedOuterHeight_;
};

} // namespace forms
