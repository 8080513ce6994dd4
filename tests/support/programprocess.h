#pragma once
// The real program (the built executable) in a process of its own, on the offscreen platform, with a data
// folder (PELVO_DATA_DIR), a runtime folder (XDG_RUNTIME_DIR) and a temporary folder (TMPDIR) of its own.
// The runtime folder is where a start looks for a running copy to hand its files to: with one of its own,
// a copy of the editor open on the same machine never receives a test's start. Copies that should find
// each other share one runtime folder (sharedRuntime).

#include <QProcess>
#include <QTemporaryDir>

#include <memory>

namespace pelvo {

class ProgramProcess : public QProcess
{
public:
    // `dataFolder` empty: a fresh one inside this process's scratch folder. `program` empty: the built
    // html-pelvo.
    explicit ProgramProcess(const QString &dataFolder = {}, const QString &program = {});
    ~ProgramProcess() override;

    // The built executable the tests run.
    static QString builtProgram();

    // Uses `folder` as the runtime folder instead of its own (for copies that must find each other).
    void shareRuntime(const QString &folder);
    // Sets (or, with a null value, removes) one variable of the program's environment.
    void setVariable(const QString &name, const QString &value);

    // Starts the program with `arguments`; false (with errorString()) when it did not start.
    bool run(const QStringList &arguments = {});
    // Waits up to `ms` for the end; one still running then is killed. True when it ended by itself.
    bool finish(int ms);

    QString dataFolder() const { return m_dataFolder; }
    QString runtimeFolder() const;
    QString scratchFolder() const { return m_scratch.path(); }

private:
    QString m_program;
    QString m_dataFolder;
    QTemporaryDir m_scratch;
    QTemporaryDir m_runtime;
    QString m_sharedRuntime;
    QProcessEnvironment m_environment;
};

} // namespace pelvo
