#include "testenv.h"

#include "document.h"

#include <QAction>
#include <QFile>
#include <QTest>

namespace pelvo {

TestEnv::TestEnv()
{
    qputenv("PELVO_DATA_DIR", m_data.path().toUtf8());
}

TestEnv::~TestEnv()
{
    if (m_main) {
        // Leave without questions so no test can hang here.
        m_main->setAnswerNoToAll(true);
        m_main->close();
    }
}

TfrmMain &TestEnv::start()
{
    if (m_main) {
        m_main->setAnswerNoToAll(true);
        m_main->close();
        m_main.reset();
    }
    m_main = std::make_unique<TfrmMain>(ui, dataFolder());
    m_main->show();
    m_main->formShow(nullptr);
    return *m_main;
}

bool TestEnv::close()
{
    const bool closed = m_main->close();
    if (closed)
        m_main.reset();
    return closed;
}

void TestEnv::writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
        qFatal("cannot write fixture %s", qPrintable(path));
}

QByteArray TestEnv::readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

Document *TestEnv::html() const { return m_main->html(); }

void TestEnv::trigger(const char *actionId)
{
    QAction *a = m_main->actions().find(QLatin1String(actionId));
    if (!a)
        qFatal("no action %s", actionId);
    a->trigger();
}

bool TestEnv::enabled(const char *actionId) const
{
    QAction *a = m_main->actions().find(QLatin1String(actionId));
    return a && a->isEnabled();
}

QString TestEnv::text(Document *doc) const { return doc ? doc->text() : QString(); }

} // namespace pelvo
