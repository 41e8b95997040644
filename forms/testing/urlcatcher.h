#pragma once
// A stand-in for the desktop's web browser: handed to QDesktopServices::setUrlHandler(scheme,
// &catcher, "open"), it keeps each address the program asks to open instead of opening it.

#include <QList>
#include <QObject>
#include <QUrl>

namespace forms::testing {

class UrlCatcher : public QObject {
    Q_OBJECT
public:
    QList<QUrl> opened;
public slots:
    void open(const QUrl& url) { opened.append(url); }
};

} // namespace forms::testing
