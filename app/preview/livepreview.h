#pragma once
// The live preview ("Élő előnézet"): the current HTML document's page in a pane beside (or below) the
// editor, updated from the unsaved text as the user types, nothing written to disk. It follows the caret,
// a Ctrl+click in the page puts the caret on the element's line, and an open style sheet's edits show at
// once. Whether the pane is on is kept per document type.
//
// The browser view comes from the preview module, loaded on first use as the test view loads it.

#include <QObject>
#include <QPointer>
#include <QString>

class QAction;
class QLabel;
class QSplitter;
class QTimer;
class QWidget;

namespace pelvo {

class ActionRegistry;
class Document;
class DocumentTabs;
class LivePreviewView;
class PreviewModule;
class Shell;
struct ProgramOptions;

class LivePreview : public QObject
{
    Q_OBJECT
public:
    LivePreview(Shell &shell, ActionRegistry &actions, DocumentTabs &tabs, PreviewModule &module,
                ProgramOptions &options);
    ~LivePreview() override;

    // A splitter holding `documents` and the pane: the window's central widget.
    QWidget *wrap(QWidget *documents);

    // The action: the pane on or off for the current document's type.
    void aEloElonezetExecute();
    // The options changed (scripts, the pane's place).
    void applyOptions();

    QWidget *pane() const { return m_pane; }
    // The browser view (made on the pane's first HTML page), or null.
    LivePreviewView *view() const { return m_view; }
    // The document whose page the pane shows, or null.
    Document *shownDocument() const { return m_shown; }
    // How long the page may not answer before the pane offers to stop it.
    void setUnresponsiveAfter(int ms) { m_unresponsiveMs = ms; }

private:
    void sync();
    void show(Document *doc);
    void showPane();
    bool ensureView();
    void watch(Document *doc);
    void textChanged(Document *doc);
    void sendUpdate();
    QString pagePath(const Document *doc) const;
    QStringList roots(const Document *doc) const;
    bool isOnFor(const Document *doc) const;
    void remember(int typeCode, bool on);

    Shell &m_shell;
    DocumentTabs &m_tabs;
    PreviewModule &m_module;
    ProgramOptions &m_options;
    QAction *m_action;
    QSplitter *m_splitter = nullptr;
    QWidget *m_pane;
    QWidget *m_hungBar;
    QLabel *m_notice;
    LivePreviewView *m_view = nullptr;
    QPointer<Document> m_shown;
    QTimer *m_updateTimer;
    QTimer *m_revealTimer;
    QTimer *m_styleTimer;
    QStringList m_changedStyleSheets;
    int m_revealLine = -1;
    int m_unresponsiveMs = 3000;
};

} // namespace pelvo
