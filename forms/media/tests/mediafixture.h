#pragma once
// For tests that play through the fixture "media_audio" (forms/media/tests/CMakeLists.txt): the
// samples it makes and a test main that reaches its sound server.

#include "formstest.h"

#include <QByteArray>
#include <QDir>
#include <QString>

namespace forms::testing {

// How long opening a sample and starting to play may take on a busy machine.
inline constexpr int mediaLoadTimeout = 15000;

// The path of the sample of this file name that the fixture made.
inline QString mediaSample(const QString& name) {
    return QDir(qEnvironmentVariable("MEDIA_FIXTURE")).filePath(QStringLiteral("samples/") + name);
}

// runTests() with the fixture's sound server named directly: runTests() gives each run a private
// XDG_RUNTIME_DIR, where the server's socket is not.
inline int runMediaTests(int argc, char** argv, const QString& title) {
    qputenv("PULSE_SERVER", "unix:" + qgetenv("MEDIA_FIXTURE") + "/runtime/pulse/native");
    return runTests(argc, argv, title);
}

} // namespace forms::testing
