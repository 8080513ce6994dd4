/*
 * Prepares an isolated environment for a child process in the constructor, then starts, waits for
 * and if need be kills that process. setVariable() and shareRuntime() only change stored values,
 * which run() hands to the process, so they must be called before it to have an effect on that
 * start.
 */
#include "programprocess.h"

#include <QDir>

namespace pelvo {

ProgramProcess::ProgramProcess(const QString &dataFolder, const QString &program)
    : m_program(program.isEmpty() ? builtProgram() : program),
      m_environment(QProcessEnvironment::systemEnvironment())
{
    if (!m_scratch.isValid() || !m_runtime.isValid()) qFatal("cannot make the program's temporary folders");
    m_dataFolder = dataFolder.isEmpty() ? m_scratch.filePath(QStringLiteral("data/")) : dataFolder;
    // Code that appends a file name can rely on the closing slash: "/a/b" becomes "/a/b/".
    if (!m_dataFolder.endsWith(u'/')) m_dataFolder += u'/';
    QDir().mkpath(m_dataFolder);
    QDir().mkpath(m_scratch.filePath(QStringLiteral("tmp")));
    m_environment.insert(QStringLiteral("PELVO_DATA_DIR"), m_dataFolder);
    m_environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    m_environment.insert(QStringLiteral("TMPDIR"), m_scratch.filePath(QStringLiteral("tmp")));
    // Variables of the test's own run that would change how the program behaves.
    m_environment.remove(QStringLiteral("PELVO_EXIT_WHEN_IDLE"));
    // These are removed only here, so a test can still set them later with setVariable().
    m_environment.remove(QStringLiteral("PELVO_TEST_SCRIPT"));
}

ProgramProcess::~ProgramProcess()
{
    // A program still running when its test ends (a failed check) must not outlive the folders.
    if (state() != NotRunning) {
        // The temporary folders are members and are destroyed before the QProcess base, so the
        // program has to be stopped here.
        kill();
        waitForFinished(10000);
    }
}

QString ProgramProcess::builtProgram()
{
    return QStringLiteral(PELVO_PROGRAM);
}

void ProgramProcess::shareRuntime(const QString &folder)
{
    m_sharedRuntime = folder;
}

void ProgramProcess::setVariable(const QString &name, const QString &value)
{
    // Null and empty differ: QString() removes the variable, while "" sets it to an empty value.
    if (value.isNull())
        m_environment.remove(name);
    else
        m_environment.insert(name, value);
}

QString ProgramProcess::runtimeFolder() const
{
    return m_sharedRuntime.isEmpty() ? m_runtime.path() : m_sharedRuntime;
}

bool ProgramProcess::run(const QStringList &arguments)
{
    // Works on a copy, so the runtime folder is chosen afresh at each start and overrides an
    // XDG_RUNTIME_DIR given through setVariable().
    QProcessEnvironment environment = m_environment;
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtimeFolder());
    setProcessEnvironment(environment);
    start(m_program, arguments);
    return waitForStarted();
}

bool ProgramProcess::finish(int ms)
{
    if (waitForFinished(ms)) return true;
    kill();
    // Waits for the killed process to be gone; the result stays false however this ends.
    waitForFinished(10000);
    return false;
}

} // namespace pelvo
