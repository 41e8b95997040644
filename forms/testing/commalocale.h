#pragma once
// A locale that writes numbers with a decimal comma (de_DE.UTF-8), in force for the C library
// while an instance lives, as in a program started under LC_ALL=de_DE.UTF-8 after Qt's setlocale.
// When the system lacks the locale it is made with localedef into a temporary folder that
// LOCPATH names. Where neither works, active() is false and whyNot() says why, for a skip message.

#include <QTemporaryDir>

#include <optional>
#include <string>

namespace forms::testing {

class CommaLocale {
public:
    CommaLocale();
    ~CommaLocale();
    CommaLocale(const CommaLocale&) = delete;
    CommaLocale& operator=(const CommaLocale&) = delete;

    bool active() const { return whyNot_.empty(); }
    const std::string& whyNot() const { return whyNot_; }

private:
    bool switchTo();

    std::string previousLocale_;
    std::optional<std::string> previousLocalePath_;
    QTemporaryDir madeLocales_;
    std::string whyNot_;
};

} // namespace forms::testing
