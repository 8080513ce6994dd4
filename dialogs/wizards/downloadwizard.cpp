/*
 * Leads the user through three steps to a download page: the document's name and place, the files
 * to offer, then texts, sorting and a return page. The steps are widgets in one stack, and
 * handlers check the first two before moving on. The controls hold the state: the list's item
 * texts are the file references, and values() collects the content when a page is produced. The
 * test page and the real one share the same return page check and the same downloadPageLines()
 * call.
 */
#include "downloadwizard.h"

#include "linktags.h"
#include "paths.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSet>
#include <QStackedWidget>
#include <QStyle>
#include <QUrl>
#include <QVBoxLayout>

namespace pelvo {

namespace {
QPushButton *button(QWidget *parent, const QString &caption, const char *name)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(QLatin1String(name));
    // Enter is not left to the buttons: the host's handleKey() catches it and asks the page first.
    b->setAutoDefault(false);
    return b;
}

QLabel *heading(QWidget *parent, const QString &text)
{
    auto *label = new QLabel(text, parent);
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    return label;
}
} // namespace

// The order of the addWidget() calls fixes the step numbers: stack indexes 0, 1 and 2 are steps 1,
// 2 and 3 in showStep(). The step widgets are made without a parent; the stack takes ownership of
// them.
DownloadWizard::DownloadWizard(TfBeker *host, WizardHost &wizardHost) : WizardPage(host, wizardHost)
{
    setObjectName(QStringLiteral("pLetoltesTunder"));
    m_steps = new QStackedWidget(this);
    m_steps->setObjectName(QStringLiteral("pcLetTunder"));
    m_steps->addWidget(makeNamePage());
    m_steps->addWidget(makeListPage());
    m_steps->addWidget(makeOptionsPage());
    auto *page = new QVBoxLayout(this);
    page->setContentsMargins(4, 4, 4, 4);
    page->addWidget(m_steps);
}

QWidget *DownloadWizard::makeNamePage()
{
    auto *step = new QWidget;
    m_websites = new QComboBox(step);
    m_websites->setObjectName(QStringLiteral("cTervekLet"));
    m_fileName = new QLineEdit(step);
    m_fileName->setObjectName(QStringLiteral("eFileNevLet"));
    auto *websiteLabel = new QLabel(QStringLiteral("&A dokumentum helye (webhely):"), step);
    websiteLabel->setBuddy(m_websites);
    auto *nameLabel = new QLabel(QStringLiteral("Állomány&név, kitejesztés nélkül:"), step);
    nameLabel->setBuddy(m_fileName);
    auto *nameRow = new QHBoxLayout;
    nameRow->addWidget(m_fileName, 1);
    nameRow->addWidget(new QLabel(QStringLiteral(".html"), step));

    QPushButton *cancelButton = button(step, QStringLiteral("Mégse"), "Panel61");
    QPushButton *next = button(step, QStringLiteral("Tovább"), "Panel62");
    connect(cancelButton, &QPushButton::clicked, this, [this] { cancel(); });
    connect(next, &QPushButton::clicked, this, &DownloadWizard::toPage2);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cancelButton);
    buttons->addWidget(next);

    auto *layout = new QVBoxLayout(step);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(heading(step, QStringLiteral("Válaszd ki, a leendő dokumentum helyét és nevét")));
    layout->addWidget(websiteLabel);
    layout->addWidget(m_websites);
    layout->addWidget(nameLabel);
    layout->addLayout(nameRow);
    layout->addStretch(1);
    layout->addLayout(buttons);
    return step;
}

QWidget *DownloadWizard::makeListPage()
{
    auto *step = new QWidget;
    m_files = new QListWidget(step);
    m_files->setObjectName(QStringLiteral("lLetoltheto"));
    m_files->setToolTip(QStringLiteral("Itt láthatóak a majdani letölthető állományok"));
    m_files->installEventFilter(this);
    // The signal's item argument is dropped. openFile() reads the current item, which the
    // double-click has set, so mouse and button share one handler.
    connect(m_files, &QListWidget::itemDoubleClicked, this, &DownloadWizard::openFile);

    QPushButton *add = button(step, QStringLiteral("Hozzáad"), "Panel63");
    QPushButton *remove = button(step, QStringLiteral("Eltávolít"), "Panel64");
    QPushButton *open = button(step, QStringLiteral("Megnyit"), "Panel67");
    QPushButton *cancelButton = button(step, QStringLiteral("Mégse"), "Panel65");
    QPushButton *next = button(step, QStringLiteral("Tovább"), "Panel66");
    QPushButton *back = button(step, QStringLiteral("Vissza"), "Panel72");
    connect(add, &QPushButton::clicked, this, &DownloadWizard::addFiles);
    connect(remove, &QPushButton::clicked, this, &DownloadWizard::removeFile);
    connect(open, &QPushButton::clicked, this, &DownloadWizard::openFile);
    connect(cancelButton, &QPushButton::clicked, this, [this] { cancel(); });
    connect(next, &QPushButton::clicked, this, &DownloadWizard::toPage3);
    connect(back, &QPushButton::clicked, this, [this] { showStep(1); });

    auto *side = new QVBoxLayout;
    side->addWidget(add);
    side->addWidget(remove);
    side->addWidget(open);
    side->addStretch(1);
    auto *middle = new QHBoxLayout;
    middle->addWidget(m_files, 1);
    middle->addLayout(side);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cancelButton);
    buttons->addWidget(back);
    buttons->addWidget(next);

    auto *layout = new QVBoxLayout(step);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(heading(step, QStringLiteral("Mely állományok szerepeljenek az oldalon?")));
    layout->addLayout(middle, 1);
    layout->addLayout(buttons);
    return step;
}

QWidget *DownloadWizard::makeOptionsPage()
{
    auto *step = new QWidget;
    // Makes a text box about three lines high in its own font: a line spacing of 16 pixels gives
    // 16 * 3 + 10 = 58. Without wrapping, a long line scrolls sideways instead of using up the
    // rows.
    const auto memo = [step](const char *name) {
        auto *m = new QPlainTextEdit(step);
        m->setObjectName(QLatin1String(name));
        m->setLineWrapMode(QPlainTextEdit::NoWrap);
        m->setFixedHeight(m->fontMetrics().lineSpacing() * 3 + 10);
        return m;
    };
    m_before = memo("mElottiLet");
    m_after = memo("mUtaniLet");
    auto *beforeLabel = new QLabel(QStringLiteral("A lista &előtti tetszőleges szöveg:"), step);
    beforeLabel->setBuddy(m_before);
    auto *afterLabel = new QLabel(QStringLiteral("A lista &utáni tetszőleges szöveg:"), step);
    afterLabel->setBuddy(m_after);

    auto *settings = new QGroupBox(QStringLiteral(" Beállítások "), step);
    m_sort = new QComboBox(settings);
    m_sort->setObjectName(QStringLiteral("cFileRendezes"));
    // The order of the entries matters: values() casts the index to DownloadSort, and index 3, the
    // unsorted entry, switches the direction box off. Moving or inserting an entry means changing
    // the enum and that test too.
    m_sort->addItems({QStringLiteral("Név"), QStringLiteral("Méret"), QStringLiteral("Módosítás"),
                      QStringLiteral("Rendezetlen ")});
    auto *sortLabel = new QLabel(QStringLiteral("&Rendezés:"), settings);
    sortLabel->setBuddy(m_sort);
    m_ascending = new QCheckBox(QStringLiteral("Nő"), settings);
    m_ascending->setObjectName(QStringLiteral("cIrany"));
    m_ascending->setChecked(true);
    auto *shown = new QGroupBox(QStringLiteral(" Mik látszódjanak? "), settings);
    m_showSize = new QCheckBox(QStringLiteral("&Méret"), shown);
    m_showSize->setObjectName(QStringLiteral("cLetMeret"));
    m_showSize->setChecked(true);
    m_showDate = new QCheckBox(QStringLiteral("Mó&dosítva"), shown);
    m_showDate->setObjectName(QStringLiteral("cLetModositva"));
    m_showDate->setChecked(true);
    auto *shownLayout = new QHBoxLayout(shown);
    shownLayout->addWidget(m_showSize);
    shownLayout->addWidget(m_showDate);
    m_backOn = new QCheckBox(QStringLiteral("&Visszatérési oldal:"), settings);
    m_backOn->setObjectName(QStringLiteral("cVisszaTeresiOldal"));
    m_backPage = new QLineEdit(settings);
    m_backPage->setObjectName(QStringLiteral("eVisszaTeresiHely"));
    m_backBrowse = button(settings, QString(), "bVisszateresioldal");
    m_backBrowse->setIcon(style()->standardIcon(QStyle::SP_DirOpenIcon));
    m_colours = new QCheckBox(QStringLiteral("S&zínek testreszabása"), settings);
    m_colours->setObjectName(QStringLiteral("cBodyMegadas"));
    m_colours->setToolTip(
        QStringLiteral("Miután elkészült az oldal rögtön be is állítjuk a szöveg-, és a link "
                       "szineket, valamint a hátteret és a margót"));
    auto *grid = new QGridLayout(settings);
    grid->setVerticalSpacing(2);
    grid->addWidget(sortLabel, 0, 0);
    grid->addWidget(m_sort, 0, 1);
    grid->addWidget(m_ascending, 0, 2);
    grid->addWidget(shown, 1, 0, 1, 3);
    grid->addWidget(m_backOn, 2, 0);
    grid->addWidget(m_backPage, 2, 1);
    grid->addWidget(m_backBrowse, 2, 2);
    grid->addWidget(m_colours, 3, 0, 1, 3);

    QPushButton *cancelButton = button(step, QStringLiteral("Mégse"), "Panel69");
    QPushButton *make = button(step, QStringLiteral("Készít"), "Panel70");
    QPushButton *test = button(step, QStringLiteral("Teszt"), "Panel68");
    QPushButton *back = button(step, QStringLiteral("Vissza"), "Panel71");
    connect(cancelButton, &QPushButton::clicked, this, [this] { cancel(); });
    connect(make, &QPushButton::clicked, this, &DownloadWizard::make);
    connect(test, &QPushButton::clicked, this, &DownloadWizard::showTestPage);
    connect(back, &QPushButton::clicked, this, [this] { showStep(2); });
    connect(m_sort, &QComboBox::currentIndexChanged, this,
            [this](int index) { m_ascending->setEnabled(index != 3); });
    // The clicked signal comes from the user's action and not from setChecked(), so ticking the
    // box in code does not open the file chooser through backPageToggled().
    connect(m_backOn, &QCheckBox::clicked, this, &DownloadWizard::backPageToggled);
    connect(m_backBrowse, &QPushButton::clicked, this, &DownloadWizard::browseBackPage);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(test);
    buttons->addStretch(1);
    buttons->addWidget(cancelButton);
    buttons->addWidget(back);
    buttons->addWidget(make);

    auto *layout = new QVBoxLayout(step);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addWidget(beforeLabel);
    layout->addWidget(m_before);
    layout->addWidget(afterLabel);
    layout->addWidget(m_after);
    layout->addWidget(settings);
    layout->addLayout(buttons);
    m_backPage->setEnabled(false);
    m_backBrowse->setEnabled(false);
    return step;
}

// The stack counts from 0 and the steps from 1; showStep() does the reverse, so step 3 is index 2.
int DownloadWizard::currentStep() const
{
    return m_steps->currentIndex() + 1;
}

void DownloadWizard::showStep(int step)
{
    m_steps->setCurrentIndex(step - 1);
}

// Setting the sorting back to the first entry also enables the direction box again, through the
// index signal. The two texts, the tick boxes and the return page keep what they last held.
void DownloadWizard::reset()
{
    showStep(1);
    m_fileName->clear();
    m_files->clear();
    m_sort->setCurrentIndex(0);
}

void DownloadWizard::focusFirst()
{
    m_fileName->setFocus();
}

// The host calls this after hiding the window, so the next opening starts at step 1 and the jump
// is not seen. Clearing the entries is left to reset().
void DownloadWizard::closed()
{
    showStep(1);
}

// The base page's cancel goes through cancelDialog(), which drops the editor's selection; this one
// just closes the window. Escape does not come here, as the host's handleKey() calls
// cancelDialog() itself.
void DownloadWizard::cancel()
{
    host().closeDialog();
}

QStringList DownloadWizard::listed() const
{
    QStringList paths;
    paths.reserve(m_files->count());
    for (int i = 0; i < m_files->count(); ++i)
        paths << m_files->item(i)->text();
    return paths;
}

DownloadPageValues DownloadWizard::values() const
{
    DownloadPageValues v;
    v.homePage = wizardHost().homePage();
    const QString folder = websiteFolder();
    const QStringList paths = listed();
    v.files.reserve(paths.size());
    for (const QString &path : paths) {
        // The page gets the listed reference, while the resolved path is used to look at the file.
        // Size and date are read from the disk on each call, so a file changed after the test page
        // has its new values in the real one. For a file that has gone, QFileInfo gives size 0 and
        // an invalid date.
        const QFileInfo info(fajlFizikaihely(path, folder));
        v.files.append({path, info.size(), info.lastModified()});
    }
    v.before = m_before->toPlainText();
    v.after = m_after->toPlainText();
    v.sort = DownloadSort(m_sort->currentIndex());
    v.ascending = m_ascending->isChecked();
    v.showSize = m_showSize->isChecked();
    v.showDate = m_showDate->isChecked();
    v.backOn = m_backOn->isChecked();
    v.backPage = m_backPage->text();
    return v;
}

// The name is checked first because the target path is built from it, then the target itself. If
// either check fails, step 1 stays on show.
void DownloadWizard::toPage2()
{
    const QString name = m_fileName->text();
    if (!checkPageName(
            m_fileName,
            QStringLiteral("Add meg a dokumentum állománynevét, elérési út és kiterjesztés nélkül!")))
        return;
    if (!confirmTarget(targetPath(name),
                       QStringLiteral("Ilyen nevű állomány már be van töltve a HTML-pelvó programba!\r\n"
                                      "Zárd be ezt az állományt, vagy válassz másik nevet!")))
        return;
    showStep(2);
    m_files->setFocus();
}

// Adds files by rebuilding the list: the present entries are read, the new ones merged in, all
// sorted and the widget filled again. Cancelling the file chooser or refusing at the drive
// question returns before the list is touched.
void DownloadWizard::addFiles()
{
    const QString folder = websiteFolder();
    // This changes the working directory of the whole process, and it stays changed after the
    // method returns.
    QDir::setCurrent(folder);
    FileDialogRequest request;
    request.caption = QStringLiteral("A majdani letölthető állományok kiválasztása");
    request.filters = QStringLiteral("Minden állomány (*.*)|*.*");
    request.folder = folder;
    request.multiple = true;
    const FileDialogAnswer answer = context().ui().openFiles(&host(), request);
    if (answer.files.isEmpty()) return;
    // With warnings off or no document open, the files are added without the question. Any answer
    // but Yes gives up the whole selection.
    if (onOtherDrive(relativeReference(answer.files.first(), folder)) && context().warningsOn() &&
        context().hasDocument() &&
        host().ask(MsgKind::Warning,
                   QStringLiteral("Egy vagy több választott állomány nem az aktuális meghajtón van!\r\n"
                                  "Ajánlatos ezt elkerülni!\r\n\r\nEnnek ellenére mégis beszúrod?"),
                   Yes | No) != Yes)
        return;
    // The list stays in alphabetical order without regard to case, and without duplicates.
    QStringList paths = listed();
    // The folded copies serve for comparison, while the list keeps the original spelling: with
    // docs/a.zip listed, a newly chosen Docs/A.zip is skipped. Inserting inside the loop also
    // catches repeats within one selection.
    QSet<QString> known;
    for (const QString &path : std::as_const(paths))
        known.insert(path.toCaseFolded());
    for (const QString &file : answer.files) {
        const QString path = relativeReference(file, folder);
        if (known.contains(path.toCaseFolded())) continue;
        known.insert(path.toCaseFolded());
        paths << path;
    }
    std::stable_sort(paths.begin(), paths.end(), downloadListLess);
    // The text is copied before clear() deletes the items, then looked up again because sorting
    // may move it: with b.zip selected, adding a.zip shifts it from row 0 to row 1. Without a
    // match indexOf() gives -1 and row 0 is taken, which exists because at least one file was
    // chosen.
    const QString selected = m_files->currentItem() ? m_files->currentItem()->text() : QString();
    m_files->clear();
    m_files->addItems(paths);
    const int keep = int(paths.indexOf(selected));
    m_files->setCurrentRow(keep >= 0 ? keep : 0);
    m_files->setFocus();
}

void DownloadWizard::removeFile()
{
    const int row = m_files->currentRow();
    if (m_files->count() == 0 || row < 0) return;
    // takeItem() hands the item over to the caller, so it has to be deleted here.
    delete m_files->takeItem(row);
    // The selection stays on the same row or moves to the new last one: removing row 2 of three
    // leaves two, and min(2, 1) selects row 1.
    if (m_files->count() > 0) m_files->setCurrentRow(std::min(row, m_files->count() - 1));
    m_files->setFocus();
}

void DownloadWizard::openFile()
{
    const QListWidgetItem *item = m_files->currentItem();
    if (m_files->count() == 0 || !item) return;
    context().ui().openUrl(QUrl::fromLocalFile(fajlFizikaihely(item->text(), websiteFolder())));
}

// The host's application-wide filter runs before this one. Its handleKey() lets Insert and Delete
// through, but Enter gets here just when enterConfirms() returns false for the list; otherwise
// confirm() has already taken it. Returning true keeps the key from the list's own handling.
bool DownloadWizard::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_files && event->type() == QEvent::KeyPress) {
        switch (static_cast<QKeyEvent *>(event)->key()) {
        case Qt::Key_Insert:
            addFiles();
            return true;
        case Qt::Key_Delete:
            removeFile();
            return true;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            openFile();
            m_files->setFocus();
            return true;
        default:
            break;
        }
    }
    return WizardPage::eventFilter(watched, event);
}

// With an empty list the file chooser opens straight after the message, but step 2 stays: the user
// presses the button again to go on, even after choosing files.
void DownloadWizard::toPage3()
{
    if (m_files->count() == 0) {
        host().ask(MsgKind::Warning,
                   QStringLiteral("Azért legalább egy állományt vegyél fel a letölthetők közé! :-)"), Ok);
        addFiles();
        return;
    }
    showStep(3);
    // Brings the return page's field and button in line with the box. If the box is already
    // ticked, this also opens the file chooser on entering the step.
    backPageToggled();
}

void DownloadWizard::backPageToggled()
{
    const bool on = m_backOn->isChecked();
    m_backPage->setEnabled(on);
    m_backBrowse->setEnabled(on);
    if (on) browseBackPage();
}

void DownloadWizard::browseBackPage()
{
    const QString folder = websiteFolder();
    FileDialogRequest request;
    request.caption =
        QStringLiteral("Az az oldal kiválasztása, amire visszaléphetünk a majdani letöltési oldalról");
    request.filters = QStringLiteral("HTML állományok(.htm ,.html )|*.htm; *.html|PHP állományok "
                                     "(*.php,*.php3,*.phtml,*.inc)|*.php; *.php3; *.phtml; *.inc|"
                                     "Minden állomány|*.*");
    const QString current = fajlFizikaihely(m_backPage->text(), folder);
    // Starts in the folder of the present return page if that file exists, otherwise in the
    // website's folder. Cancelling the chooser leaves the field and the tick as they are.
    request.folder = !m_backPage->text().isEmpty() && QFileInfo(current).isFile()
                         ? QFileInfo(current).absolutePath()
                         : folder;
    const FileDialogAnswer answer = context().ui().openFiles(&host(), request);
    if (answer.files.isEmpty()) return;
    m_backPage->setText(relativeReference(answer.files.first(), folder));
}

// Guards both the test page and the real one. With the box unticked the path is not looked at, so
// an old name left in the disabled field cannot block the page.
bool DownloadWizard::checkBackPage()
{
    const QString folder = websiteFolder();
    QDir::setCurrent(folder);
    if (!m_backOn->isChecked() || fajlellenorzes(fajlFizikaihely(m_backPage->text(), folder))) return true;
    host().ask(MsgKind::Error,
               QStringLiteral("A visszatérési pontként megadott dokumentum nem található!\r\n"
                              "Kérlek adj meg egy létező állományt!"),
               Ok);
    return false;
}

void DownloadWizard::showTestPage()
{
    if (!checkBackPage()) return;
    showSample(websiteFolder(), downloadPageLines(values()));
}

void DownloadWizard::make()
{
    if (!checkBackPage()) return;
    // Written before the window closes: a page that cannot be written leaves everything typed.
    const QString target = targetPath(m_fileName->text());
    if (!writePage(target, downloadPageLines(values()))) return;
    // Closing comes before opening because closeDialog() runs the host's restoreFocus(), which in
    // the other order would act after the new page had opened. It also ends the window's hold on
    // the main window.
    host().closeDialog();
    wizardHost().openWrittenPage(target, false);
}

} // namespace pelvo
