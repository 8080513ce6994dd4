/*
 * Hands work to programs and services outside the editor and reports to the user when a start
 * fails. What gets opened is worked out from the selection in the active editor, the current
 * document's folder or the stored settings, read afresh when a command runs. Launches and message
 * boxes go through Shell. The class is also the host of the find-in-files window, which calls
 * openHit to bring a result back into an editor tab.
 */
#include "externaltoolcommands.h"

#include "actionregistry.h"
#include "document.h"
#include "documenttabs.h"
#include "editcommands.h"
#include "externaltools.h"
#include "paths.h"
#include "programaddresses.h"
#include "settingscommands.h"
#include "settingsrecord.h"
#include "shell.h"

#include <QDir>
#include <QFileInfo>
#include <QMainWindow>
#include <QUrl>

namespace pelvo {

ExternalToolCommands::ExternalToolCommands(Shell &shell, ActionRegistry &actions, DocumentTabs &tabs,
                                           EditCommands &edit, SettingsCommands &settings)
    : QObject(&shell.mainWindow()), m_shell(shell), m_tabs(tabs), m_edit(edit), m_settings(settings)
{
    actions.add({"Action32",
                 "Kép&szerkesztő",
                 "Műveletek",
                 {},
                 Tier::AnyDocument,
                 "Képszerkesztő megnyitása|A beállított képszerkesztő program megnyitása (Módosítás: "
                 "Programbeállítások > Program fül )"},
                [this] { editSelectedPicture(); });
    actions.add({"aAllomany",
                 "&Állományok keresése",
                 "Keresés",
                 {},
                 Tier::NoDocument,
                 "Állománykeresés|Állományok keresése egy mappában név és tartalom szerint"},
                [this] { aAllomanyExecute(); });
    actions.add({"aSzamitogep",
                 "&Számítógépek keresése",
                 "Keresés",
                 {},
                 Tier::NoDocument,
                 "Számítógép-keresés|A hálózat számítógépeinek megjelenítése a fájlkezelőben"},
                [this] { aSzamitogepExecute(); });
    m_internet = actions.add({"aInternet", "Keresés az &Interneten", "Keresés", {}, Tier::NoDocument, ""},
                             [this] { aInternetExecute(); });
    actions.add({"aMunka", "&Munkakönyvtár megnyitása", "Állománykezelés", QKeySequence(Qt::ALT | Qt::Key_X),
                 Tier::AnyDocument,
                 "Állománykezelés|Az aktuális dokumentumot tartalmazó könyvtár megnyitása"},
                [this] { aMunkaExecute(); });
    // The addresses are read at start-up and changed in the settings: the hint follows them.
    connect(&actions, &ActionRegistry::tierApplied, this, [this] { updateSearchHint(); });
    // A second refresh as the pointer reaches the action, so that an address changed since the
    // last tierApplied is picked up.
    connect(m_internet, &QAction::hovered, this, [this] { updateSearchHint(); });
    // The action was added with an empty hint and neither signal has fired for it yet, so the
    // first text is set here.
    updateSearchHint();
}

ExternalToolCommands::~ExternalToolCommands() = default;

void ExternalToolCommands::updateSearchHint()
{
    const QString site = m_shell.addresses().webSearch;
    // The hint has a short and a long part divided by "|". The status tip gets the whole string,
    // the tool tip only section 0, "Keresés az Interneten".
    const QString hint = QStringLiteral("Keresés az Interneten|") +
                         (site.isEmpty() ? QStringLiteral("Nincs beállítva internetes keresőoldal")
                                         : QStringLiteral("A keresőoldal megnyitása: ") + site);
    m_internet->setStatusTip(hint);
    m_internet->setToolTip(hint.section(QLatin1Char('|'), 0, 0));
}

QString ExternalToolCommands::documentFolder() const
{
    return m_tabs.currentFolder();
}

void ExternalToolCommands::setUpImageEditor()
{
    // The settings are opened before the browse is started on their page; keep this order.
    m_settings.open(2);
    m_settings.page().browseImageEditor();
}

void ExternalToolCommands::startImageEditor(const QString &picture)
{
    const QString editor = configuredImageEditor(m_shell.settings().imageEditor);
    QStringList arguments;
    // The path is one element of the argument list, so spaces in it need no quoting. An empty
    // picture adds no argument, and the editor starts without a file.
    if (!picture.isEmpty()) arguments << QDir::toNativeSeparators(picture);
    if (!m_shell.ui().startProgram(editor, arguments))
        m_shell.ask(MsgKind::Error, programNotStartedMessage(editor), Ok);
}

void ExternalToolCommands::editSelectedPicture()
{
    // The editor is checked before the selection is looked at. After setting one up the command
    // ends, and the user has to run it again to open the picture.
    if (configuredImageEditor(m_shell.settings().imageEditor).isEmpty()) {
        if (m_shell.ask(MsgKind::Confirmation, imageEditorQuestion(), Yes | No) == Yes) setUpImageEditor();
        return;
    }
    // The table's cell editor names the picture while it is the insertion target.
    const Document *target = m_edit.target();
    const QString selection = target ? target->selectedText() : QString();
    QString picture;
    // Without a selection the editor starts empty. A selection that does not lead to an existing
    // file stops the command with an error instead of starting the editor with a bad path.
    if (!selection.isEmpty()) {
        picture = selectedImagePath(selection, documentFolder());
        if (!QFileInfo(picture).isFile()) {
            m_shell.ask(MsgKind::Error, QStringLiteral("A kijelölt képállomány nem található!"), Ok);
            return;
        }
    }
    startImageEditor(picture);
}

FindInFilesWindow &ExternalToolCommands::findInFiles()
{
    // One window is made and then reused. It receives this object as its FindInFilesHost; the
    // conversion works here because the private base is accessible inside the class.
    if (!m_findInFiles) m_findInFiles = new FindInFilesWindow(*this);
    return *m_findInFiles;
}

void ExternalToolCommands::aAllomanyExecute()
{
    // The current document's folder is passed on every opening, so a window made earlier still
    // learns of a change of document.
    findInFiles().open(documentFolder());
}

void ExternalToolCommands::aSzamitogepExecute()
{
    // Whether this scheme can be opened depends on the desktop, so a refusal is reported as
    // information and not as an error.
    if (!m_shell.ui().openUrl(QUrl(QStringLiteral("network:///"))))
        m_shell.ask(MsgKind::Information,
                    QStringLiteral("A hálózat számítógépei nem jeleníthetők meg: az asztali környezet nem "
                                   "kínál ilyen szolgáltatást."),
                    Ok);
}

void ExternalToolCommands::aInternetExecute()
{
    const QString site = m_shell.addresses().webSearch;
    if (site.isEmpty()) {
        m_shell.ask(MsgKind::Information,
                    QStringLiteral("Nincs megadva internetes keresőoldal.\r\nA címét a Programbeállítások "
                                   "\"Egyebek\" lapján adhatod meg."),
                    Ok);
        return;
    }
    // fromUserInput also accepts an address typed without a scheme and adds one.
    if (!m_shell.ui().openUrl(QUrl::fromUserInput(site)))
        m_shell.ask(MsgKind::Error, QStringLiteral("A keresőoldal nem nyitható meg:\r\n") + site, Ok);
}

void ExternalToolCommands::aMunkaExecute()
{
    Document *doc = m_tabs.currentDocument();
    // The document serves only as a guard: without an open one the command does nothing.
    if (!doc) return;
    const Document *target = m_edit.target();
    // The selection is handed over along with the document's folder, so the result may come from
    // typed text; that is why it is checked to be a real folder before opening.
    const QString folder = workingFolder(target ? target->selectedText() : QString(), documentFolder());
    if (!QFileInfo(folder).isDir()) {
        m_shell.ask(MsgKind::Error,
                    QStringLiteral("A következő mappa nem található:\r\n") + QDir::toNativeSeparators(folder),
                    Ok);
        return;
    }
    if (!m_shell.ui().openUrl(QUrl::fromLocalFile(folder)))
        m_shell.ask(MsgKind::Error,
                    QStringLiteral("A mappát nem sikerült megnyitni a fájlkezelőben:\r\n") +
                        QDir::toNativeSeparators(folder),
                    Ok);
}

QWidget *ExternalToolCommands::mainWindow() const
{
    return &m_shell.mainWindow();
}

UserInterface &ExternalToolCommands::ui() const
{
    return m_shell.ui();
}

void ExternalToolCommands::openHit(const FileSearchHit &hit)
{
    // If the file could not be loaded, the windows and the selection stay as they are.
    if (!m_tabs.ujBetolt(hit.path, 0, NewKind::Open)) return;
    // The hit's tab is now the current one; its editor is where the hit is selected.
    Document *doc = m_edit.documentToEdit();
    if (!doc) return;
    // Hit lines count from 1, the editor's from 0. The text in the tab may have fewer lines than
    // the searched file had; a line out of range skips the selection, but the window still comes
    // forward.
    if (hit.line > 0 && hit.line <= doc->lines()) {
        const int line = hit.line - 1;
        const QString text = doc->text(line);
        const long lineStart = doc->SendScintilla(QsciScintillaBase::SCI_POSITIONFROMLINE, line);
        // Hit columns count characters, Scintilla positions count UTF-8 bytes. In "ár: kép" a hit
        // at column 4 with length 3 has 5 bytes before it and is 4 bytes long, so the selection
        // runs from lineStart + 5 to lineStart + 9.
        const long from = lineStart + long(text.left(hit.column).toUtf8().size());
        const long to = from + long(text.mid(hit.column, hit.length).toUtf8().size());
        doc->SendScintilla(QsciScintillaBase::SCI_SETSEL, from, to);
        doc->SendScintilla(QsciScintillaBase::SCI_SCROLLCARET);
    }
    // The search window may be in front, so the main window is raised and activated before the
    // editor takes the focus.
    m_shell.mainWindow().raise();
    m_shell.mainWindow().activateWindow();
    doc->setFocus();
}

} // namespace pelvo
