// Whole-process timings of the editor. Every run starts the program in a throwaway data folder; with
// PELVO_EXIT_WHEN_IDLE=1 the program finishes start-up, prints "idle after N ms" and leaves through its
// normal close, so one run covers start, restore or open, closing and the files written at exit.
// The hand-off scenario instead keeps one copy running and times second starts that pass it a file.
//
// The program is run from a copy with a few bytes appended: its identity differs from every other
// build, so a run never meets an editor the developer has open (or another benchmark) as "the running
// copy". Temporary, runtime and configuration folders are private to each run for the same reason.

#include "benchdata.h"
#include "listfile.h"
#include "paths.h"
#include "settingsrecord.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QProcessEnvironment>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <optional>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;
using pelvo::bench::Eol;

double msBetween(Clock::time_point from, Clock::time_point to)
{
    return std::chrono::duration<double, std::milli>(to - from).count();
}

[[noreturn]] void die(const QString &message)
{
    std::fprintf(stderr, "procbench: %s\n", qPrintable(message));
    std::exit(2);
}

struct Options
{
    QString program;
    QString platform;
    int runs = 10;
    int warmup = 1;
    double timeoutMs = 60000;
    double idleGapMs = 300;
    QString csv;
    bool keep = false;
    bool strict = false; // a scenario whose feature is missing fails instead of being skipped
    QString baseline;    // comparison mode: the baseline program
};

// ---- processes ---------------------------------------------------------------------------------

struct Ending
{
    bool ended = false; // false: killed at the time limit
    int status = 0;     // wait status
    double wallMs = 0;  // from the start until the end was seen
    double cpuMs = 0;   // user + system
    double peakMiB = 0; // largest resident set
    long faults = 0;    // minor page faults: first touches of memory
};

class Process
{
public:
    Process() = default;
    Process(const Process &) = delete;
    Process &operator=(const Process &) = delete;
    ~Process() { kill(); }

    // stdin is /dev/null; stdout and stderr are appended to `log`.
    bool start(const QString &program, const QStringList &arguments, const QStringList &environment,
               const QString &log, QString *error)
    {
        QList<QByteArray> argStore{QFile::encodeName(program)};
        for (const QString &a : arguments)
            argStore << QFile::encodeName(a);
        QList<QByteArray> envStore;
        for (const QString &e : environment)
            envStore << e.toLocal8Bit();
        std::vector<char *> argv, envp;
        for (QByteArray &a : argStore)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        for (QByteArray &e : envStore)
            envp.push_back(e.data());
        envp.push_back(nullptr);

        const QByteArray logName = QFile::encodeName(log);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 1, logName.constData(), O_WRONLY | O_CREAT | O_APPEND,
                                         0644);
        posix_spawn_file_actions_adddup2(&actions, 1, 2);
        m_started = Clock::now();
        const int rc = posix_spawn(&m_pid, argv[0], &actions, nullptr, argv.data(), envp.data());
        posix_spawn_file_actions_destroy(&actions);
        if (rc != 0) {
            m_pid = -1;
            *error = QStringLiteral("cannot start %1: %2").arg(program, QString::fromLocal8Bit(strerror(rc)));
            return false;
        }
        return true;
    }

    pid_t pid() const { return m_pid; }
    Clock::time_point started() const { return m_started; }

    // Waits for the end, at most `timeoutMs` from the start; `tick` runs every quarter millisecond meanwhile.
    Ending wait(double timeoutMs, const std::function<void()> &tick = {})
    {
        Ending e;
        for (int round = 0;; ++round) {
            // The peak is read while the process lives: the rusage figure of a spawned child starts from
            // this process's own peak, which says nothing about the program.
            if (round % 16 == 0) e.peakMiB = qMax(e.peakMiB, peakResidentMiB());
            int status = 0;
            rusage usage{};
            const pid_t r = wait4(m_pid, &status, WNOHANG, &usage);
            const Clock::time_point now = Clock::now();
            if (r == m_pid) {
                e.ended = true;
                e.status = status;
                e.wallMs = msBetween(m_started, now);
                fillUsage(e, usage);
                m_pid = -1;
                return e;
            }
            if (r < 0 && errno != EINTR)
                die(QStringLiteral("wait4: %1").arg(QString::fromLocal8Bit(strerror(errno))));
            if (msBetween(m_started, now) > timeoutMs) {
                ::kill(m_pid, SIGKILL);
                wait4(m_pid, &status, 0, &usage);
                e.status = status;
                e.wallMs = msBetween(m_started, now);
                fillUsage(e, usage);
                m_pid = -1;
                return e;
            }
            if (tick) tick();
            std::this_thread::sleep_for(250us);
        }
    }

    bool running()
    {
        if (m_pid <= 0) return false;
        int status = 0;
        if (waitpid(m_pid, &status, WNOHANG) == m_pid) {
            m_pid = -1;
            return false;
        }
        return true;
    }

    // SIGTERM, then SIGKILL when it has not ended after the grace time.
    void stop(double graceMs)
    {
        if (!running()) return;
        ::kill(m_pid, SIGTERM);
        const Clock::time_point asked = Clock::now();
        while (msBetween(asked, Clock::now()) < graceMs) {
            if (!running()) return;
            std::this_thread::sleep_for(1ms);
        }
        kill();
    }

private:
    static void fillUsage(Ending &e, const rusage &u)
    {
        e.cpuMs = double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) * 1e3 +
                  double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e3;
        e.faults = u.ru_minflt;
    }

    // VmHWM of the running program (it only grows), 0 when it cannot be read.
    double peakResidentMiB() const
    {
        QFile f(QStringLiteral("/proc/%1/status").arg(m_pid));
        if (!f.open(QIODevice::ReadOnly)) return 0;
        for (const QByteArray &line : f.readAll().split('\n'))
            if (line.startsWith("VmHWM:"))
                return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
        return 0;
    }

    void kill()
    {
        if (m_pid > 0) {
            ::kill(m_pid, SIGKILL);
            waitpid(m_pid, nullptr, 0);
            m_pid = -1;
        }
    }

    pid_t m_pid = -1;
    Clock::time_point m_started;
};

// The time a process's main (user-interface) thread last did work, from the scheduler's count of its
// CPU time. A sample interval counts as work when the thread ran for at least 30% of it, so a caret
// blink or a stray timer does not hold the "last work" mark.
class IdleWatch
{
public:
    IdleWatch(pid_t pid, Clock::time_point origin) : m_origin(origin), m_last(origin)
    {
        m_path = QStringLiteral("/proc/%1/task/%1/schedstat").arg(pid);
        m_lastCpuNs = cpuNs().value_or(0);
    }

    // False when the process is gone.
    bool sample()
    {
        const std::optional<qint64> cpu = cpuNs();
        const Clock::time_point now = Clock::now();
        if (!cpu) return false;
        const double wallNs = std::chrono::duration<double, std::nano>(now - m_last).count();
        if (wallNs > 0 && double(*cpu - m_lastCpuNs) >= 0.3 * wallNs) m_lastBusy = now;
        m_lastCpuNs = *cpu;
        m_last = now;
        return true;
    }

    // Since the origin; -1 when no work was seen.
    double lastBusyMs() const { return m_lastBusy ? msBetween(m_origin, *m_lastBusy) : -1; }
    double quietMs() const { return msBetween(m_lastBusy.value_or(m_origin), Clock::now()); }

private:
    std::optional<qint64> cpuNs() const
    {
        QFile f(m_path);
        if (!f.open(QIODevice::ReadOnly)) return std::nullopt;
        const QByteArray line = f.readLine();
        bool ok = false;
        const qint64 ns = line.left(line.indexOf(' ')).toLongLong(&ok);
        return ok ? std::optional<qint64>(ns) : std::nullopt;
    }

    QString m_path;
    Clock::time_point m_origin, m_last;
    std::optional<Clock::time_point> m_lastBusy;
    qint64 m_lastCpuNs = 0;
};

// CPU time of all threads of a process so far, from the scheduler (nanoseconds, exact); -1 when gone.
double processCpuMs(pid_t pid)
{
    const QDir tasks(QStringLiteral("/proc/%1/task").arg(pid));
    qint64 ns = 0;
    bool any = false;
    for (const QString &task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile f(tasks.filePath(task + QStringLiteral("/schedstat")));
        if (!f.open(QIODevice::ReadOnly)) continue;
        const QByteArray line = f.readLine();
        ns += line.left(line.indexOf(' ')).toLongLong();
        any = true;
    }
    return any ? double(ns) / 1e6 : -1;
}

// Follows a run's output file while the program runs, for the moment its "idle after" line appears:
// the wall time to idle as seen from outside (loading of the libraries included), and the CPU time the
// process had used by then, which a busy machine disturbs far less than the wall time.
class OutputWatch
{
public:
    OutputWatch(const QString &log, pid_t pid)
        : m_fd(::open(QFile::encodeName(log).constData(), O_RDONLY | O_CLOEXEC)), m_pid(pid)
    {
    }
    ~OutputWatch()
    {
        if (m_fd >= 0) ::close(m_fd);
    }
    OutputWatch(const OutputWatch &) = delete;
    OutputWatch &operator=(const OutputWatch &) = delete;

    void poll(Clock::time_point origin)
    {
        if (m_fd < 0 || m_idleMs >= 0) return;
        char buffer[4096];
        ssize_t n;
        while ((n = ::read(m_fd, buffer, sizeof buffer)) > 0)
            m_text.append(buffer, n);
        if (m_text.contains("idle after ")) {
            m_idleMs = msBetween(origin, Clock::now());
            m_cpuMs = processCpuMs(m_pid);
        }
    }
    // -1 until seen.
    double idleSeenMs() const { return m_idleMs; }
    double cpuAtIdleMs() const { return m_cpuMs; }

private:
    int m_fd;
    pid_t m_pid;
    QByteArray m_text;
    double m_idleMs = -1;
    double m_cpuMs = -1;
};

// ---- the work folder -----------------------------------------------------------------------------

class Workspace
{
public:
    Workspace(const Options &options, const QString &root) : m_options(options), m_root(root)
    {
        QDir().mkpath(path(QStringLiteral("pages")));
        QDir().mkpath(path(QStringLiteral("logs")));
        copyProgram();
    }

    QString path(const QString &relative) const { return m_root + QLatin1Char('/') + relative; }
    QString program() const { return m_program; }
    QString runFolder() const { return path(QStringLiteral("run")); }
    QString dataFolder() const { return runFolder() + QStringLiteral("/data/"); }
    QString log(const QString &scenario, int run) const
    {
        return path(QStringLiteral("logs/%1-%2.log").arg(scenario).arg(run, 2, 10, QLatin1Char('0')));
    }

    // A fresh run folder: data folder, and private temporary, runtime and configuration folders.
    void resetRun() const
    {
        QDir(runFolder()).removeRecursively();
        for (const char *sub : {"data", "tmp", "runtime", "config", "share"})
            if (!QDir().mkpath(runFolder() + QLatin1Char('/') + QLatin1String(sub)))
                die(QStringLiteral("cannot make the run folder %1").arg(runFolder()));
        ::chmod(QFile::encodeName(runFolder() + QStringLiteral("/runtime")).constData(), 0700);
    }

    QStringList environment(bool exitWhenIdle) const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove(QStringLiteral("PELVO_EXIT_WHEN_IDLE"));
        if (exitWhenIdle) env.insert(QStringLiteral("PELVO_EXIT_WHEN_IDLE"), QStringLiteral("1"));
        env.insert(QStringLiteral("PELVO_DATA_DIR"), dataFolder());
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), m_options.platform);
        env.insert(QStringLiteral("TMPDIR"), runFolder() + QStringLiteral("/tmp"));
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runFolder() + QStringLiteral("/runtime"));
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), runFolder() + QStringLiteral("/config"));
        env.insert(QStringLiteral("XDG_DATA_HOME"), runFolder() + QStringLiteral("/share"));
        return env.toStringList();
    }

    // Sample pages, made on first use: `n` from 1, about 40 KiB each, Windows-1250 CR LF.
    QString page(int n)
    {
        const QString name = QStringLiteral("page-%1.html").arg(n, 2, 10, QLatin1Char('0'));
        return samplePage(name, 40 * 1024, quint32(n), false, Eol::CrLf);
    }
    QString large1MiB()
    {
        return samplePage(QStringLiteral("large-1mib.html"), 1024 * 1024, 101, false, Eol::CrLf);
    }
    QString large8MiBUtf8()
    {
        return samplePage(QStringLiteral("large-8mib-utf8.html"), 8 * 1024 * 1024, 102, true, Eol::Lf);
    }
    QString oneLine5MiB()
    {
        return samplePage(QStringLiteral("oneline-5mib-utf8.html"), 5 * 1024 * 1024, 103, true, Eol::None);
    }

private:
    QString samplePage(const QString &name, qsizetype chars, quint32 seed, bool utf8, Eol eol)
    {
        const QString file = path(QStringLiteral("pages/") + name);
        if (!QFileInfo::exists(file)) {
            const QByteArray bytes = pelvo::bench::pageBytes(pelvo::bench::htmlPage(chars, seed), utf8, eol);
            QFile f(file);
            if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
                die(QStringLiteral("cannot write %1").arg(file));
        }
        return file;
    }

    // The program and, as links, the shared libraries and modules beside it.
    void copyProgram()
    {
        const QFileInfo source(m_options.program);
        QDir().mkpath(path(QStringLiteral("bin")));
        m_program = path(QStringLiteral("bin/")) + source.fileName();
        QFile in(source.absoluteFilePath());
        QFile out(m_program);
        if (!in.open(QIODevice::ReadOnly) || !out.open(QIODevice::WriteOnly))
            die(QStringLiteral("cannot copy %1 to %2").arg(source.absoluteFilePath(), m_program));
        while (!in.atEnd()) {
            const QByteArray chunk = in.read(1 << 20);
            if (out.write(chunk) != chunk.size()) die(QStringLiteral("cannot write %1").arg(m_program));
        }
        // Bytes past the end of the image change the program's identity and nothing else
        // (a comment line, should the program be a script).
        QByteArray trailer = QByteArrayLiteral("\n# pelvo-procbench ");
        for (int i = 0; i < 4; ++i)
            trailer += QByteArray::number(QRandomGenerator::system()->generate(), 16);
        out.write(trailer + '\n');
        out.close();
        out.setPermissions(in.permissions() | QFileDevice::ExeOwner);
        const QDir dir = source.absoluteDir();
        for (const QFileInfo &f : dir.entryInfoList(QDir::Files))
            if (f.fileName().contains(QStringLiteral(".so")))
                QFile::link(f.absoluteFilePath(), path(QStringLiteral("bin/")) + f.fileName());
    }

    const Options &m_options;
    QString m_root;
    QString m_program;
};

// ---- scenarios -----------------------------------------------------------------------------------

struct Sample
{
    bool ok = false;
    QString note; // why the run failed, or what its check found
    double wallMs = -1;
    double cpuMs = -1;
    double peakMiB = -1;
    double idleMs = -1;      // the program's own "idle after N ms"
    double toIdleMs = -1;    // start until the "idle after" line appeared, seen from outside
    double cpuToIdleMs = -1; // CPU time used until then
    double faults = -1;
    double shownMs = -1; // hand-off: second start until the running copy has done its work
};

// What one run of a scenario needs: command-line arguments, and the documents the program must have
// open when it closes (its restore list tells), so a run that skipped the work does not pass for fast.
struct RunPlan
{
    QStringList arguments;
    QStringList openAtExit;
    bool settingsAtExit = false;
};

struct Scenario
{
    QString name;
    QString about;
    std::function<RunPlan(Workspace &, const QString &data)> prepare; // empty for the hand-off
};

void writeSettings(const QString &data, int startupMode)
{
    QDir().mkpath(data + QStringLiteral("Adatok"));
    pelvo::SettingsRecord s = pelvo::SettingsRecord::defaults();
    s.setOption(pelvo::Option::TipsAtStart, 0); // no tips window
    s.setOption(pelvo::Option::Colouring, 1); // colouring on, as by default: every timing includes the lexer
    s.startupMode = quint8(startupMode);
    QString error;
    if (!s.save(data + QStringLiteral("Adatok/beallitasok.cfg"), &error)) die(error);
}

void writeList(const QString &file, const QStringList &lines)
{
    QString error;
    if (!pelvo::writeListFile(file, lines, &error)) die(error);
}

QList<Scenario> scenarios()
{
    QList<Scenario> list;
    list.append({QStringLiteral("first-start"),
                 QStringLiteral("no settings yet: the folders, templates and first settings file are made"),
                 [](Workspace &, const QString &) {
                     RunPlan plan;
                     plan.settingsAtExit = true;
                     return plan;
                 }});
    list.append({QStringLiteral("empty-window"),
                 QStringLiteral("start-up mode 4: settings read, no document"),
                 [](Workspace &, const QString &data) {
                     writeSettings(data, 4);
                     return RunPlan();
                 }});
    list.append({QStringLiteral("new-html"),
                 QStringLiteral("start-up mode 1: a new document from the HTML template"),
                 [](Workspace &, const QString &data) {
                     writeSettings(data, 1);
                     return RunPlan();
                 }});
    list.append({QStringLiteral("restore-20"),
                 QStringLiteral("twenty 40 KiB pages of the last session restored, with histories"),
                 [](Workspace &w, const QString &data) {
                     writeSettings(data, 0);
                     RunPlan plan;
                     QStringList restore, reopen;
                     for (int n = 1; n <= 20; ++n) {
                         const QString page = w.page(n);
                         restore << QString::number(20000 + 37 * n) + page;
                         plan.openAtExit << page;
                         if (n <= 10) reopen << page;
                     }
                     QStringList search, jumps;
                     for (int n = 0; n < 20; ++n)
                         search << QStringLiteral("keresett szöveg %1").arg(n);
                     for (int n = 1; n <= 10; ++n)
                         jumps << QString::number(n * 120);
                     const QString adatok = data + QStringLiteral("Adatok/");
                     writeList(adatok + QStringLiteral("betoltott.txt"), restore);
                     writeList(adatok + QStringLiteral("hasznaltak.txt"), reopen);
                     writeList(adatok + QStringLiteral("keresendok.txt"), search);
                     writeList(adatok + QStringLiteral("ugrasok.txt"), jumps);
                     writeList(adatok + QStringLiteral("programok.txt"),
                               {QStringLiteral("/usr/bin/firefox"), QStringLiteral("/usr/bin/chromium")});
                     return plan;
                 }});
    // A page named on the command line, expected back in the restore list at exit.
    const auto openPage = [](QString (Workspace::*page)()) {
        return [page](Workspace &w, const QString &data) {
            writeSettings(data, 0);
            RunPlan plan;
            plan.arguments << (w.*page)();
            plan.openAtExit = plan.arguments;
            return plan;
        };
    };
    list.append({QStringLiteral("open-1mib"),
                 QStringLiteral("a 1 MiB Windows-1250 CR LF page named on the command line"),
                 openPage(&Workspace::large1MiB)});
    list.append({QStringLiteral("open-8mib-utf8"),
                 QStringLiteral("an 8 MiB UTF-8 LF page named on the command line"),
                 openPage(&Workspace::large8MiBUtf8)});
    list.append({QStringLiteral("open-5mib-oneline"),
                 QStringLiteral("a 5 MiB minified UTF-8 page, all on one line, named on the command line"),
                 openPage(&Workspace::oneLine5MiB)});
    list.append({QStringLiteral("handoff"),
                 QStringLiteral("a second start hands a 40 KiB page to the running copy"),
                 {}});
    return list;
}

// The end of a run's output on one line, to show with a failure.
QString logTail(const QString &log)
{
    QFile f(log);
    if (!f.open(QIODevice::ReadOnly)) return QString();
    f.seek(qMax<qint64>(0, f.size() - 300));
    QString tail = QString::fromLocal8Bit(f.readAll()).trimmed();
    tail.replace(QLatin1Char('\n'), QStringLiteral(" | "));
    return tail.isEmpty() ? QStringLiteral("(no output)") : QStringLiteral("last output: ") + tail;
}

// "exit status 3", "killed after the time limit", ...; empty for a clean end.
QString endingProblem(const Ending &e)
{
    if (!e.ended)
        return QStringLiteral("did not end within the time limit (killed); a question box may be waiting");
    if (WIFSIGNALED(e.status)) return QStringLiteral("ended by signal %1").arg(WTERMSIG(e.status));
    if (WEXITSTATUS(e.status) != 0) return QStringLiteral("exit status %1").arg(WEXITSTATUS(e.status));
    return QString();
}

QString canonical(const QString &file)
{
    const QString c = QFileInfo(file).canonicalFilePath();
    return c.isEmpty() ? QFileInfo(file).absoluteFilePath() : c;
}

QString restoreListPath(const QString &data)
{
    return data + QStringLiteral("Adatok/betoltott.txt");
}

// What the restore list written at exit says against the documents of the plan; empty when all are there.
QString checkOpenAtExit(const QString &data, const QStringList &expected, const QDateTime &listBefore)
{
    if (expected.isEmpty()) return QString();
    const QFileInfo list(restoreListPath(data));
    if (!list.exists() || list.lastModified() == listBefore)
        return QStringLiteral("no restore list written at exit, so the opened documents are unchecked");
    QSet<QString> listed;
    for (const QString &line : pelvo::readListFile(list.filePath()))
        listed.insert(canonical(pelvo::parseRestoreLine(line).path));
    QStringList missing;
    for (const QString &file : expected)
        if (!listed.contains(canonical(file))) missing << QFileInfo(file).fileName();
    if (missing.isEmpty()) return QString();
    const qsizetype count = missing.size();
    if (count > 3) missing = missing.mid(0, 3) << QStringLiteral("and %1 more").arg(count - 3);
    return QStringLiteral("not open at exit: ") + missing.join(QStringLiteral(", "));
}

// One run of a program to its end: the times, the peak and the program's own idle count. Not ok when it
// had to be killed or did not end cleanly (the note then shows the end of its output).
Sample runToEnd(const QString &program, const QStringList &arguments, const QStringList &environment,
                const QString &log, const Options &o)
{
    Sample sample;
    QFile::remove(log);
    if (QFile created(log); !created.open(QIODevice::WriteOnly)) // watched from the start
        die(QStringLiteral("cannot write %1").arg(log));
    Process p;
    QString error;
    if (!p.start(program, arguments, environment, log, &error)) {
        sample.note = error;
        return sample;
    }
    OutputWatch output(log, p.pid());
    const Ending e = p.wait(o.timeoutMs, [&] { output.poll(p.started()); });
    output.poll(p.started());
    sample.wallMs = e.wallMs;
    sample.cpuMs = e.cpuMs;
    sample.peakMiB = e.peakMiB > 0 ? e.peakMiB : -1;
    sample.faults = double(e.faults);
    sample.toIdleMs = output.idleSeenMs();
    sample.cpuToIdleMs = output.cpuAtIdleMs();
    if (const QString problem = endingProblem(e); !problem.isEmpty()) {
        sample.note = problem + QStringLiteral("; ") + logTail(log);
        return sample;
    }
    sample.ok = true;

    QFile out(log);
    if (out.open(QIODevice::ReadOnly)) {
        static const QRegularExpression idle(QStringLiteral("idle after (\\d+) ms"));
        const QRegularExpressionMatch m = idle.match(QString::fromLocal8Bit(out.readAll()));
        if (m.hasMatch()) sample.idleMs = m.captured(1).toDouble();
    }
    return sample;
}

Sample runOnce(Workspace &w, const Options &o, const Scenario &s, int run)
{
    w.resetRun();
    const RunPlan plan = s.prepare(w, w.dataFolder());
    const QDateTime listBefore = QFileInfo(restoreListPath(w.dataFolder())).lastModified();

    Sample sample = runToEnd(w.program(), plan.arguments, w.environment(true), w.log(s.name, run), o);
    if (!sample.ok) return sample;
    QStringList notes;
    const QString opened = checkOpenAtExit(w.dataFolder(), plan.openAtExit, listBefore);
    if (!opened.isEmpty()) notes << opened;
    if (plan.settingsAtExit && !QFileInfo::exists(w.dataFolder() + QStringLiteral("Adatok/beallitasok.cfg")))
        notes << QStringLiteral("no settings file written at exit");
    sample.note = notes.join(QStringLiteral("; "));
    return sample;
}

// Samples the running copy until its main thread has been quiet for the idle gap.
bool waitQuiet(Process &p, IdleWatch &watch, const Options &o, Clock::time_point since)
{
    while (watch.quietMs() < o.idleGapMs) {
        if (!watch.sample() || !p.running() || msBetween(since, Clock::now()) > o.timeoutMs) return false;
        std::this_thread::sleep_for(250us);
    }
    return true;
}

// `remark` tells when the first copy settled; `failure` why the scenario stopped; `missing` is set instead
// when already the first second copy stayed open as an editor of its own: the program does not hand
// files over (a build from before that feature), which is not a fault of the build.
QList<Sample> runHandoff(Workspace &w, const Options &o, const Scenario &s, QString *remark, QString *failure,
                         QString *missing)
{
    w.resetRun();
    writeSettings(w.dataFolder(), 4);
    const int total = o.warmup + o.runs;
    for (int n = 1; n <= total; ++n)
        w.page(n);

    Process running;
    QString error;
    const QString runningLog = w.log(s.name, 0);
    QFile::remove(runningLog);
    if (!running.start(w.program(), {}, w.environment(false), runningLog, &error)) {
        *failure = error;
        return {};
    }
    IdleWatch startup(running.pid(), running.started());
    if (!waitQuiet(running, startup, o, running.started())) {
        *failure = QStringLiteral("the first copy ended or never settled; ") + logTail(runningLog);
        return {};
    }
    *remark = QStringLiteral("first copy settled %1 ms after its start").arg(startup.lastBusyMs(), 0, 'f', 0);

    QList<Sample> samples;
    for (int i = 0; i < total; ++i) {
        const QString log = w.log(s.name, i + 1);
        QFile::remove(log);
        Sample sample;
        Process second;
        if (!second.start(w.program(), {w.page(i + 1)}, w.environment(false), log, &error)) {
            *failure = error;
            break;
        }
        IdleWatch watch(running.pid(), second.started());
        // A second copy that never ends did not find the running one; no use waiting a minute per run.
        const Ending e = second.wait(qMin(o.timeoutMs, 15000.0), [&watch] { watch.sample(); });
        sample.wallMs = e.wallMs;
        sample.cpuMs = e.cpuMs;
        sample.peakMiB = e.peakMiB > 0 ? e.peakMiB : -1;
        if (!e.ended) {
            const QString what =
                QStringLiteral("the second copy did not end: it found no running copy to take the file; ") +
                logTail(log);
            *(i == 0 ? missing : failure) = what;
            break;
        }
        if (const QString problem = endingProblem(e); !problem.isEmpty()) {
            *failure = QStringLiteral("the second copy ") + problem + QStringLiteral("; ") + logTail(log);
            break;
        }
        if (!waitQuiet(running, watch, o, second.started())) {
            *failure = QStringLiteral("the running copy ended or never settled; ") + logTail(runningLog);
            break;
        }
        sample.ok = true;
        sample.shownMs = watch.lastBusyMs();
        if (sample.shownMs < 0)
            sample.note = QStringLiteral("the running copy did no work: did it get the file?");
        if (i >= o.warmup) samples << sample;
    }
    running.stop(5000);
    return samples;
}

// ---- report --------------------------------------------------------------------------------------

struct Stats
{
    double median = 0, min = 0, max = 0;
};

std::optional<Stats> stats(QList<double> values)
{
    values.removeIf([](double v) { return v < 0; });
    if (values.isEmpty()) return std::nullopt;
    std::sort(values.begin(), values.end());
    const qsizetype n = values.size();
    const double median = n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
    return Stats{median, values.first(), values.last()};
}

void printSeries(const char *label, const QList<Sample> &samples, double Sample::*field, const char *remark)
{
    QList<double> values;
    for (const Sample &s : samples)
        if (s.ok) values << s.*field;
    if (const std::optional<Stats> st = stats(values))
        std::printf("  %-12s median %9.1f   min %9.1f   max %9.1f  %s\n", label, st->median, st->min, st->max,
                    remark);
}

void report(const Scenario &s, const QList<Sample> &samples, int runs)
{
    const qsizetype ok = std::count_if(samples.begin(), samples.end(), [](const Sample &x) { return x.ok; });
    std::printf("%s: %lld of %d runs ok  (%s)\n", qPrintable(s.name), static_cast<long long>(ok), runs,
                qPrintable(s.about));
    if (s.prepare) {
        printSeries("wall ms", samples, &Sample::wallMs, "start to process end");
        printSeries("to idle ms", samples, &Sample::toIdleMs, "start until the idle line appeared");
        printSeries("cpu idle ms", samples, &Sample::cpuToIdleMs, "CPU time used until then");
        printSeries("cpu ms", samples, &Sample::cpuMs, "user + system");
        printSeries("peak MiB", samples, &Sample::peakMiB, "resident");
        printSeries("faults", samples, &Sample::faults, "minor page faults");
        printSeries("idle ms", samples, &Sample::idleMs, "the program's own count to an idle event queue");
    } else {
        printSeries("second ms", samples, &Sample::wallMs, "second start to its end");
        printSeries("second cpu", samples, &Sample::cpuMs, "user + system, second copy");
        printSeries("shown ms", samples, &Sample::shownMs, "second start until the running copy settled");
        printSeries("second MiB", samples, &Sample::peakMiB, "resident, second copy");
    }
    QSet<QString> notes;
    for (const Sample &x : samples)
        if (!x.note.isEmpty() && !notes.contains(x.note)) {
            notes.insert(x.note);
            std::printf("  %s: %s\n", x.ok ? "note" : "failed", qPrintable(x.note));
        }
}

// A later start should cost a small part of a normal start: its whole run against the time to idle of
// a start without documents (empty-window), when both ran. Target: at most 0.3.
void reportHandoffShare(const QMap<QString, QList<Sample>> &byScenario)
{
    const auto median = [&byScenario](const char *scenario, double Sample::*field) -> std::optional<double> {
        QList<double> values;
        for (const Sample &s : byScenario.value(QLatin1String(scenario)))
            if (s.ok) values << s.*field;
        const std::optional<Stats> st = stats(values);
        return st ? std::optional<double>(st->median) : std::nullopt;
    };
    const auto share = [&median](const char *what, double Sample::*second, double Sample::*normal) {
        const std::optional<double> s = median("handoff", second);
        const std::optional<double> n = median("empty-window", normal);
        if (!s || !n || *n <= 0) return;
        std::printf(
            "hand-off, %s: the later start's whole run %.1f ms against a normal start to idle %.1f ms "
            "= %.2f (target at most 0.30)%s\n",
            what, *s, *n, *s / *n, *s / *n <= 0.3 ? "" : "  MISSED");
    };
    // On a busy machine the wall times grow with the waiting for a processor; the CPU times do not.
    share("wall", &Sample::wallMs, &Sample::toIdleMs);
    share("CPU", &Sample::cpuMs, &Sample::cpuToIdleMs);
    std::printf("\n");
}

QString csvField(double v)
{
    return v < 0 ? QString() : QString::number(v, 'f', 2);
}

// ---- comparison with the baseline ----------------------------------------------------------------
//
// The program and bench/baseline (one QScintilla editor with the HTML lexer and setText, nothing else)
// run turn about on the same cases, so a load that comes and goes on the machine hits both alike.

constexpr double MiB = 1024.0 * 1024.0;

// Start-up without a document, or opening one file named on the command line.
struct Case
{
    QString name;
    QString file;
    qint64 bytes = 0;
};

struct Contender
{
    QString label;
    QString program;
    bool ours = false;
};

Sample runContender(Workspace &w, const Options &o, const Contender &c, const Case &k, int run)
{
    w.resetRun();
    const QStringList arguments = k.file.isEmpty() ? QStringList() : QStringList{k.file};
    const QString log = w.log(c.label + QLatin1Char('-') + k.name, run);
    if (!c.ours) {
        Sample sample = runToEnd(c.program, arguments, w.environment(true), log, o);
        QFile out(log);
        const QByteArray opened = "opened " + QByteArray::number(k.bytes) + " bytes";
        if (sample.ok && !k.file.isEmpty() &&
            (!out.open(QIODevice::ReadOnly) || !out.readAll().contains(opened)))
            sample.note = QStringLiteral("the baseline did not report the file read");
        return sample;
    }
    // No document: start-up mode 4. A file: mode 0, whose restore list written at exit shows the file
    // was open (the data folder has no list before, so nothing else is restored).
    writeSettings(w.dataFolder(), k.file.isEmpty() ? 4 : 0);
    const QDateTime listBefore = QFileInfo(restoreListPath(w.dataFolder())).lastModified();
    Sample sample = runToEnd(c.program, arguments, w.environment(true), log, o);
    if (sample.ok) sample.note = checkOpenAtExit(w.dataFolder(), arguments, listBefore);
    return sample;
}

double median(const QList<Sample> &samples, double Sample::*field)
{
    QList<double> values;
    for (const Sample &s : samples)
        if (s.ok) values << s.*field;
    const std::optional<Stats> st = stats(values);
    return st ? st->median : -1;
}

QString figure(double v, int decimals = 0)
{
    return v < 0 ? QStringLiteral("–") : QString::number(v, 'f', decimals);
}

QString ratio(double ours, double base)
{
    return ours < 0 || base <= 0 ? QStringLiteral("–")
                                 : QString::number(ours / base, 'f', 2) + QLatin1Char('x');
}

// The targets: start-up at most 1.5 times the baseline's time to idle; a file of 10 MiB or more open and
// idle in at most 0.8 times its time; with 50 MiB or more a peak below four times the file.
QString targets(const Case &k, double oursIdle, double baseIdle, double oursPeakMiB)
{
    QStringList out;
    auto timeTarget = [&](double limit) {
        if (oursIdle < 0 || baseIdle <= 0) return;
        const double r = oursIdle / baseIdle;
        out << QStringLiteral("time ≤ %1x %2")
                   .arg(limit)
                   .arg(r <= limit ? QStringLiteral("met") : QStringLiteral("**missed**"));
    };
    if (k.file.isEmpty())
        timeTarget(1.5);
    else if (k.bytes >= 10 * MiB)
        timeTarget(0.8);
    if (k.bytes >= 50 * MiB && oursPeakMiB > 0) {
        const double r = oursPeakMiB / (double(k.bytes) / MiB);
        out << QStringLiteral("peak < 4x file %1 (%2x)")
                   .arg(r < 4 ? QStringLiteral("met") : QStringLiteral("**missed**"))
                   .arg(r, 0, 'f', 1);
    }
    return out.join(QStringLiteral("; "));
}

QString loadAverage()
{
    QFile f(QStringLiteral("/proc/loadavg"));
    return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll().split(' ').mid(0, 3).join(' '))
                                       : QStringLiteral("?");
}

// Runs every case for both programs; false when a run failed.
bool compare(Workspace &w, const Options &o, const QStringList &files, QFile &csv)
{
    QList<Case> cases{{QStringLiteral("start-up"), QString(), 0}};
    for (const QString &file : files) {
        const QFileInfo info(file);
        if (!info.isFile()) die(QStringLiteral("no such file: %1").arg(file));
        cases << Case{info.fileName(), info.absoluteFilePath(), info.size()};
    }
    const QList<Contender> contenders{{QStringLiteral("ours"), w.program(), true},
                                      {QStringLiteral("baseline"), o.baseline, false}};
    std::printf("comparison with %s, load average %s\n\n",
                qPrintable(QFileInfo(o.baseline).absoluteFilePath()), qPrintable(loadAverage()));
    if (csv.isOpen())
        csv.write("case,program,run,ok,to_idle_ms,cpu_to_idle_ms,idle_ms,wall_ms,cpu_ms,peak_mib,faults,"
                  "note\n");

    QStringList table{
        QStringLiteral("| case | file MiB | to idle ms, ours | baseline | ours/baseline | "
                       "cpu to idle ms, ours | baseline | ours/baseline | own idle ms, ours | baseline | "
                       "peak MiB, ours | baseline | ours/baseline | targets |"),
        QStringLiteral("|---|--:|--:|--:|--:|--:|--:|--:|--:|--:|--:|--:|--:|---|")};
    bool allOk = true;
    for (const Case &k : cases) {
        QList<QList<Sample>> samples(contenders.size());
        for (int i = 0; i < o.warmup + o.runs; ++i)
            for (qsizetype c = 0; c < contenders.size(); ++c) {
                const Sample sample = runContender(w, o, contenders[c], k, i + 1);
                if (i >= o.warmup) samples[c] << sample;
            }
        const QString size = k.file.isEmpty()
                                 ? QStringLiteral("no document")
                                 : QStringLiteral("%1 MiB").arg(double(k.bytes) / MiB, 0, 'f', 1);
        std::printf("%s (%s)\n", qPrintable(k.name), qPrintable(size));
        for (qsizetype c = 0; c < contenders.size(); ++c) {
            const QList<Sample> &runs = samples[c];
            const qsizetype ok =
                std::count_if(runs.begin(), runs.end(), [](const Sample &x) { return x.ok; });
            std::printf(" %s: %lld of %d runs ok\n", qPrintable(contenders[c].label),
                        static_cast<long long>(ok), o.runs);
            printSeries("to idle ms", runs, &Sample::toIdleMs, "start until the idle line appeared");
            printSeries("cpu idle ms", runs, &Sample::cpuToIdleMs, "CPU time used until then");
            printSeries("idle ms", runs, &Sample::idleMs, "its own count from main()");
            printSeries("wall ms", runs, &Sample::wallMs, "start to process end");
            printSeries("cpu ms", runs, &Sample::cpuMs, "user + system");
            printSeries("peak MiB", runs, &Sample::peakMiB, "resident");
            printSeries("faults", runs, &Sample::faults, "minor page faults");
            QSet<QString> notes;
            for (const Sample &x : runs)
                if (!x.note.isEmpty() && !notes.contains(x.note)) {
                    notes.insert(x.note);
                    std::printf("  %s: %s\n", x.ok ? "note" : "failed", qPrintable(x.note));
                }
            allOk = allOk && ok == o.runs;
            for (qsizetype i = 0; csv.isOpen() && i < runs.size(); ++i) {
                const Sample &x = runs[i];
                QString note = x.note;
                note.replace(QLatin1Char('"'), QStringLiteral("\"\""));
                csv.write(QStringLiteral("%1,%2,%3,%4,%5,%6,%7,%8,%9,%10,%11,\"%12\"\n")
                              .arg(k.name, contenders[c].label)
                              .arg(i + 1)
                              .arg(x.ok ? 1 : 0)
                              .arg(csvField(x.toIdleMs), csvField(x.cpuToIdleMs), csvField(x.idleMs),
                                   csvField(x.wallMs), csvField(x.cpuMs), csvField(x.peakMiB),
                                   csvField(x.faults), note)
                              .toUtf8());
            }
        }
        std::printf("\n");
        std::fflush(stdout);

        const double oursIdle = median(samples[0], &Sample::toIdleMs);
        const double baseIdle = median(samples[1], &Sample::toIdleMs);
        const double oursCpu = median(samples[0], &Sample::cpuToIdleMs);
        const double baseCpu = median(samples[1], &Sample::cpuToIdleMs);
        const double oursPeak = median(samples[0], &Sample::peakMiB);
        const double basePeak = median(samples[1], &Sample::peakMiB);
        const QStringList cells{k.name,
                                k.file.isEmpty() ? QStringLiteral("–") : figure(double(k.bytes) / MiB, 1),
                                figure(oursIdle),
                                figure(baseIdle),
                                ratio(oursIdle, baseIdle),
                                figure(oursCpu),
                                figure(baseCpu),
                                ratio(oursCpu, baseCpu),
                                figure(median(samples[0], &Sample::idleMs)),
                                figure(median(samples[1], &Sample::idleMs)),
                                figure(oursPeak, 1),
                                figure(basePeak, 1),
                                ratio(oursPeak, basePeak),
                                targets(k, oursIdle, baseIdle, oursPeak)};
        table << QStringLiteral("| ") + cells.join(QStringLiteral(" | ")) + QStringLiteral(" |");
    }
    std::printf("Medians of %d runs each, turn about; load average at the end %s.\n\n%s\n", o.runs,
                qPrintable(loadAverage()), qPrintable(table.join(QLatin1Char('\n'))));
    return allOk;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Times whole runs of HTML-pelvó in throwaway data folders: the scenarios named, or all of them."));
    parser.addHelpOption();
#ifdef PELVO_BENCH_PROGRAM
    const QString builtProgram = QStringLiteral(PELVO_BENCH_PROGRAM);
#else
    const QString builtProgram;
#endif
    // Name, help, value name, default.
    auto option = [](const char *name, const char *help, const char *value, const QString &byDefault) {
        return QCommandLineOption(QString::fromLatin1(name), QString::fromUtf8(help),
                                  QString::fromLatin1(value), byDefault);
    };
    const auto programOpt = option("program", "The program to time.", "path", builtProgram);
    const auto runsOpt =
        option("runs", "Measured runs per scenario (10; 5 with --compare).", "n", QStringLiteral("10"));
    const auto warmupOpt = option("warmup", "Unmeasured runs first (1).", "n", QStringLiteral("1"));
    const auto platformOpt = option("platform", "QT_QPA_PLATFORM of the program (offscreen).", "name",
                                    QStringLiteral("offscreen"));
    const auto timeoutOpt = option("timeout", "Seconds before a run is killed and counted failed (60).", "s",
                                   QStringLiteral("60"));
    const auto gapOpt = option("idle-gap",
                               "Milliseconds without work after which a running copy counts as "
                               "settled (300).",
                               "ms", QStringLiteral("300"));
    const auto csvOpt = option("csv", "Write every measured run to this file.", "file", QString());
    const QCommandLineOption keepOpt(QStringLiteral("keep"),
                                     QStringLiteral("Keep the work folder and its logs."));
    const QCommandLineOption listOpt(QStringLiteral("list"), QStringLiteral("List the scenarios."));
    const QCommandLineOption strictOpt(
        QStringLiteral("strict"),
        QStringLiteral("Fail a scenario whose feature the program lacks instead of skipping it."));
    const QCommandLineOption compareOpt(
        QStringLiteral("compare"),
        QStringLiteral("Compare with the baseline: start-up, then opening each file named (instead of "
                       "scenarios)."));
#ifdef PELVO_BENCH_BASELINE
    const QString builtBaseline = QStringLiteral(PELVO_BENCH_BASELINE);
#else
    const QString builtBaseline;
#endif
    const auto baselineOpt = option("baseline", "The baseline program of --compare.", "path", builtBaseline);
    parser.addOptions({programOpt, runsOpt, warmupOpt, platformOpt, timeoutOpt, gapOpt, csvOpt, keepOpt,
                       listOpt, strictOpt, compareOpt, baselineOpt});
    parser.addPositionalArgument(QStringLiteral("scenario"),
                                 QStringLiteral("Scenarios to run; with --compare, files to open."),
                                 QStringLiteral("[scenario...|file...]"));
    parser.process(app);

    const QList<Scenario> all = scenarios();
    if (parser.isSet(listOpt)) {
        for (const Scenario &s : all)
            std::printf("%-16s %s\n", qPrintable(s.name), qPrintable(s.about));
        return 0;
    }

    Options o;
    bool okRuns = false, okWarmup = false, okTimeout = false, okGap = false;
    o.program = parser.value(programOpt);
    o.platform = parser.value(platformOpt);
    o.runs = parser.value(runsOpt).toInt(&okRuns);
    o.warmup = parser.value(warmupOpt).toInt(&okWarmup);
    o.timeoutMs = parser.value(timeoutOpt).toDouble(&okTimeout) * 1000;
    o.idleGapMs = parser.value(gapOpt).toDouble(&okGap);
    o.csv = parser.value(csvOpt);
    o.keep = parser.isSet(keepOpt);
    o.strict = parser.isSet(strictOpt);
    o.baseline = parser.value(baselineOpt);
    const bool comparing = parser.isSet(compareOpt);
    if (comparing && !parser.isSet(runsOpt)) o.runs = 5;
    if (!okRuns || o.runs < 1 || !okWarmup || o.warmup < 0 || !okTimeout || o.timeoutMs <= 0 || !okGap ||
        o.idleGapMs <= 0)
        die(QStringLiteral("--runs, --warmup, --timeout and --idle-gap take positive numbers"));
    if (o.program.isEmpty() || !QFileInfo(o.program).isExecutable())
        die(QStringLiteral("no program to time (--program): %1").arg(o.program));
    if (comparing && (o.baseline.isEmpty() || !QFileInfo(o.baseline).isExecutable()))
        die(QStringLiteral("no baseline program (--baseline): %1").arg(o.baseline));

    QList<Scenario> chosen;
    for (const QString &name : comparing ? QStringList() : parser.positionalArguments()) {
        const auto named = [&name](const Scenario &s) { return s.name == name; };
        const auto it = std::find_if(all.begin(), all.end(), named);
        if (it == all.end()) die(QStringLiteral("no scenario %1 (--list shows them)").arg(name));
        chosen << *it;
    }
    if (chosen.isEmpty()) chosen = all;

    QTemporaryDir root(QDir::tempPath() + QStringLiteral("/pelvo-procbench-XXXXXX"));
    if (!root.isValid()) die(QStringLiteral("cannot make a work folder"));
    root.setAutoRemove(!o.keep);
    Workspace w(o, root.path());

    QFile csv(o.csv);
    if (!o.csv.isEmpty() && !csv.open(QIODevice::WriteOnly | QIODevice::Truncate))
        die(QStringLiteral("cannot write %1").arg(o.csv));

    std::printf("program %s, platform %s, %d runs after %d warm-up, %d cores\n%s",
                qPrintable(QFileInfo(o.program).absoluteFilePath()), qPrintable(o.platform), o.runs, o.warmup,
                int(std::thread::hardware_concurrency()), comparing ? "" : "\n");
    std::fflush(stdout);
    if (comparing) {
        const bool ok = compare(w, o, parser.positionalArguments(), csv);
        if (o.keep) std::printf("work folder kept: %s\n", qPrintable(root.path()));
        return ok ? 0 : 1;
    }
    if (csv.isOpen())
        csv.write("scenario,run,ok,wall_ms,to_idle_ms,cpu_to_idle_ms,cpu_ms,peak_mib,faults,idle_ms,shown_ms,"
                  "note\n");

    bool allOk = true;
    QMap<QString, QList<Sample>> byScenario; // for the hand-off's comparison with a normal start
    for (const Scenario &s : chosen) {
        QList<Sample> samples;
        QString remark, failure, missing;
        if (s.prepare) {
            for (int i = 0; i < o.warmup + o.runs; ++i) {
                const Sample sample = runOnce(w, o, s, i + 1);
                if (i >= o.warmup) samples << sample;
            }
        } else {
            samples = runHandoff(w, o, s, &remark, &failure, &missing);
        }
        if (!missing.isEmpty() && !o.strict) {
            std::printf("%s: SKIPPED, not in this build (--strict fails it)\n  %s\n\n", qPrintable(s.name),
                        qPrintable(missing));
            std::fflush(stdout);
            continue;
        }
        if (!missing.isEmpty()) failure = missing;
        byScenario[s.name] = samples;
        report(s, samples, o.runs);
        if (!remark.isEmpty()) std::printf("  %s\n", qPrintable(remark));
        if (!failure.isEmpty()) std::printf("  failed: %s\n", qPrintable(failure));
        std::printf("\n");
        std::fflush(stdout);
        const bool everyRunOk =
            std::all_of(samples.begin(), samples.end(), [](const Sample &x) { return x.ok; });
        allOk = allOk && failure.isEmpty() && samples.size() == o.runs && everyRunOk;
        for (qsizetype i = 0; csv.isOpen() && i < samples.size(); ++i) {
            const Sample &x = samples[i];
            QString note = x.note;
            note.replace(QLatin1Char('"'), QStringLiteral("\"\""));
            csv.write(QStringLiteral("%1,%2,%3,%4,%5,%6,%7,%8,%9,%10,%11,\"%12\"\n")
                          .arg(s.name)
                          .arg(i + 1)
                          .arg(x.ok ? 1 : 0)
                          .arg(csvField(x.wallMs), csvField(x.toIdleMs), csvField(x.cpuToIdleMs),
                               csvField(x.cpuMs), csvField(x.peakMiB), csvField(x.faults), csvField(x.idleMs),
                               csvField(x.shownMs), note)
                          .toUtf8());
        }
    }
    reportHandoffShare(byScenario);
    if (o.keep) std::printf("work folder kept: %s\n", qPrintable(root.path()));
    return allOk ? 0 : 1;
}
