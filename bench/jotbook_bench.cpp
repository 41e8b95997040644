// The editor's Open and Save commands on large documents, and a keystroke's latency in one.
//   jotbook_bench FILE.rtf...   (documents from shared/tools/gen_rtf.py: doc_1mb_u.rtf, ...)
// For each file: Open through the command with its dialog answered at once, timed from the
// dialog's closing until the command returns and until the window has painted the document;
// Save through the command (the caption holds the path, so no dialog); best of three each.
// Then, in the opened document, the time from a typed character to the painted editing area,
// median and worst of 200. Targets: Open of a 10 MB document under 1.5 s, a keystroke under 16 ms.
// Runs on the offscreen platform unless QT_QPA_PLATFORM says otherwise.

#include "frmMain.h"

#include "forms/application.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QKeyEvent>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

struct OpenTimes {
    double untilReturn;
    double untilPainted;
};

// Opens `path` through File > Open; the open dialog is answered as soon as it shows.
OpenTimes openThroughCommand(frmMain& window, const QString& path) {
    QElapsedTimer sinceDialogClosed;
    QTimer answer;
    answer.setInterval(1);
    QObject::connect(&answer, &QTimer::timeout, &window, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible())
            return;
        answer.stop();
        dialog->selectFile(path);
        sinceDialogClosed.start();
        static_cast<QDialog*>(dialog)->accept();
    });
    answer.start();
    window.mnuFileOpen_Click();
    const double untilReturn = sinceDialogClosed.nsecsElapsed() / 1e9;
    window.RichTextBox1->viewport()->repaint();
    QCoreApplication::processEvents();
    return {untilReturn, sinceDialogClosed.nsecsElapsed() / 1e9};
}

double saveThroughCommand(frmMain& window) {
    QElapsedTimer timer;
    timer.start();
    window.mnuFileSave_Click();
    return timer.nsecsElapsed() / 1e9;
}

void keystrokes(frmMain& window) {
    forms::RichTextBox* area = window.RichTextBox1;
    area->setFocus();
    QTextCursor middle(area->document());
    middle.setPosition(area->document()->characterCount() / 2);
    area->setTextCursor(middle);
    area->ensureCursorVisible();
    area->viewport()->repaint();
    std::vector<double> milliseconds;
    for (int stroke = 0; stroke < 200; ++stroke) {
        const QString text = stroke % 2 ? QStringLiteral("字") : QStringLiteral("a");
        QElapsedTimer timer;
        timer.start();
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, text);
        QApplication::sendEvent(area, &press);
        QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, text);
        QApplication::sendEvent(area, &release);
        area->viewport()->repaint();
        milliseconds.push_back(timer.nsecsElapsed() / 1e6);
    }
    std::sort(milliseconds.begin(), milliseconds.end());
    std::printf("keystroke in %s: median %.2f ms, worst %.2f ms (target < 16 ms)\n",
                qPrintable(QFileInfo(window.caption()).fileName()), milliseconds[milliseconds.size() / 2],
                milliseconds.back());
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    forms::Application application(argc, argv, QStringLiteral("Jotbook"));
    if (argc < 2) {
        std::fprintf(stderr, "usage: jotbook_bench FILE.rtf...\n");
        return 2;
    }
    QTemporaryDir work;
    frmMain window;
    window.show();
    QCoreApplication::processEvents();
    for (int index = 1; index < argc; ++index) {
        const QString source = QString::fromLocal8Bit(argv[index]);
        const QString copy = QDir(work.path()).filePath(QFileInfo(source).fileName());
        if (!QFile::copy(source, copy)) {
            std::fprintf(stderr, "cannot copy %s\n", argv[index]);
            return 1;
        }
        OpenTimes open{1e9, 1e9};
        double save = 1e9;
        for (int round = 0; round < 3; ++round) {
            window.mnuFileNew_Click();
            const OpenTimes times = openThroughCommand(window, copy);
            open.untilReturn = std::min(open.untilReturn, times.untilReturn);
            open.untilPainted = std::min(open.untilPainted, times.untilPainted);
            save = std::min(save, saveThroughCommand(window));
        }
        std::printf("%s (%.1f MB): open %.3f s, shown %.3f s, save %.3f s\n",
                    qPrintable(QFileInfo(source).fileName()), QFileInfo(source).size() / 1e6,
                    open.untilReturn, open.untilPainted, save);
        keystrokes(window);
    }
    window.unload();
    return 0;
}
