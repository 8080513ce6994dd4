#pragma once
// A real main window on a temporary data folder, answering through a ScriptedUi.

#include "mainwindow.h"
#include "scriptedui.h"

#include <QByteArray>
#include <QTemporaryDir>
#include <memory>

namespace pelvo {

class Document;

class TestEnv
{
public:
    TestEnv();
    ~TestEnv();

    // Create the window and run start-up (formShow). Any earlier window is closed first.
    TfrmMain &start();
    // Close the window through the two-stage close; true when it closed.
    bool close();
    TfrmMain &main() { return *m_main; }
    ScriptedUi ui;

    QString dataFolder() const { return m_data.path() + QLatin1Char('/'); }
    // A path under the temporary folder (not the data folder), for the user's own documents.
    QString userPath(const QString &name) const { return m_user.path() + QLatin1Char('/') + name; }
    static void writeFile(const QString &path, const QByteArray &bytes);
    static QByteArray readFile(const QString &path);

    // An HTML document holding `text`, written in Windows-1250 to the user folder as `name` and opened,
    // with the window active and the editor focused; null when any of that failed.
    Document *openActive(const QString &text, const QString &name = QStringLiteral("doc.html"));

    // Shortcuts into the window.
    Document *html() const;
    void trigger(const char *actionId);
    bool enabled(const char *actionId) const;
    QString text(Document *doc) const;

private:
    QTemporaryDir m_data;
    QTemporaryDir m_user;
    std::unique_ptr<TfrmMain> m_main;
};

// Selects `length` characters from character `start`.
void select(Document *doc, qint64 start, qint64 length);
// A real double click on the character at `index`, as the user makes it.
void doubleClick(Document *doc, qint64 index);

} // namespace pelvo
