#pragma once
// Starting programs from tests.
//
// In ThreadSanitizer builds the tests must not start programs with QProcess:
// once a QProcess has started a program, the checker no longer sees the
// order that later locks give (plain mutexes included), and every later
// report in that test program is noise. posix_spawn leaves it intact. There,
// TestProcess is a small posix_spawn-based stand-in with the part of
// QProcess's interface the tests use (start, wait, read, exit status, kill,
// environment); in every other build it is QProcess itself.
#include <QProcess>

#if !defined(__SANITIZE_THREAD__)

class TestProcess : public QProcess { };

#else

#include <QByteArray>
#include <QElapsedTimer>
#include <QFile>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>
#include <vector>

extern char **environ;

class TestProcess {
public:
    TestProcess() = default;
    TestProcess(const TestProcess &) = delete;
    TestProcess &operator=(const TestProcess &) = delete;
    ~TestProcess()
    {
        if (m_pid > 0 && !m_ended) {
            ::kill(m_pid, SIGKILL);
            reap(-1);
        }
        closePipes();
    }

    void setProgram(const QString &program) { m_program = program; }
    void setArguments(const QStringList &arguments) { m_arguments = arguments; }
    void setProcessEnvironment(const QProcessEnvironment &env) { m_env = env.toStringList(); }
    void setProcessChannelMode(QProcess::ProcessChannelMode mode)
    {
        m_forwardErrors = mode != QProcess::SeparateChannels;
    }
    void setStandardOutputFile(const QString &path) { m_outputFile = path; }

    void start(const QString &program, const QStringList &arguments = {})
    {
        m_program = program;
        m_arguments = arguments;
        start();
    }

    void start()
    {
        QString path = m_program;
        if (!path.contains(QLatin1Char('/')))
            path = QStandardPaths::findExecutable(m_program);
        if (path.isEmpty())
            return;
        int out[2] = {-1, -1};
        int err[2] = {-1, -1};
        if (::pipe2(out, O_CLOEXEC) != 0 || ::pipe2(err, O_CLOEXEC) != 0)
            return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        const QByteArray outputFile = m_outputFile.toLocal8Bit();
        if (m_outputFile.isEmpty())
            posix_spawn_file_actions_adddup2(&actions, out[1], 1);
        else
            posix_spawn_file_actions_addopen(&actions, 1, outputFile.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (!m_forwardErrors)
            posix_spawn_file_actions_adddup2(&actions, err[1], 2);
        posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);

        std::vector<QByteArray> argBytes = localBytes(QStringList{path} + m_arguments);
        std::vector<QByteArray> envBytes = localBytes(m_env);
        std::vector<char *> argv = pointersTo(argBytes);
        std::vector<char *> envp = pointersTo(envBytes);

        pid_t pid = -1;
        const int failed
            = ::posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), m_env.isEmpty() ? environ : envp.data());
        posix_spawn_file_actions_destroy(&actions);
        ::close(out[1]);
        ::close(err[1]);
        if (failed) {
            ::close(out[0]);
            ::close(err[0]);
            return;
        }
        m_pid = pid;
        m_out = out[0];
        m_err = err[0];
        m_ended = false;
    }

    bool waitForStarted(int = 30000) const { return m_pid > 0; }
    QProcess::ProcessState state() const { return m_pid > 0 && !m_ended ? QProcess::Running : QProcess::NotRunning; }
    qint64 processId() const { return m_pid > 0 && !m_ended ? m_pid : 0; }

    // Reads what the program writes until it has ended or `msecs` have passed
    // (-1: no limit).
    bool waitForFinished(int msecs = 30000)
    {
        if (m_pid <= 0)
            return false;
        QElapsedTimer clock;
        clock.start();
        while (!m_ended) {
            if (reap(0))
                break;
            const int left = msecs < 0 ? 50 : int(std::max<qint64>(0, msecs - clock.elapsed()));
            if (msecs >= 0 && left == 0)
                return false;
            pump(std::min(left, 50));
        }
        while (pump(0)) { }
        return true;
    }

    bool waitForReadyRead(int msecs = 30000)
    {
        QElapsedTimer clock;
        clock.start();
        const qsizetype had = m_outBytes.size() + m_errBytes.size();
        while (m_outBytes.size() + m_errBytes.size() == had) {
            if (m_ended || (m_out < 0 && m_err < 0))
                return false;
            const int left = msecs < 0 ? 50 : int(std::max<qint64>(0, msecs - clock.elapsed()));
            if (msecs >= 0 && left == 0)
                return false;
            if (!pump(std::min(left, 50)) && reap(0))
                return m_outBytes.size() + m_errBytes.size() != had;
        }
        return true;
    }

    QByteArray readAllStandardOutput()
    {
        pump(0);
        return std::exchange(m_outBytes, {});
    }
    QByteArray readAllStandardError()
    {
        pump(0);
        return std::exchange(m_errBytes, {});
    }

    int exitCode() const { return m_exitCode; }
    QProcess::ExitStatus exitStatus() const { return m_crashed ? QProcess::CrashExit : QProcess::NormalExit; }
    void kill() { signal(SIGKILL); }
    void terminate() { signal(SIGTERM); }

private:
    static std::vector<QByteArray> localBytes(const QStringList &texts)
    {
        std::vector<QByteArray> bytes;
        for (const QString &t : texts)
            bytes.push_back(t.toLocal8Bit());
        return bytes;
    }
    // The null-terminated array of C strings posix_spawn takes.
    static std::vector<char *> pointersTo(std::vector<QByteArray> &bytes)
    {
        std::vector<char *> pointers;
        for (QByteArray &b : bytes)
            pointers.push_back(b.data());
        pointers.push_back(nullptr);
        return pointers;
    }

    void signal(int sig)
    {
        if (m_pid > 0 && !m_ended)
            ::kill(m_pid, sig);
    }

    // Collects the program's end without waiting (0) or waiting (-1).
    bool reap(int wait)
    {
        if (m_ended)
            return true;
        int status = 0;
        const pid_t r = ::waitpid(m_pid, &status, wait < 0 ? 0 : WNOHANG);
        if (r != m_pid)
            return false;
        m_ended = true;
        m_crashed = WIFSIGNALED(status);
        m_exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        return true;
    }

    // Reads what is waiting on the pipes, waiting up to `msecs` for some;
    // true when something was read.
    bool pump(int msecs)
    {
        pollfd fds[2] = {{m_out, POLLIN, 0}, {m_err, POLLIN, 0}};
        if (m_out < 0 && m_err < 0) {
            if (msecs > 0)
                ::usleep(useconds_t(msecs) * 1000);
            return false;
        }
        if (::poll(fds, 2, msecs) <= 0)
            return false;
        bool read = false;
        read |= drain(m_out, fds[0].revents, m_outBytes);
        read |= drain(m_err, fds[1].revents, m_errBytes);
        return read;
    }

    static bool drain(int &fd, short revents, QByteArray &into)
    {
        if (fd < 0 || !(revents & (POLLIN | POLLHUP | POLLERR)))
            return false;
        char buffer[65536];
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n > 0) {
            into.append(buffer, n);
            return true;
        }
        if (n == 0 || (n < 0 && errno != EINTR && errno != EAGAIN)) {
            ::close(fd);
            fd = -1;
        }
        return false;
    }

    void closePipes()
    {
        for (int *fd : {&m_out, &m_err})
            if (*fd >= 0) {
                ::close(*fd);
                *fd = -1;
            }
    }

    QString m_program;
    QStringList m_arguments;
    QStringList m_env;
    QString m_outputFile;
    bool m_forwardErrors = false;
    pid_t m_pid = -1;
    int m_out = -1;
    int m_err = -1;
    bool m_ended = true;
    bool m_crashed = false;
    int m_exitCode = -1;
    QByteArray m_outBytes;
    QByteArray m_errBytes;
};

#endif
