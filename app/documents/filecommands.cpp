/*
 * Carries out the commands that open, create, save and close documents, and the one that replaces
 * a template file. The constructor binds each command to an action and keeps those actions enabled
 * or disabled as the tabs change. Saving runs through one path: save-as only settles name, type
 * and folder and then calls the plain save, which sends an unnamed document back to save-as.
 * Closing relies on the document's modified flag, which a successful save clears, to learn whether
 * it may go on. The commands work on the current tab, so the close-all loop drives the single
 * close repeatedly.
 */
#include "filecommands.h"

#include "atomicfile.h"
#include "document.h"
#include "documenttabs.h"
#include "filecheck.h"
#include "paths.h"
#include "reopenmenu.h"
#include "shell.h"
#include "textcodec.h"

#include <QFile>
#include <QFileInfo>
#include <QMainWindow>
#include <QTabWidget>

namespace pelvo {

namespace {
// One row per entry of the save dialog's filter list. Row order must match saveFilters(), because
// the dialog's answer is used as a position in this table.
struct SaveFilter
{
    // Holds the leading dot, since it is appended to the path as it stands.
    const char *extension;
    int typeCode;
};
// By filter number from 1.
constexpr SaveFilter SaveFilterTable[] = {
    {".html", TypeHtml}, {".htm", TypeHtml}, {".js", TypeJavaScript}, {".php", TypePhp},   {".css", TypeCss},
    {".java", TypeJava}, {".xml", TypeXml},  {".tbl", TypeTable},     {".txt", TypeOther}, {"", TypeOther}};

// Gives the filter to preselect for a document's type, as a position counted from 1. TypeTable
// gives 8, which is row index 7, ".tbl". TypeHtml always gives 1, so ".htm" is never preselected,
// and unlisted types fall to 9, ".txt". A row added or moved in the table means changing these
// numbers too.
int filterForType(int typeCode)
{
    switch (typeCode) {
    case TypeHtml:
        return 1;
    case TypeJavaScript:
        return 3;
    case TypePhp:
        return 4;
    case TypeCss:
        return 5;
    case TypeJava:
        return 6;
    case TypeXml:
        return 7;
    case TypeTable:
        return 8;
    default:
        return 9;
    }
}

// A path with no regular file behind it counts as writable, so a document whose file was deleted
// goes on to the normal write. Only the owner's write bit is looked at.
bool isReadOnlyFile(const QString &path)
{
    const QFileInfo info(path);
    return info.isFile() && !(info.permissions() & QFileDevice::WriteOwner);
}
} // namespace

// The main window is the QObject parent and so deletes this object. The shell, tabs and reopen
// menu are held by reference and must outlive it.
FileCommands::FileCommands(Shell &shell, ActionRegistry &actions, DocumentTabs &tabs, ReopenMenu &reopen)
    : QObject(&shell.mainWindow()), m_shell(shell), m_tabs(tabs), m_reopen(reopen)
{
    // Joined without a separator, so the data folder has to end in one.
    m_openFolder = m_shell.dataFolder() + QStringLiteral("Webhelyek");
    ActionRegistry &r = actions;
    r.add({"aMegnyit", "&Megnyit", "Állomány", QKeySequence(Qt::CTRL | Qt::Key_O), Tier::NoDocument,
           "Ctrl+O - Állomány megnyitása"},
          [this] { aMegnyitExecute(); });
    // The returned actions are kept only where their enabled state is changed later; the others
    // are left to the registry.
    m_new[0] = r.add({"aUjHtml", "&Html dokumentum", "Állomány", QKeySequence(Qt::CTRL | Qt::Key_N),
                      Tier::NoDocument, "Ctrl+N - Új HTML dokumentum"},
                     [this] { aUjHtmlExecute(); });
    m_new[1] = r.add({"aUjPHP", "&PHP állomány", "Állomány", {}, Tier::NoDocument, "Új PHP állomány"},
                     [this] { aUjPHPExecute(); });
    m_new[2] = r.add({"aUjUres", "&Üres állomány", "Állomány", {}, Tier::NoDocument, "Új üres állomány"},
                     [this] { aUjUresExecute(); });
    m_save = r.add({"aMentes", "&Mentés", "Állomány", QKeySequence(Qt::CTRL | Qt::Key_S), Tier::AnyDocument,
                    "Ctrl+S - Mentés"},
                   [this] { aMentesExecute(); });
    r.add({"aMentesMaskent", "M&entés másként...", "Állomány", {}, Tier::AnyDocument, "Mentés új néven"},
          [this] { mentMaskent(); });
    r.add({"aSablonMent", "&Sablonállományként", "Állomány", {}, Tier::AnyDocument, "Mentés sablonként"},
          [this] { aSablonMentExecute(); });
    m_close = r.add({"aBezar", "&Bezárás", "Állomány", QKeySequence(Qt::CTRL | Qt::Key_F4), Tier::AnyDocument,
                     "Ctrl+F4 - Az aktuális dokumentum bezárása"},
                    [this] { aBezarExecute(); });
    m_closeAll = r.add(
        {"aMindBezar", "M&ind bezárja", "Állomány", {}, Tier::AnyDocument, "Minden dokumentum bezárása"},
        [this] { aMindBezarExecute(); });

    // Saving is offered only while the document reporting its state has unsaved changes.
    connect(&tabs, &DocumentTabs::stateChanged, this,
            [this](Document *doc) { m_save->setEnabled(doc->isModified()); });
    connect(&tabs, &DocumentTabs::newDocumentsAllowed, this, [this](bool allowed) {
        for (QAction *a : m_new)
            a->setEnabled(allowed);
    });
    // A close request from the tabs goes through the action, so it is ignored whenever the command
    // itself is disabled.
    connect(&tabs, &DocumentTabs::closeRequested, this, [this] {
        if (m_close->isEnabled()) m_close->trigger();
    });
    // Without a document the two close commands stay available (they do nothing then).
    connect(&actions, &ActionRegistry::tierApplied, this, [this] {
        if (m_tabs.currentDocument()) return;
        m_close->setEnabled(true);
        m_closeAll->setEnabled(true);
    });
}

QString FileCommands::openFilters()
{
    return QStringLiteral(
        "HTML állományok (.htm , .html )|*.htm; *.html|JavaScript állományok (.js)|*.js|PHP állományok "
        "(*.php,*.php3,*.phtml,*.inc)|*.php; *.php3; *.phtml; *.inc|Stílus állományok (*.css)|*.css|Java "
        "állományok (*.java)|*.java|XML állományok (*.xml)|*.xml|Szöveges állományok (.txt)|*.txt|Html-pelvó "
        "táblázat (.tbl)|*.tbl|Minden állomány|*.*");
}

// The order here is the numbering used by SaveFilterTable and filterForType(): entry 1 is ".html",
// entry 10 is all files. Change the three together.
QString FileCommands::saveFilters()
{
    return QStringLiteral(
        "Webállomány (.html )|*.html|Win 3.1-es webállomány (.htm)|*.htm|JavaScript állományok "
        "(.js)|*.js|PHP "
        "állományok (*.php)|*.php;|Stílus állományok (*.css)|*.css|Java állományok (*.java)|*.java|XML "
        "állományok (*.xml)|*.xml|Html-pelvó táblázat (.tbl)|*.tbl|Szöveges állományok (.txt)|*.txt|Minden "
        "állomány|*.*");
}

void FileCommands::aMegnyitExecute()
{
    FileDialogRequest req;
    req.caption = QStringLiteral("Megnyitás");
    // With the option at 1 and a document open, the dialog starts in that document's folder.
    // Otherwise it starts in the folder last opened from.
    req.folder = m_shell.settings().option(Option::BrowseFromDocumentFolder) == 1 && m_tabs.currentDocument()
                     ? htmlUt(true, m_tabs.currentDocument()->path(), m_shell.dataFolder())
                     : m_openFolder;
    req.filters = openFilters();
    req.multiple = true;
    const FileDialogAnswer answer = m_shell.ui().openFiles(&m_shell.mainWindow(), req);
    for (const QString &file : answer.files)
        m_tabs.ujBetolt(file, 0, NewKind::Open);
    // The last chosen file decides the next starting folder; a cancelled dialog leaves it as it
    // was.
    if (!answer.files.isEmpty()) m_openFolder = QFileInfo(answer.files.last()).absolutePath();
}

void FileCommands::aUjHtmlExecute()
{
    m_tabs.ujBetolt(QString(), 0, NewKind::Html);
    m_tabs.change();
}

void FileCommands::aUjPHPExecute()
{
    m_tabs.ujBetolt(QString(), 0, NewKind::Php);
}
void FileCommands::aUjUresExecute()
{
    m_tabs.ujBetolt(QString(), 0, NewKind::Text);
}

// Encodes the document and writes it to the path, showing any write error itself, so callers only
// need to stop on false. It leaves the modified flag alone: clearing it is the caller's job after
// success.
bool FileCommands::writeDocument(Document *doc, const QString &path)
{
    QByteArray bytes;
    char32_t bad = 0;
    // On failure, bad receives the character that the encoding cannot hold, which the question
    // then shows with at least four hex digits, as in U+0151.
    if (!doc->encodedBytes(&bytes, &bad)) {
        // Never drop a character silently: offer UTF-8, which holds every character.
        const QString ch = QString::fromUcs4(&bad, 1);
        const Button b = m_shell.ask(
            MsgKind::Warning,
            QStringLiteral(
                "A dokumentum olyan karaktert tartalmaz (\"%1\", U+%2), amelyet a(z) %3 kódolás nem tud "
                "tárolni.\r\n\r\nSzeretnéd UTF-8 kódolással menteni az állományt?")
                .arg(ch)
                .arg(uint(bad), 4, 16, QLatin1Char('0'))
                .arg(QString::fromLatin1(doc->format().encoding)),
            Yes | No);
        if (b != Yes) return false;
        TextFormat utf8 = doc->format();
        utf8.encoding = QByteArrayLiteral("UTF-8");
        utf8.bom = false;
        // The format is changed on the document itself, so later saves use UTF-8 as well and do
        // not ask again.
        doc->setFormat(utf8);
        if (!doc->encodedBytes(&bytes, &bad)) return false;
    }
    QString error;
    if (!Document::writeFile(path, bytes, &error)) {
        m_shell.ask(MsgKind::Error, cannotSaveMessage(path, error), Ok);
        return false;
    }
    return true;
}

bool FileCommands::aMentesExecute()
{
    Document *doc = m_tabs.currentDocument();
    if (!doc) return false;
    const QString path = doc->path();
    // Checked before anything else, since the write further down needs a writable file.
    if (isReadOnlyFile(path)) {
        const Button b =
            m_shell.ask(MsgKind::Information,
                        QStringLiteral("Az állomány írásvédett, így nem tudom menteni a változtatásokat!"
                                       "\r\n\r\nSzeretnéd, hogy a mentés idejére feloldjam az "
                                       "írásvédettséget és mentsek?"),
                        Yes | No);
        if (b != Yes) return false;
        const QFileDevice::Permissions old = storedPermissions(path);
        QFile::setPermissions(path, old | QFileDevice::WriteOwner);
        // The owner may write now, so the nested call passes the check above and does the whole
        // save, including its questions and signals.
        const bool saved = aMentesExecute();
        // Put back whether or not the save succeeded, so that a refused or failed save does not
        // leave the file unprotected.
        QFile(path).setPermissions(old);
        return saved;
    }
    const int index = m_tabs.page()->currentIndex();
    // Save-as gives the tab a file name and calls this method again, which then goes on to the
    // write.
    if (DocumentTabs::isUnnamedCaption(m_tabs.captionAt(index))) return mentMaskent();
    // FileWatch installs this check to ask before overwriting another program's change. It must
    // run before the write, as afterwards that change is gone.
    if (m_overwriteCheck && !m_overwriteCheck(doc, path)) return false;
    if (!writeDocument(doc, path)) return false;
    // FileWatch takes a new stamp of the file on this signal. Without it, the program's own write
    // would look like a change made by another program.
    emit documentWritten(doc);
    doc->setModified(false);
    m_tabs.change();
    konyvtarVizsgal(m_shell.dataFolder(), QStringLiteral("Adatok"));
    emit saved(path);
    return true;
}

// Asks for a name and type, moves the document to them and saves. False means no document, a
// cancelled dialog, a refused overwrite or a failed save.
bool FileCommands::mentMaskent()
{
    Document *doc = m_tabs.currentDocument();
    if (!doc) return false;
    const QString caption = m_tabs.captionAt(m_tabs.page()->currentIndex());
    FileDialogRequest req;
    req.caption = QStringLiteral("Mentés másként");
    // A caption with a dot or colon is taken as a file name, so the dialog opens in the document's
    // own folder. Other captions start in the folder for sites.
    req.folder = caption.contains(QLatin1Char('.')) || caption.contains(QLatin1Char(':'))
                     ? QFileInfo(doc->path()).absolutePath()
                     : m_shell.dataFolder() + QStringLiteral("Webhelyek");
    req.proposedName = caption;
    req.filters = saveFilters();
    req.filterIndex = filterForType(doc->typeCode());
    const FileDialogAnswer answer = m_shell.ui().saveFile(&m_shell.mainWindow(), req);
    if (answer.files.isEmpty()) return false;
    QString path = answer.files.first();
    // Clamped to 1..10 because it indexes the table after subtracting one: an answer of 0 becomes
    // 1 and picks ".html".
    const int filter = qBound(1, answer.filterIndex, int(std::size(SaveFilterTable)));
    // With filter 3, "/www/index" becomes "/www/index.js".
    if (!path.contains(QLatin1Char('.'))) path += QLatin1String(SaveFilterTable[filter - 1].extension);
    doc->setTypeCode(SaveFilterTable[filter - 1].typeCode);
    if (fajlellenorzes(path)) {
        const Button b = m_shell.ask(
            MsgKind::Warning,
            QStringLiteral(
                "A választott állomány már létezik, ha ilyen néven menti el\r\na mostani dokumentumot, "
                "akkor a régi állomány elvész!\r\nBiztosan ezen a néven szeretnéd menteni az állományt?"),
            Yes | No);
        if (b != Yes) return false;
    }
    // The path must be set before the save, which writes to doc->path(). FileWatch still knows the
    // old path at that point, so it does not ask a second time about a file at a new name.
    doc->setPath(path);
    m_tabs.setCaption(doc, QFileInfo(path).fileName());
    // Done after the type and path are set, so the settings are applied to the document in its new
    // role.
    doc->configure(m_shell.settings());
    if (!m_reopen.contains(path)) m_reopen.updateReopenItem(path);
    m_tabs.pageChange();
    return aMentesExecute();
}

void FileCommands::aSablonMentExecute()
{
    Document *doc = m_tabs.currentDocument();
    // Templates exist only for HTML and PHP; other types are ignored without a message.
    if (!doc || (doc->typeCode() != TypeHtml && doc->typeCode() != TypePhp)) return;
    konyvtarVizsgal(m_shell.dataFolder(), QStringLiteral("Sablonok"));
    const bool html = doc->typeCode() == TypeHtml;
    const QString first = html ? QStringLiteral("A HTML sablonállomány módosítását választottad.")
                               : QStringLiteral("A PHP sablonállomány módosítását választottad.");
    const Button b = m_shell.ask(
        MsgKind::Confirmation,
        first + QStringLiteral(
                    "\r\nAz aktuális állományra szeretnéd cserélni?\r\n\r\nVálassz az alábbi lehetőségek "
                    "közül:\r\n\"Igen\" gomb -> A sablonállomány cseréje az aktuális dokumentumra;\r\n"
                    "\"Nem\" gomb -> Az alapértelmezett sablonállomány visszaállítása;\r\n\"Mégse\" gomb "
                    "-> Most nem módosítom semmire sem."),
        Yes | No | Cancel);
    if (b == Cancel) return;
    const QString target = m_shell.dataFolder() +
                           (html ? QStringLiteral("Sablonok/html.html") : QStringLiteral("Sablonok/php.php"));
    QByteArray bytes;
    if (b == Yes) {
        // The fallback changes only a local copy of the format, so the document keeps its own
        // encoding for later saves.
        if (!doc->encodedBytes(&bytes)) {
            // The template keeps the document's characters: store it as UTF-8 rather than lose any.
            TextFormat utf8 = doc->format();
            utf8.encoding = QByteArrayLiteral("UTF-8");
            utf8.bom = true;
            encodeFromUtf8(doc->text().toUtf8(), utf8, &bytes);
        }
    } else {
        bytes = toWindows1250(html ? defaultHtmlTemplate() : defaultPhpTemplate());
    }
    QString error;
    if (!Document::writeFile(target, bytes, &error))
        m_shell.ask(MsgKind::Error, cannotWriteMessage(target, error), Ok);
}

// Closes the current tab, first offering to save a modified document. Returning early leaves the
// tab open, which is how aMindBezarExecute() notices that the user cancelled.
void FileCommands::aBezarExecute()
{
    DocumentTabs &tabs = m_tabs;
    if (tabs.count() == 0) return;
    Document *doc = tabs.currentDocument();
    const int index = tabs.page()->currentIndex();
    if (doc && doc->isModified()) {
        tabs.change();
        tabs.page()->setVisible(true);
        const QString caption = tabs.captionAt(index);
        // A named document is shown with its full path, an unnamed one such as "Névtelen 1" with
        // its caption.
        const QString name =
            !caption.contains(QStringLiteral("Névtelen ")) && caption.contains(QLatin1Char('.')) ? doc->path()
                                                                                                 : caption;
        const Button b =
            m_shell.ask(MsgKind::Confirmation,
                        QStringLiteral("A következő dokumentum tartalma megváltozott:\r\n") + name +
                            QStringLiteral("\r\n\r\nBezárás előtt mented a módosításait?"),
                        Yes | No | Cancel);
        if (b == Cancel) return;
        if (b == Yes) {
            aMentesExecute();
            // The flag is tested instead of the save's result: still modified means the save
            // failed or was called off, and closing now would lose the text.
            if (doc->isModified()) return;
        }
    }
    if (doc) {
        // Looks for the test file in the document's own folder and removes it along with the tab.
        const QString temp =
            htmlUt(true, doc->path(), m_shell.dataFolder()) + m_shell.settings().tempFileName;
        // A document that is itself named like the test file is the user's file, not a leftover.
        if (QFileInfo(temp).isFile() && QFileInfo(temp) != QFileInfo(doc->path())) QFile::remove(temp);
    }
    tabs.removeTab(tabs.page()->currentIndex());
}

// Closes from the first tab on until none is left. Tabs closed before a cancel stay closed.
void FileCommands::aMindBezarExecute()
{
    DocumentTabs &tabs = m_tabs;
    if (tabs.count() > 0) tabs.page()->setCurrentIndex(0);
    while (tabs.count() > 0) {
        const int before = tabs.count();
        aBezarExecute();
        // The count did not drop, so a close was cancelled or its save failed. Without this return
        // the same question would come up endlessly.
        if (tabs.count() >= before) return;
    }
}

} // namespace pelvo
