// Loading into and saving from QTextDocument, and the memory a load needs.
//   textdocument_bench FILE...   for each file: load and save times (best of three) and the
//                                peak memory of a load in a fresh process, as a multiple of the file

#include "richtext/textdocument/rtfdocumentio.h"

#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Kilobytes from a line such as "VmHWM:   1234 kB" in /proc/self/status.
long statusKilobytes(const char* field) {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind(field, 0) == 0)
            return std::stol(line.substr(std::string(field).size()));
    return -1;
}

template <typename Work> double bestSeconds(Work work) {
    double best = 1e9;
    for (int round = 0; round < 3; ++round) {
        const auto start = std::chrono::steady_clock::now();
        work();
        const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
        best = std::min(best, elapsed.count());
    }
    return best;
}

// Runs in a child so the high-water mark belongs to this one load.
double peakLoadMultiple(const QString& path, double fileBytes) {
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0)
        return -1;
    const pid_t child = fork();
    if (child == 0) {
        close(pipeEnds[0]);
        // Qt's one-time set-up (fonts, code tables) is not part of what a file costs.
        (void)richtext::fromRtf("{\\rtf1 {\\b warm}\\par}");
        const long before = statusKilobytes("VmRSS:");
        const richtext::LoadResult loaded = richtext::loadRtfFile(path);
        const long peak = statusKilobytes("VmHWM:");
        const double multiple = loaded.document ? (peak - before) * 1024.0 / fileBytes : -1;
        (void)!write(pipeEnds[1], &multiple, sizeof multiple);
        _exit(0);
    }
    close(pipeEnds[1]);
    double multiple = -1;
    (void)!read(pipeEnds[0], &multiple, sizeof multiple);
    close(pipeEnds[0]);
    waitpid(child, nullptr, 0);
    return multiple;
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir runtime;
    qputenv("XDG_RUNTIME_DIR", runtime.path().toLocal8Bit());
    QGuiApplication application(argc, argv);
    QTemporaryDir folder;
    for (int index = 1; index < argc; ++index) {
        const QString path = QString::fromLocal8Bit(argv[index]);
        const double fileBytes = static_cast<double>(QFile(path).size());
        const double multiple = peakLoadMultiple(path, fileBytes);

        richtext::LoadResult loaded;
        const double loadSeconds = bestSeconds([&] { loaded = richtext::loadRtfFile(path); });
        if (!loaded.document) {
            std::fprintf(stderr, "%s: %s\n", argv[index],
                         qPrintable(richtext::failureMessage(*loaded.failure)));
            return 1;
        }
        const QString target = folder.filePath(QStringLiteral("saved.rtf"));
        const double saveSeconds =
            bestSeconds([&] { (void)richtext::saveRtfFile(*loaded.document, target); });
        std::printf(
            "%s: %.1f MB, %d blocks; load %.0f ms, save %.0f ms, peak memory while loading %.1fx the file\n",
            argv[index], fileBytes / 1e6, loaded.document->blockCount(), loadSeconds * 1e3, saveSeconds * 1e3,
            multiple);
    }
    return 0;
}
