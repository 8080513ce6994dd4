#include "testview.h"

#include "accelerators.h"
#include "atomicfile.h"
#include "document.h"
#include "documenttabs.h"
#include "editcommands.h"
#include "filecheck.h"
#include "filecommands.h"
#include "paths.h"
#include "previewinterface.h"
#include "previewmodule.h"
#include "shell.h"
#include "textcodec.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLayout>
#include <QMainWindow>
#include <QTabWidget>
#include <QTimer>
#include <QUrl>

namespace pelvo {

namespace {
const char *const ProgramIds[5] = {"aFuttat2", "aFuttat3", "aFuttat4", "aFuttat5", "aFuttat6"};

// Plain text, JavaScript and style sheets are never shown or run.
bool isTestable(int typeCode)
{
    return typeCode != TypeOther && typeCode != TypeJavaScript && typeCode != TypeCss;
}

QString testViewQuestion()
{
    return QStringLiteral(
               "A mostani beállítások értelmében, futtatás előtt mentened kell az állományt!\r\n") +
           QString(27, QLatin1Char(' ')) + QStringLiteral("Szeretnéd most menteni?");
}

QString runQuestion()
{
    return QStringLiteral("A mostani beállítások értelmében futtatás előtt mentened kell az állományt!\r\n") +
           QString(29, QLatin1Char(' ')) + QStringLiteral("Szeretnéd most menteni?");
}
} // namespace

TestView::TestView(Shell &shell, ActionRegistry &actions, DocumentTabs &tabs, FileCommands &files,
                   PreviewModule &module)
    : QObject(&shell.mainWindow()), m_shell(shell), m_actions(actions), m_tabs(tabs), m_files(files),
      m_module(module), m_loadTimer(new QTimer(this))
{
    m_loadTimer->setSingleShot(true);
    // A page that never reports completion must not leave F9 and F10 disabled for good.
    connect(m_loadTimer, &QTimer::timeout, this, [this] {
        Document *doc = m_tabs.currentDocument();
        const auto it = m_sheets.find(doc);
        if (doc && it != m_sheets.end() && it->loading) {
            it->loading = false;
            setRunEnabled(true);
        }
    });
    registerActions();
    connect(&tabs, &DocumentTabs::documentAdded, this, [this](Document *doc) {
        connect(doc, &QObject::destroyed, this, [this, doc] { m_sheets.remove(doc); });
    });
}

TestView::~TestView()
{
    // The views outlive this controller by a moment while the window is torn down.
    for (const Sheet &s : std::as_const(m_sheets))
        if (s.view) s.view->setLoadFinishedHandler({});
}

void TestView::registerActions()
{
    ActionRegistry &r = m_actions;
    m_teszt = r.add({"aTeszt", "&Tesztnézet", "Műveletek", QKeySequence(Qt::Key_F9), Tier::Html, ""},
                    [this] { aTesztExecute(); });
    m_futtat = r.add({"aFuttat", "&Alapértelmezett", "Műveletek", QKeySequence(Qt::Key_F10), Tier::Html, ""},
                     [this] { aFuttatExecute(); });
    const QKeySequence keys[5] = {QKeySequence(Qt::Key_F11), QKeySequence(Qt::Key_F12), {}, {}, {}};
    for (int i = 0; i < 5; ++i) {
        m_programs[i] =
            r.add({ProgramIds[i], "", "Műveletek", keys[i], Tier::Html, ""}, [this, i] { futtat(i); });
        m_programs[i]->setVisible(false);
    }
    updateHints();
}

void TestView::updateHints()
{
    const QString name = QStringLiteral("(Átmeneti állomány neve:\"") + m_shell.settings().tempFileName +
                         QStringLiteral("\")");
    const QString teszt = QStringLiteral("F9 - Tesztnézet ki-be kapcsolása ") + name;
    const QString futtat =
        QStringLiteral("F10 - Az aktuális állapot betöltése az alapértelmezett böngésző programba ") + name;
    m_teszt->setToolTip(teszt);
    m_teszt->setStatusTip(teszt);
    m_futtat->setToolTip(futtat);
    m_futtat->setStatusTip(futtat);
}

void TestView::futtatMenuFrissit()
{
    // Program names are the user's: each gets a letter of the run menu that is still free.
    QString takenKeys;
    if (const QChar key = acceleratorKey(m_futtat->text()); !key.isNull()) takenKeys += key;
    for (int i = 0; i < 5; ++i) {
        QAction *a = m_programs[i];
        const QString line = m_programList.value(i);
        // The hint is where a run reads the program from; a single character counts as no program.
        QString hint = QStringLiteral(" ");
        if (line.size() > 1) {
            hint = line;
            a->setText(withFreeAccelerator(QFileInfo(line).completeBaseName(), takenKeys));
        }
        a->setToolTip(hint);
        a->setStatusTip(hint);
        a->setVisible(line.size() > 1);
    }
}

QString TestView::tempPath(const Document *doc) const
{
    QString folder = QDir(htmlUt(true, doc->path(), m_shell.dataFolder())).absolutePath();
    if (!folder.endsWith(QLatin1Char('/'))) folder += QLatin1Char('/');
    return folder + m_shell.settings().tempFileName;
}

PreviewView *TestView::teszt() const
{
    Document *doc = m_tabs.currentDocument();
    return doc ? m_sheets.value(doc).view : nullptr;
}

bool TestView::isShowing(Document *doc) const
{
    return m_sheets.value(doc).showing;
}

void TestView::followEdits(const EditCommands &edit)
{
    connect(&edit, &EditCommands::aboutToEdit, this, &TestView::switchOffIfShowing);
}

void TestView::switchOffIfShowing()
{
    Document *doc = m_tabs.currentDocument();
    if (doc && isShowing(doc)) aTesztExecute();
}

void TestView::setRunEnabled(bool on)
{
    // Never more than the active document's kind allows (the tiers of the tab change).
    Document *doc = m_tabs.currentDocument();
    const Tier tier = documentTier(doc);
    for (QAction *a : {m_teszt, m_futtat})
        a->setEnabled(on && int(m_actions.tier(a)) <= int(tier));
}

void TestView::setModulePath(const QString &path)
{
    m_module.setPath(path);
}

PreviewFactory *TestView::factory()
{
    PreviewModule::Failure failure;
    QString reason;
    PreviewFactory *f = m_module.factory(&failure, &reason);
    if (failure == PreviewModule::Failure::SandboxAsRoot) {
        m_shell.ask(
            MsgKind::Error,
            QStringLiteral("A tesztnézet rendszergazdaként (root) nem indítható, mert a böngészőmotor "
                           "biztonsági elkülönítése (sandbox) így nem működik.\r\n\r\n"
                           "Indítsd a programot a saját felhasználóddal, vagy kapcsold ki az elkülönítést "
                           "a QTWEBENGINE_DISABLE_SANDBOX=1 környezeti változóval.\r\n\r\n"
                           "A dokumentumot az F10 billentyűvel az alapértelmezett böngészőben is "
                           "megnézheted."),
            Ok);
    } else if (failure == PreviewModule::Failure::NotLoadable) {
        m_shell.ask(
            MsgKind::Error,
            QStringLiteral("A tesztnézet nem jeleníthető meg, mert a böngészőmodul nem tölthető be:\r\n") +
                QDir::toNativeSeparators(m_module.path()) + QStringLiteral("\r\n\r\n") + reason +
                QStringLiteral("\r\n\r\nA dokumentumot az F10 billentyűvel az alapértelmezett böngészőben "
                               "is megnézheted."),
            Ok);
    }
    return f;
}

PreviewView *TestView::ensureView(Document *doc)
{
    if (PreviewView *view = m_sheets.value(doc).view) return view;
    QWidget *sheet = m_tabs.sheetOf(doc);
    if (!sheet || !sheet->layout()) return nullptr;
    PreviewFactory *f = factory();
    if (!f) return nullptr;
    PreviewView *view = f->createView(sheet);
    QWidget *w = view->widget();
    w->setObjectName(QStringLiteral("Teszt"));
    w->hide();
    sheet->layout()->addWidget(w);
    view->setLoadFinishedHandler([this, doc](bool ok) { pageLoaded(doc, ok); });
    connect(w, &QObject::destroyed, this, [this, doc] {
        if (const auto it = m_sheets.find(doc); it != m_sheets.end()) it->view = nullptr;
    });
    m_sheets[doc].view = view;
    return view;
}

bool TestView::writeText(Document *doc, const QString &path)
{
    QByteArray bytes;
    if (!doc->encodedBytes(&bytes)) {
        // A character the document's encoding cannot hold: the page is shown as UTF-8 with a byte order
        // mark, which browsers take over any declared character set, so nothing is lost from the view.
        TextFormat utf8 = doc->format();
        utf8.encoding = QByteArrayLiteral("UTF-8");
        utf8.bom = true;
        encodeFromUtf8(doc->text().toUtf8(), utf8, &bytes);
    }
    QString error;
    if (Document::writeFile(path, bytes, &error)) return true;
    m_shell.ask(MsgKind::Error, cannotWriteMessage(path, error), Ok);
    return false;
}

void TestView::removeTempFile(const QString &path) const
{
    if (!QFileInfo(path).isFile()) return;
    // A document opened from a left-over test file is never deleted behind its editor.
    if (m_tabs.tabsHolding(path).isEmpty()) QFile::remove(path);
}

bool TestView::saveForRun(Document *doc, const QString &question)
{
    if (doc->isModified()) {
        if (m_shell.settings().option(Option::TestMethod) == 2 &&
            m_shell.ask(MsgKind::Information, question, Yes | No) != Yes)
            return false;
        m_files.aMentesExecute();
    }
    // Still modified: the save was refused or its dialog cancelled.
    return !doc->isModified();
}

void TestView::aTesztExecute()
{
    Document *doc = m_tabs.currentDocument();
    if (!doc) return;
    SettingsRecord &settings = m_shell.settings();
    settings.tempFileName = testFileName(settings.tempFileName, doc->typeCode());
    // Switching off comes first: a document whose kind changed while shown must still get its editor back.
    if (isShowing(doc)) {
        switchOff(doc);
        return;
    }
    // With the table panel's cell editor as the target, F9 shows the designed table.
    if (tableIsTarget()) {
        QString page;
        if (m_table.page(&page)) showHtml(page);
        return;
    }
    if (!isTestable(doc->typeCode())) return;

    setRunEnabled(false);
    const int method = settings.option(Option::TestMethod);
    QString target;
    bool temporary = false;
    if (method == 2 || method == 3) {
        if (saveForRun(doc, testViewQuestion())) target = doc->path();
    } else {
        target = tempPath(doc);
        temporary = true;
    }
    // The module is loaded before anything is written, so a missing module leaves no file behind.
    if (target.isEmpty() || !ensureView(doc) || !writeText(doc, target)) {
        setRunEnabled(true);
        return;
    }
    show(doc, target, temporary, false);
}

void TestView::showHtml(const QString &page)
{
    Document *doc = m_tabs.currentDocument();
    if (!doc) return;
    setRunEnabled(false);
    if (!ensureView(doc)) {
        setRunEnabled(true);
        return;
    }
    const QString path = writeTablePage(doc, page);
    if (path.isEmpty()) {
        setRunEnabled(true);
        return;
    }
    show(doc, path, true, true);
}

QString TestView::writeTablePage(Document *doc, const QString &page)
{
    SettingsRecord &settings = m_shell.settings();
    settings.tempFileName = testFileName(settings.tempFileName, TypeHtml);
    const QString path = tempPath(doc);
    // UTF-8 with a byte order mark holds every character of the table, whatever the document's encoding.
    const QByteArray bytes = QByteArrayLiteral("\xEF\xBB\xBF") + page.toUtf8();
    QString error;
    if (!Document::writeFile(path, bytes, &error)) {
        m_shell.ask(MsgKind::Error, cannotWriteMessage(path, error), Ok);
        return {};
    }
    return path;
}

void TestView::show(Document *doc, const QString &file, bool temporary, bool table)
{
    Sheet &s = m_sheets[doc];
    s.tempFile = temporary ? file : QString();
    s.table = table;
    s.loading = true;
    s.showing = true;
    QWidget *w = s.view->widget();
    w->setStatusTip(table ? QStringLiteral("A szerkesztett táblázat aktuális kinézete")
                          : QStringLiteral("Pillanatkép az épp szerkesztett dokumentumról"));
    s.view->load(QUrl::fromLocalFile(file));
    doc->hide();
    w->show();
    w->raise();
    // Both stay disabled until the page reports completion (or the time-out gives up waiting).
    setRunEnabled(false);
    m_loadTimer->start(m_loadTimeoutMs);
}

void TestView::switchOff(Document *doc)
{
    Sheet &s = m_sheets[doc];
    // The page may never have finished loading: its file is deleted here too.
    if (!s.tempFile.isEmpty()) removeTempFile(s.tempFile);
    s.showing = false;
    s.loading = false;
    if (s.view) s.view->widget()->hide();
    doc->show();
    doc->raise();
    doc->setFocus();
    if (doc == m_tabs.currentDocument()) setRunEnabled(true);
    if (s.table) {
        s.table = false;
        emit tableViewClosed();
    }
}

void TestView::pageLoaded(Document *doc, bool ok)
{
    const auto it = m_sheets.find(doc);
    if (it == m_sheets.end()) return;
    it->loading = false;
    // The file of this tab's view, not one recomputed from whichever tab is active by now.
    if (!it->tempFile.isEmpty()) {
        removeTempFile(it->tempFile);
        m_lastTestFile = it->tempFile;
    }
    if (doc == m_tabs.currentDocument()) {
        m_loadTimer->stop();
        setRunEnabled(true);
        if (it->showing && it->view) it->view->focusPage();
    }
    emit documentComplete(doc, ok);
}

void TestView::futtat(int index)
{
    QAction *a = m_programs[index];
    if (!a->isVisible()) return;
    const QString program = a->statusTip();
    if (!QFileInfo(program).isFile()) {
        m_shell.ask(MsgKind::Error,
                    QStringLiteral("A következő -tesztelésként- megadott program nem található:\r\n") +
                        program +
                        QStringLiteral("\r\n\r\nKattints a Programbeállítások panelen a \"Program\" fülre és "
                                       "frissítsd az adatokat!"),
                    Ok);
        return;
    }
    futtatas(program);
}

void TestView::futtatas(const QString &program)
{
    Document *doc = m_tabs.currentDocument();
    if (!doc) return;
    // A write-protected document is made writable for the run and protected again afterwards,
    // whatever the run did.
    const QString path = doc->path();
    const QFileInfo info(path);
    const bool protectedFile = info.isFile() && !(info.permissions() & QFileDevice::WriteOwner);
    const QFileDevice::Permissions stored =
        protectedFile ? storedPermissions(path) : QFileDevice::Permissions();
    if (protectedFile) {
        m_shell.setStatusPanel(3, QStringLiteral("Az állomány írásvédett! A futtatás idejére feloldottam az "
                                                 "írásvédettséget!"));
        QFile::setPermissions(path, stored | QFileDevice::WriteOwner);
    }
    run(doc, program);
    if (protectedFile) QFile::setPermissions(path, stored);
}

void TestView::run(Document *doc, const QString &program)
{
    SettingsRecord &settings = m_shell.settings();
    settings.tempFileName = testFileName(settings.tempFileName, doc->typeCode());
    // With the table panel's cell editor as the target, the designed table is what runs.
    if (tableIsTarget()) {
        QString page;
        if (!m_table.page(&page)) return;
        const QString path = writeTablePage(doc, page);
        if (!path.isEmpty()) launch(path, program);
        return;
    }
    if (!isTestable(doc->typeCode())) return;
    QString target;
    const int method = settings.option(Option::TestMethod);
    if (method == 2 || method == 3) {
        if (!saveForRun(doc, runQuestion())) return;
        target = doc->path();
    } else {
        const bool unnamed = DocumentTabs::isUnnamedCaption(m_tabs.captionAt(m_tabs.page()->currentIndex()));
        target = unnamed || doc->isModified() ? tempPath(doc) : doc->path();
    }
    if (writeText(doc, target)) launch(target, program);
}

void TestView::launch(const QString &path, const QString &program)
{
    // The path goes over whole as one argument: no shell ever reads it.
    if (program.isEmpty())
        m_shell.ui().openUrl(QUrl::fromLocalFile(path));
    else
        m_shell.ui().startProgram(program, {path});
}

} // namespace pelvo
