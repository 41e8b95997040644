// Fills a file list from a folder of 20,000 files (16,000 of them matching the media pattern)
// each time its path is written. Run: filelist_bench   (on the offscreen platform by default)

#include "forms/controls/filelist.h"

#include <benchmark/benchmark.h>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

constexpr int fileCount = 20000;

// Benchmark functions receive only the state, so main hands the path over through this static
// string.
QString& folder() {
    static QString path;
    return path;
}

void makeFolder(const QString& path) {
    // Eight of the ten extensions match the pattern when case is ignored; .txt and .bmp do not.
    const char* extensions[] = {".wav", ".MID", ".avi", ".mpg", ".DAT",
                                ".WAV", ".mid", ".Avi", ".txt", ".bmp"};
    for (int index = 0; index < fileCount; ++index) {
        const char* extension = extensions[index % 10];
        // The number is padded to five digits: index 7 gives track 00007.Avi. Opening for writing
        // creates an empty file, closed when the object goes out of scope.
        QFile file(
            QDir(path).filePath(QStringLiteral("track %1%2").arg(index, 5, 10, QChar(u'0')).arg(extension)));
        file.open(QIODevice::WriteOnly);
    }
}

void FillAfterPathWrite(benchmark::State& state) {
    forms::FileList list(
        forms::FileListDecl{.control = {.name = QStringLiteral("File1"), .rect = {0, 0, 2055, 1710}},
                            .pattern = QStringLiteral("*.wav;*.mid;*.avi;*.mpg;*.dat")},
        nullptr);
    list.show();
    QCoreApplication::processEvents();
    for (auto _ : state) {
        state.PauseTiming();
        // Untimed, the list moves to the root folder first, so the timed write is a real change of
        // path.
        list.setPath(QDir::rootPath());
        QCoreApplication::processEvents();
        state.ResumeTiming();
        list.setPath(folder());
        QCoreApplication::processEvents();
    }
    // Reports how many entries the list holds after the last fill.
    state.counters["listed"] = double(list.count());
}

} // namespace

BENCHMARK(FillAfterPathWrite)->Unit(benchmark::kMillisecond)->Iterations(20);

int main(int argc, char** argv) {
    // Has to be set before QApplication is constructed, which reads it to choose its platform.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    QTemporaryDir files;
    makeFolder(files.path());
    folder() = files.path();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
