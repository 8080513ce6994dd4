/*
 * Runs a real main window for a test, with its own temporary folders and a scripted user, and
 * offers shortcuts for files, actions and the editor. start() must come before anything that
 * touches the window, and again after a close() that succeeded, since that destroys it. The window
 * is the last member, so it is destroyed while the scripted user and the folders still exist.
 */
#include "testenv.h"

#include "document.h"
#include "documenttabs.h"
#include "textcodec.h"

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
    // The old window goes before the new one is made, so two never share the data folder. The
    // folder itself is kept, so a second start() finds the files the first one left.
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
    // A refused close keeps the window, and the test can go on using it.
    if (closed) m_main.reset();
    return closed;
}

void TestEnv::writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    // A partial write counts as a failure too, so no test runs on a cut-off fixture.
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
        qFatal("cannot write fixture %s", qPrintable(path));
}

QByteArray TestEnv::readFile(const QString &path)
{
    QFile f(path);
    // A file that cannot be opened gives the same result as an empty one.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

Document *TestEnv::html() const
{
    return m_main->currentDocument();
}

void TestEnv::trigger(const char *actionId)
{
    QAction *a = m_main->actions().find(QLatin1String(actionId));
    // An unknown id aborts the run here, while enabled() just answers false for it.
    if (!a) qFatal("no action %s", actionId);
    a->trigger();
}

bool TestEnv::enabled(const char *actionId) const
{
    QAction *a = m_main->actions().find(QLatin1String(actionId));
    return a && a->isEnabled();
}

QString TestEnv::text(Document *doc) const
{
    return doc ? doc->text() : QString();
}

Document *TestEnv::openActive(const QString &text, const QString &name)
{
    const QString path = userPath(name);
    writeFile(path, toWindows1250(text));
    Document *doc = m_main->tabs().ujBetolt(path, 0, NewKind::Open);
    // Catches text that did not survive the trip through Windows-1250 and back.
    if (!doc || doc->text() != text) return nullptr;
    m_main->activateWindow();
    if (!QTest::qWaitForWindowActive(m_main.get())) return nullptr;
    doc->setFocus();
    return doc;
}

void select(Document *doc, qint64 start, qint64 length)
{
    doc->setSelectionStartIndex(start);
    doc->setSelectionLengthIndex(length);
}

void doubleClick(Document *doc, qint64 index)
{
    // Scintilla counts positions in bytes, so the character index is converted first. The two
    // pixels added below move the point from the character's corner to its inside.
    const long pos = doc->positionFromCharIndex(index);
    const QPoint at(int(doc->SendScintilla(QsciScintillaBase::SCI_POINTXFROMPOSITION, 0UL, pos)) + 2,
                    int(doc->SendScintilla(QsciScintillaBase::SCI_POINTYFROMPOSITION, 0UL, pos)) + 2);
    // A user's double click begins with a complete single click, so the editor is sent that first.
    QTest::mousePress(doc->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseRelease(doc->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(doc->viewport(), Qt::LeftButton, {}, at);
}

} // namespace pelvo
