// Loading into and saving from QTextDocument, and the memory a load needs.
//   textdocument_bench FILE...    for each file: load and save times (best of three) and the
//                                 peak memory of a load in a fresh process, as a multiple of the file
//   textdocument_bench --peak FILE   that multiple alone, for one load in this process

#include "besttime.h"

#include "richtext/textdocument/rtfdocumentio.h"

#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <string_view>
#include <sys/wait.h>
#include <unistd.h>
#include <variant>

namespace {

// Kilobytes from a line such as "VmHWM:   1234 kB" in /proc/self/status.
long statusKilobytes(const char* field) {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind(field, 0) == 0)
            return std::stol(line.substr(std::string(field).size()));
    return -1;
}

// The memory one load needs, as a multiple of the file: in a fresh process (this program run
// with --peak), so no earlier load's freed pages hide the cost.
double peakMultipleInThisProcess(const QString& path) {
    // Qt's one-time set-up (fonts, code tables) is not part of what a file costs.
    (void)richtext::fromRtf("{\\rtf1 {\\b warm}\\par}");
    const long before = statusKilobytes("VmRSS:");
    const richtext::LoadResult loaded = richtext::loadRtfFile(path);
    const long peak = statusKilobytes("VmHWM:");
    return loaded.document ? (peak - before) * 1024.0 / static_cast<double>(QFile(path).size()) : -1;
}

double peakMultipleInFreshProcess(const char* path) {
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0)
        return -1;
    const pid_t child = fork();
    if (child == 0) {
        dup2(pipeEnds[1], STDOUT_FILENO);
        close(pipeEnds[0]);
        execl("/proc/self/exe", "textdocument_bench", "--peak", path, static_cast<char*>(nullptr));
        _exit(127);
    }
    close(pipeEnds[1]);
    char text[64] = {};
    (void)!read(pipeEnds[0], text, sizeof text - 1);
    close(pipeEnds[0]);
    waitpid(child, nullptr, 0);
    return std::atof(text);
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir runtime;
    qputenv("XDG_RUNTIME_DIR", runtime.path().toLocal8Bit());
    QGuiApplication application(argc, argv);
    if (argc == 3 && std::string(argv[1]) == "--peak") {
        std::printf("%f\n", peakMultipleInThisProcess(QString::fromLocal8Bit(argv[2])));
        return 0;
    }
    QTemporaryDir folder;
    for (int index = 1; index < argc; ++index) {
        const QString path = QString::fromLocal8Bit(argv[index]);
        const double fileBytes = static_cast<double>(QFile(path).size());
        const double multiple = peakMultipleInFreshProcess(argv[index]);

        richtext::LoadResult loaded;
        const double loadSeconds = bestSeconds(3, [&] { loaded = richtext::loadRtfFile(path); });
        if (!loaded.document) {
            const std::string_view name = std::visit(
                [](const auto& error) { return richtext::errorName(error.code); }, *loaded.failure);
            std::fprintf(stderr, "%s: %.*s\n", argv[index], static_cast<int>(name.size()), name.data());
            return 1;
        }
        const QString target = folder.filePath(QStringLiteral("saved.rtf"));
        const double saveSeconds =
            bestSeconds(3, [&] { (void)richtext::saveRtfFile(*loaded.document, target); });
        std::printf(
            "%s: %.1f MB, %d blocks; load %.0f ms, save %.0f ms, peak memory while loading %.1fx the file\n",
            argv[index], fileBytes / 1e6, loaded.document->blockCount(), loadSeconds * 1e3, saveSeconds * 1e3,
            multiple);
    }
    return 0;
}
