#pragma once
// For tests that play through the fixture "media_audio" (forms/media/tests/CMakeLists.txt): the
// samples it makes, a test main that gives the process a sound server of its own, and waits
// whose failures carry what the media framework said.

#include "forms/testing/formstest.h"

#include <gtest/gtest.h>
#include <QString>
#include <QStringList>

#include <functional>

namespace forms::testing {

// How long opening a sample and starting to play may take on a busy machine.
inline constexpr int mediaLoadTimeout = 15000;

// The path of the sample of this file name that the fixture made.
QString mediaSample(const QString& name);

// The warnings logged since the current test began (they still go to standard error too), such
// as the player strip's reason for a file that the media framework could not open or play.
QStringList mediaWarnings();

// waitUntil() whose failure also lists mediaWarnings(), so that the framework's reason shows.
::testing::AssertionResult waitForMedia(const std::function<bool()>& condition,
                                        int milliseconds = mediaLoadTimeout);

// runTests() with a sound server of the process's own, started before the first test and stopped
// after the last (none for a listing of the tests), and with the warnings recorded per test.
int runMediaTests(int argc, char** argv, const QString& title);

} // namespace forms::testing
