/*
 * Keeps the program-wide state behind Application's static functions: the title, the loaded forms
 * in load order and one slot per form type. run() executes the start-up code and then the event
 * loop while a form is loaded; unloading the last form posts the quit that ends the loop.
 */
#include "application.h"

#include "errors.h"
#include "handlers.h"

#include <QIcon>
#include <QLibraryInfo>
#include <QTimer>

#include <map>

namespace forms {

namespace {

struct State {
    QString title;
    QList<Form*> loaded;
    std::map<std::type_index, QPointer<Form>> defaults;
    bool started = false;
};

State& state() {
    static State instance;
    return instance;
}

} // namespace

Application::Application(int& argc, char** argv, const QString& title)
    : application_(argc, argv) {
    state().title = title;
    QApplication::setApplicationName(title);
    QApplication::setApplicationVersion(QStringLiteral("1.00"));
    QApplication::setOrganizationName(title);
    QIcon icon;
    icon.addFile(QStringLiteral(":/forms/icon32.png"));
    icon.addFile(QStringLiteral(":/forms/icon16.png"));
    QApplication::setWindowIcon(icon);
    // Qt would otherwise quit with the last visible window, although a hidden form may still be
    // loaded.
    QApplication::setQuitOnLastWindowClosed(false);
    if (qtTranslator_.load(QStringLiteral("qtbase_zh_CN"),
                           QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&qtTranslator_);
}

Application::~Application() {
    // Runs before the member application_ is destroyed, so these widgets go while QApplication
    // still exists. A slot whose form is already gone holds null, which delete ignores.
    for (auto& [type, form] : state().defaults)
        delete form.data();
    state() = State{};
}

QString Application::title() {
    return state().title;
}

int Application::run(const std::function<void()>& startUp) {
    state().started = true;
    runHandler(startUp);
    if (state().loaded.isEmpty())
        return 0;
    return QApplication::exec();
}

std::int16_t Application::loadedFormCount() {
    return static_cast<std::int16_t>(state().loaded.size());
}

Form& Application::loadedForm(std::int16_t index) {
    if (index < 0 || index >= state().loaded.size())
        throw RuntimeError(ErrorKind::InvalidArgument, QStringLiteral("下标越界"));
    return *state().loaded.at(index);
}

void Application::registerLoaded(Form* form) {
    if (!state().loaded.contains(form))
        state().loaded.append(form);
}

void Application::unregisterLoaded(Form* form) {
    state().loaded.removeAll(form);
    // The quit runs from the event loop, not inside the unload. Before run() has set `started`,
    // unloading asks for no quit.
    if (state().started && state().loaded.isEmpty())
        QTimer::singleShot(0, qApp, &QCoreApplication::quit);
}

void Application::forget(Form* form) {
    state().loaded.removeAll(form);
    // An emptied slot makes defaultInstance() build a new form at the next use.
    for (auto& [type, slot] : state().defaults)
        if (slot == form)
            slot = nullptr;
}

QPointer<Form>& Application::defaultSlot(std::type_index type) {
    // A type seen for the first time gets a null slot. References into a std::map survive later
    // insertions, so defaultInstance() may hold one while it constructs the form.
    return state().defaults[type];
}

} // namespace forms
