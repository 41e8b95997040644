#include "mediafixture.h"

#include <QDir>
#include <QFile>
#include <QMutex>
#include <QMutexLocker>
#include <QProcess>
#include <QTemporaryDir>

#include <csignal>
#include <cstring>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace forms::testing {

namespace {

QMutex warningsLock;
QStringList warnings;
QtMessageHandler standardHandler = nullptr;

// Warnings may come from the media framework's own threads.
void recordWarning(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type == QtWarningMsg || type == QtCriticalMsg) {
        const QMutexLocker locked(&warningsLock);
        warnings << text;
    }
    standardHandler(type, context, text);
}

class ForgetWarningsOfEarlierTests : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override {
        const QMutexLocker locked(&warningsLock);
        warnings.clear();
    }
};

bool acceptsConnections(const QString& socketPath) {
    const QByteArray path = QFile::encodeName(socketPath);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (std::size_t(path.size()) >= sizeof address.sun_path)
        return false;
    std::memcpy(address.sun_path, path.constData(), std::size_t(path.size()));
    const int probe = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const bool connected = ::connect(probe, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    ::close(probe);
    return connected;
}

// A sound server with a null sink for this test process alone, so that playback runs through the
// real audio path on machines with no sound card. One server per process, not one for all: a
// server queues only five connections on its socket and refuses the next ("Connection
// refused"), and the media tests start together once the samples are made, each connecting
// several times at once. The server is a child that ends with the process, however it ends.
class SoundServer : public ::testing::Environment {
public:
    void SetUp() override {
        ASSERT_TRUE(folder_.isValid());
        QFile::setPermissions(folder_.path(),
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        // Its socket and cookie stay in its folder, never in the user's own; as root it must run
        // as a per-user server too (--system=false).
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), folder_.path());
        environment.insert(QStringLiteral("HOME"), folder_.path());
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), folder_.filePath(QStringLiteral("config")));
        environment.remove(QStringLiteral("PULSE_SERVER"));
        server_.setProcessEnvironment(environment);
        server_.setStandardOutputFile(QProcess::nullDevice());
        server_.setStandardErrorFile(QProcess::nullDevice());
        server_.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGTERM); });
        const QString log = folder_.filePath(QStringLiteral("pulseaudio.log"));
        server_.start(QStringLiteral("pulseaudio"),
                      {QStringLiteral("--daemonize=no"), QStringLiteral("--exit-idle-time=-1"),
                       QStringLiteral("-n"), QStringLiteral("--system=false"),
                       QStringLiteral("--use-pid-file=no"), QStringLiteral("--log-target=file:") + log,
                       QStringLiteral("--load=module-native-protocol-unix auth-anonymous=1"),
                       QStringLiteral("--load=module-null-sink sink_name=nullsink")});
        ASSERT_TRUE(server_.waitForStarted(10000)) << "pulseaudio: " << server_.errorString().toStdString();
        const QString socket = folder_.filePath(QStringLiteral("pulse/native"));
        const bool listening = waitUntil(
            [&] { return server_.state() != QProcess::Running || acceptsConnections(socket); }, 10000);
        QFile logged(log);
        logged.open(QIODevice::ReadOnly);
        ASSERT_TRUE(listening && server_.state() == QProcess::Running)
            << "pulseaudio does not listen on " << socket.toStdString() << ":\n"
            << logged.readAll().toStdString();
        qputenv("PULSE_SERVER", "unix:" + QFile::encodeName(socket));
    }

    void TearDown() override {
        server_.terminate();
        if (!server_.waitForFinished(5000))
            server_.kill();
        server_.waitForFinished();
    }

private:
    QTemporaryDir folder_;
    QProcess server_;
};

} // namespace

QString mediaSample(const QString& name) {
    return QDir(qEnvironmentVariable("MEDIA_FIXTURE")).filePath(QStringLiteral("samples/") + name);
}

QStringList mediaWarnings() {
    const QMutexLocker locked(&warningsLock);
    return warnings;
}

::testing::AssertionResult waitForMedia(const std::function<bool()>& condition, int milliseconds) {
    ::testing::AssertionResult result = waitUntil(condition, milliseconds);
    if (!result) {
        const QStringList logged = mediaWarnings();
        result << (logged.isEmpty() ? QStringLiteral("; nothing was logged")
                                    : QStringLiteral("; logged meanwhile:\n") + logged.join(u'\n'))
                      .toStdString();
    }
    return result;
}

int runMediaTests(int argc, char** argv, const QString& title) {
    ::testing::AddGlobalTestEnvironment(new SoundServer);
    standardHandler = qInstallMessageHandler(recordWarning);
    ::testing::UnitTest::GetInstance()->listeners().Append(new ForgetWarningsOfEarlierTests);
    return runTests(argc, argv, title);
}

} // namespace forms::testing
