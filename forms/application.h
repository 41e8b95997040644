#pragma once
// The application: start-up, the application title, the loaded forms and the form instances.
//
// A program makes one Application and calls run<StartUpForm>() (the start-up form is created,
// loaded and shown) or run(startUpProcedure). The program ends when no form is loaded any more;
// a hidden loaded form keeps it running. Qt's own dialogs and buttons speak Chinese.

#include "form.h"

#include <QApplication>
#include <QList>
#include <QPointer>
#include <QTranslator>

#include <cstdint>
#include <functional>
#include <memory>
#include <typeindex>

namespace forms {

class Application {
public:
    // `title` is the application title: the deliverable's name.
    Application(int& argc, char** argv, const QString& title);
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    static QString title();

    template <class StartUpForm> int run() {
        return run([] { defaultInstance<StartUpForm>().show(); });
    }
    int run(const std::function<void()>& startUp);

    // The form that a form's name denotes, made on first use (and again after it was unloaded).
    template <class F> static F& defaultInstance() {
        QPointer<Form>& slot = defaultSlot(typeid(F));
        if (!slot)
            slot = new F();
        return static_cast<F&>(*slot);
    }

    template <class F> static F* newInstance() { return new F(); }

    // The loaded forms in load order.
    static std::int16_t loadedFormCount();
    static Form& loadedForm(std::int16_t index);

    static void registerLoaded(Form* form);
    static void unregisterLoaded(Form* form);
    static void forget(Form* form);

private:
    static QPointer<Form>& defaultSlot(std::type_index type);

    QApplication application_;
    QTranslator qtTranslator_;
};

} // namespace forms
