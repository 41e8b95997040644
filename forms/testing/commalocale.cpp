/*
 * Puts the C library into a decimal-comma locale for the whole process and restores the earlier
 * state on destruction. The constructor tries the system's own locale first, then one built by
 * localedef, and calls switchTo() for both. An empty whyNot_ is what active() reports as success,
 * so a failing path has to leave a text there.
 */
#include "commalocale.h"

#include <QProcess>
#include <QStandardPaths>

#include <clocale>
#include <cstdlib>
#include <cstring>

namespace forms::testing {

namespace {

constexpr const char* localeName = "de_DE.UTF-8";

} // namespace

// A null locale name only queries. The answer is copied into a string because a later setlocale()
// may overwrite the buffer it points to.
CommaLocale::CommaLocale()
    : previousLocale_(std::setlocale(LC_ALL, nullptr)) {
    if (const char* path = std::getenv("LOCPATH"))
        previousLocalePath_ = path;
    if (switchTo())
        return;
    if (QStandardPaths::findExecutable(QStringLiteral("localedef")).isEmpty()) {
        whyNot_ = std::string("the system has no ") + localeName + " and no localedef to make it";
        return;
    }
    QProcess localedef;
    localedef.start(QStringLiteral("localedef"),
                    {QStringLiteral("-i"), QStringLiteral("de_DE"), QStringLiteral("-f"),
                     QStringLiteral("UTF-8"), madeLocales_.filePath(QString::fromLatin1(localeName))});
    if (!localedef.waitForFinished(60000) || localedef.exitStatus() != QProcess::NormalExit ||
        localedef.exitCode() != 0) {
        whyNot_ = std::string("localedef could not make ") + localeName +
                  " (are the locale sources of the locales package installed?): " +
                  localedef.readAllStandardError().toStdString();
        return;
    }
    // Set before the second switchTo(), since glibc looks at LOCPATH when setlocale() loads a
    // locale.
    setenv("LOCPATH", madeLocales_.path().toLocal8Bit().constData(), 1);
    if (!switchTo())
        whyNot_ = std::string(localeName) + " was made but does not write a decimal comma";
}

CommaLocale::~CommaLocale() {
    // An unset LOCPATH and an empty one differ, hence the optional.
    if (previousLocalePath_)
        setenv("LOCPATH", previousLocalePath_->c_str(), 1);
    else
        unsetenv("LOCPATH");
    std::setlocale(LC_ALL, previousLocale_.c_str());
}

bool CommaLocale::switchTo() {
    if (!std::setlocale(LC_ALL, localeName))
        return false;
    if (std::strcmp(std::localeconv()->decimal_point, ",") == 0)
        return true;
    // The locale loaded but has another decimal point, so a refused switch is undone here.
    std::setlocale(LC_ALL, previousLocale_.c_str());
    return false;
}

} // namespace forms::testing
