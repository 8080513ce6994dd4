/*
 * Builds the settings dialog's five tabs and moves values between their controls and the host's
 * settings record, options and addresses. The constructor creates all controls, fill loads them
 * from the host, and confirm checks them and writes them back. Colour schemes and sample colours
 * are different: they go straight into the record and the open editors, so fill takes a snapshot
 * that cancel puts back. The chosen background, text colour and font live in three preview members
 * until they are stored. Tab positions, combo positions and list rows are used as plain numbers
 * throughout, so the order of entries matters.
 */
#include "settingspage.h"

#include "colourschemes.h"
#include "externaltools.h"
#include "numericfield.h"
#include "paths.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QFontInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTextBlock>
#include <QVBoxLayout>

namespace pelvo {

namespace {

// Name without extension that restoreDefaults puts into the temporary name field; confirm appends
// ".html" when it stores the name.
const QString DefaultTempName = QStringLiteral("html-pelvo_temp(törölheted)");

// One row of the colour list. Both strings are read with QString::fromUtf8, so the source text has
// to be UTF-8 for the accented captions to come out right.
struct SampleRow
{
    const char *caption;
    const char *sample;
};
// The row number is also the index into EditableHtmlColors, which gives the slot in htmlColors.
// Adding, removing or moving a row here needs the same change there, or a caption would show and
// edit another element's colour.
const SampleRow Samples[] = {
    {"HTML karakterek", "nbsp;"},
    {"Megjegyzések", "<!--Jó-->"},
    {"TAG tulajdonságok", "Color=\"érték\""},
    {"TAG elemek", "<HTML>"},
    {"Műveleti jelek", "<,>,="},
    {"Sima szöveg", "Szia!"},
    {"Hibás TAG", "<BRR>"},
    {"TAG tulajdonság értékek", "\"Arial\""},
};

// Keeps the red, green and blue channels only; alpha is dropped. The result is a fixed colour, so
// a system colour that went through colourOf does not come back as a system colour.
StoredColor toStored(const QColor &c)
{
    return storedRgb(c.red(), c.green(), c.blue());
}

// The parent owns the button. Auto-default is switched off because Qt otherwise lets Enter in a
// dialog press such a button, and a page with many buttons would react to Enter in unexpected
// places.
QPushButton *button(QWidget *parent, const char *name, const QString &caption)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(QLatin1String(name));
    b->setAutoDefault(false);
    return b;
}

QCheckBox *check(QWidget *parent, const char *name, const QString &caption)
{
    auto *c = new QCheckBox(caption, parent);
    c->setObjectName(QLatin1String(name));
    return c;
}

QLineEdit *edit(QWidget *parent, const char *name)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(QLatin1String(name));
    return e;
}

// The temporary name without its extension.
QString baseName(const QString &fileName)
{
    // Cuts at the last dot only: "a.b.html" gives "a.b", ".html" gives an empty name, and a name
    // with no dot is returned whole.
    const qsizetype dot = fileName.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? fileName : fileName.left(dot);
}

} // namespace

// Keeps a reference to settingsHost, which therefore has to outlive the page. The controls stay
// without loaded values until fill is called.
SettingsPage::SettingsPage(TfBeker *host, SettingsHost &settingsHost) : BekerPage(host), m_host(settingsHost)
{
    setObjectName(QStringLiteral("pBeallitasok"));
    auto *layout = new QVBoxLayout(this);
    m_pages = new QTabWidget(this);
    m_pages->setObjectName(QStringLiteral("pC1"));
    // The order of the tabs is relied on elsewhere: confirm jumps to 1 for the undo field and to 2
    // for the temporary name, and fill takes a tab number. The pages are created without a parent
    // and addTab takes them over.
    m_pages->addTab(buildColoursPage(), QStringLiteral("Színek"));
    m_pages->addTab(buildEditingPage(), QStringLiteral("Szerkesztés"));
    m_pages->addTab(buildProgramPage(), QStringLiteral("Program"));
    m_pages->addTab(buildLookPage(), QStringLiteral("Kinézet"));
    m_pages->addTab(buildOtherPage(), QStringLiteral("Egyebek"));
    layout->addWidget(m_pages, 1);
    auto *row = buttonRow(QStringLiteral("Elment"), "Panel25", "Panel12");
    auto *defaults = button(this, "Panel32", QStringLiteral("Alapérték"));
    row->insertWidget(0, defaults);
    layout->addLayout(row);
    connect(defaults, &QPushButton::clicked, this, &SettingsPage::restoreDefaults);
    // Connected only after all tabs exist. Adding the first tab already changes the current index,
    // and pageChanged uses m_tempGroup, which buildProgramPage creates later.
    connect(m_pages, &QTabWidget::currentChanged, this, &SettingsPage::pageChanged);
}

// The font and background buttons change the preview alone, while the scheme box and a double
// click in the list change the record and the open editors at once.
QWidget *SettingsPage::buildColoursPage()
{
    auto *page = new QWidget;
    auto *layout = new QVBoxLayout(page);
    auto *top = new QHBoxLayout;
    m_preview = new QLabel(QStringLiteral("Teszt"), page);
    m_preview->setObjectName(QStringLiteral("pTeszt"));
    m_preview->setAlignment(Qt::AlignCenter);
    m_preview->setAutoFillBackground(true);
    m_preview->setMinimumSize(90, 40);
    auto *font = button(page, "p11", QStringLiteral("Betűtípus"));
    auto *background = button(page, "Panel11", QStringLiteral("Háttérszín"));
    top->addWidget(m_preview, 1);
    top->addWidget(font);
    top->addWidget(background);
    layout->addLayout(top);
    m_colouring = check(page, "cSzinek", QStringLiteral("&A szövegek &kiemelése színekkel"));
    layout->addWidget(m_colouring);
    m_colourGroup = new QGroupBox(QStringLiteral(" A szöveg kiemelések színei "), page);
    m_colourGroup->setObjectName(QStringLiteral("gBox25"));
    auto *group = new QGridLayout(m_colourGroup);
    m_scheme = new QComboBox(m_colourGroup);
    m_scheme->setObjectName(QStringLiteral("cSablon"));
    // Entries 0 and 1 are the numbers passed to colourScheme. The blank third entry stands for
    // colours that follow no scheme; fill selects it, and choosing it stores the colours of the
    // preview.
    m_scheme->addItems({QStringLiteral("Sötét"), QStringLiteral("Világos"), QString()});
    m_colourList = new QListWidget(m_colourGroup);
    m_colourList->setObjectName(QStringLiteral("lSzinek"));
    for (const SampleRow &r : Samples)
        m_colourList->addItem(QString::fromUtf8(r.caption));
    m_sample = new QLabel(m_colourGroup);
    m_sample->setObjectName(QStringLiteral("pt"));
    m_sample->setAutoFillBackground(true);
    m_sample->setAlignment(Qt::AlignCenter);
    m_sample->setMinimumHeight(32);
    group->addWidget(m_scheme, 0, 0);
    group->addWidget(m_colourList, 1, 0);
    group->addWidget(m_sample, 2, 0);
    layout->addWidget(m_colourGroup, 1);

    connect(font, &QPushButton::clicked, this, &SettingsPage::chooseFont);
    connect(background, &QPushButton::clicked, this, &SettingsPage::chooseBackground);
    // The clicked signal comes from the user's action and not from setChecked, so fill and
    // restoreDefaults have to show or hide the colour group themselves.
    connect(m_colouring, &QCheckBox::clicked, this, [this](bool on) {
        m_colourGroup->setVisible(on);
        if (on) {
            const QSignalBlocker quiet(m_scheme);
            m_scheme->setCurrentIndex(0); // shown, not applied
        }
    });
    // The activated signal is sent for a choice made by the user, also when the same entry is
    // picked again, and not for setCurrentIndex. That lets fill set the box without overwriting
    // the colours in the record.
    connect(m_scheme, &QComboBox::activated, this, &SettingsPage::chooseScheme);
    connect(m_colourList, &QListWidget::currentRowChanged, this, &SettingsPage::showSample);
    connect(m_colourList, &QListWidget::itemDoubleClicked, this, &SettingsPage::changeSampleColour);
    return page;
}

QWidget *SettingsPage::buildEditingPage()
{
    auto *page = new QWidget;
    auto *layout = new QVBoxLayout(page);
    auto *undoRow = new QHBoxLayout;
    m_undo = new NumericField(page);
    m_undo->setObjectName(QStringLiteral("eUndo"));
    auto *undoLabel = new QLabel(QStringLiteral("&darab visszavonási lehetőség szerkesztéskor"), page);
    undoLabel->setBuddy(m_undo);
    undoRow->addWidget(m_undo);
    undoRow->addWidget(undoLabel, 1);
    layout->addLayout(undoRow);
    m_wrap = check(page, "cWrap", QStringLiteral("&Hosszú sorok tördelése"));
    m_lineNumbers =
        check(page, "cSorszam", QStringLiteral("&Sorszámozás megjelenítése a szerkesztő bal oldalán"));
    layout->addWidget(m_wrap);
    layout->addWidget(m_lineNumbers);
    auto *lists =
        new QGroupBox(QStringLiteral(" &Külső segédállományok megnyitása, illetve visszaállítása "), page);
    auto *grid = new QGridLayout(lists);
    auto *openInsert = button(lists, "Panel46", QStringLiteral("Szöveg beszúrása listából"));
    auto *openComplete = button(lists, "Panel48", QStringLiteral("Automatikus kódkiegészítés"));
    auto *restoreInsert = button(lists, "Panel49", QStringLiteral("Alapállapot visszaállítása"));
    auto *restoreComplete = button(lists, "Panel50", QStringLiteral("Alapállapot visszaállítása"));
    grid->addWidget(openInsert, 0, 0);
    grid->addWidget(restoreInsert, 0, 1);
    grid->addWidget(openComplete, 1, 0);
    grid->addWidget(restoreComplete, 1, 1);
    layout->addWidget(lists);
    layout->addStretch(1);
    // The dialog is closed before the host opens the list file, so the file does not open behind a
    // settings dialog that is still up.
    connect(openInsert, &QPushButton::clicked, this, [this] {
        host().closeDialog();
        m_host.openListFile(InsertionListKind::Insertion);
    });
    connect(openComplete, &QPushButton::clicked, this, [this] {
        host().closeDialog();
        m_host.openListFile(InsertionListKind::AutoCompletion);
    });
    connect(restoreInsert, &QPushButton::clicked, this, [this] {
        restoreList(InsertionListKind::Insertion,
                    QStringLiteral("Biztosan visszaállítod az eredeti beszúrási listát?"));
    });
    connect(restoreComplete, &QPushButton::clicked, this, [this] {
        restoreList(InsertionListKind::AutoCompletion,
                    QStringLiteral("Biztosan visszaállítod az eredeti automatikus-kiegészítés listát?"));
    });
    return page;
}

// The program list is plain text with one program path per line. The buttons beside it work on the
// line that holds the text cursor, and confirm splits the text into lines again to store it.
QWidget *SettingsPage::buildProgramPage()
{
    auto *page = new QWidget;
    auto *layout = new QVBoxLayout(page);
    m_testMethod = new QComboBox(page);
    m_testMethod->setObjectName(QStringLiteral("cBeallit1"));
    // The first entry is empty here because its caption contains the temporary file name;
    // setTempNameItem writes it. The entry number plus one is the stored TestMethod value.
    m_testMethod->addItems({QString(), QStringLiteral("Művelet előtt a mentésre kérdezzen rá"),
                            QStringLiteral("Művelet előtt automatikus mentés")});
    layout->addWidget(m_testMethod);
    m_tempGroup = new QGroupBox(QStringLiteral(" &Az átmeneti állomány neve kiterjesztés nélkül: "), page);
    m_tempGroup->setObjectName(QStringLiteral("gTempMegadas"));
    m_tempName = edit(m_tempGroup, "eTempNev");
    (new QVBoxLayout(m_tempGroup))->addWidget(m_tempName);
    // Stays hidden until testMethodChanged shows it, which happens when the first method is picked
    // and no document is open.
    m_tempGroup->hide();
    layout->addWidget(m_tempGroup);
    auto *imageRow = new QHBoxLayout;
    m_imageEditor = edit(page, "eKepPrg");
    auto *browse = button(page, "BitBtn17", QStringLiteral("..."));
    imageRow->addWidget(new QLabel(QStringLiteral("Képszerkesztő:"), page));
    imageRow->addWidget(m_imageEditor, 1);
    imageRow->addWidget(browse);
    layout->addLayout(imageRow);
    m_startup = new QComboBox(page);
    m_startup->setObjectName(QStringLiteral("cInditas"));
    // The position in this list is stored as startupMode, so new entries belong at the end, and
    // the upper limit of 4 in fill has to grow with them.
    m_startup->addItems({QStringLiteral("Betöltött állományokkal"), QStringLiteral("Egy új HTML sablonnal"),
                         QStringLiteral("Egy új PHP sablonnal"), QStringLiteral("Egy üres állománnyal"),
                         QStringLiteral("Alap képernyővel")});
    layout->addWidget(m_startup);
    layout->addWidget(new QLabel(QStringLiteral("Tesztelőprogramok:"), page));
    auto *programRow = new QHBoxLayout;
    m_programs = new QPlainTextEdit(page);
    m_programs->setObjectName(QStringLiteral("mBongeszok"));
    m_programs->setReadOnly(true);
    // Has to follow setReadOnly, which resets the interaction flags. Keyboard selection is needed
    // so that the user can move the cursor to the line the buttons act on.
    m_programs->setTextInteractionFlags(Qt::TextSelectableByKeyboard | Qt::TextSelectableByMouse);
    m_programs->setLineWrapMode(QPlainTextEdit::NoWrap);
    programRow->addWidget(m_programs, 1);
    auto *programButtons = new QVBoxLayout;
    auto *add = button(page, "pBongeszoAd", QStringLiteral("+"));
    add->setToolTip(QStringLiteral("Új program felvétele a listába"));
    auto *remove = button(page, "pBongeszoElvesz", QStringLiteral("-"));
    remove->setToolTip(QStringLiteral("Az a program törlése a listából, ahol a kurzor áll"));
    auto *up = button(page, "Panel79", QStringLiteral("↑"));
    up->setToolTip(QStringLiteral("A program feljebb mozgatása"));
    auto *down = button(page, "Panel80", QStringLiteral("↓"));
    down->setToolTip(QStringLiteral("A program lejebb mozgatása"));
    auto *run = button(page, "pongeszoMegnyit", QStringLiteral("Futtat"));
    for (QPushButton *b : {add, remove, up, down, run}) {
        b->setFocusPolicy(Qt::NoFocus); // the list keeps the focus its buttons act on
        programButtons->addWidget(b);
    }
    programButtons->addStretch(1);
    programRow->addLayout(programButtons);
    layout->addLayout(programRow, 1);
    auto *live = new QGroupBox(QStringLiteral(" Élő előnézet "), page);
    live->setObjectName(QStringLiteral("gEloElonezet"));
    auto *liveLayout = new QHBoxLayout(live);
    m_liveScripts = check(live, "cEloSzkriptek", QStringLiteral("Szkriptek futtatása az élő előnézetben"));
    m_livePlace = new QComboBox(live);
    m_livePlace->setObjectName(QStringLiteral("cEloHely"));
    // Position 1 means below the document; fill and confirm translate it to and from the
    // livePreviewBelow flag.
    m_livePlace->addItems(
        {QStringLiteral("A dokumentum mellett, jobbra"), QStringLiteral("A dokumentum alatt")});
    liveLayout->addWidget(m_liveScripts, 1);
    liveLayout->addWidget(m_livePlace);
    layout->addWidget(live);

    connect(m_testMethod, &QComboBox::activated, this, &SettingsPage::testMethodChanged);
    connect(browse, &QPushButton::clicked, this, &SettingsPage::browseImageEditor);
    connect(add, &QPushButton::clicked, this, &SettingsPage::addProgram);
    connect(remove, &QPushButton::clicked, this, &SettingsPage::removeProgram);
    connect(up, &QPushButton::clicked, this, [this] { moveProgram(-1); });
    connect(down, &QPushButton::clicked, this, [this] { moveProgram(1); });
    connect(run, &QPushButton::clicked, this, &SettingsPage::runProgram);
    return page;
}

QWidget *SettingsPage::buildLookPage()
{
    auto *page = new QWidget;
    auto *layout = new QVBoxLayout(page);
    auto *row = new QHBoxLayout;
    m_reopenMax = new NumericField(page);
    m_reopenMax->setObjectName(QStringLiteral("eFiledb"));
    // Two characters cap what can be typed at 99, well inside the 0 to 255 range that confirm can
    // store.
    m_reopenMax->setMaxLength(2);
    auto *label = new QLabel(QStringLiteral("&Maximális állomány-szám:"), page);
    label->setBuddy(m_reopenMax);
    row->addWidget(label);
    row->addWidget(m_reopenMax);
    row->addStretch(1);
    layout->addLayout(row);
    auto *clear = button(page, "Panel26", QStringLiteral("Újranyit-lista törlése"));
    layout->addWidget(clear);
    m_upperBar = check(page, "cFelso", QStringLiteral("&Felső eszköztár"));
    m_lowerBar = check(page, "cAlso", QStringLiteral("&Alsó eszköztár"));
    m_statusBar = check(page, "cAllapot", QStringLiteral("&Állapotsor"));
    for (QCheckBox *c : {m_upperBar, m_lowerBar, m_statusBar})
        layout->addWidget(c);
    layout->addStretch(1);
    connect(clear, &QPushButton::clicked, this, &SettingsPage::clearHistory);
    return page;
}

QWidget *SettingsPage::buildOtherPage()
{
    auto *page = new QWidget;
    auto *layout = new QVBoxLayout(page);
    // The order of names and captions is the order of m_other. The same order is assumed by the
    // option table in fill, the defaults in restoreDefaults and the m_other indexes in confirm, so
    // all of them change together.
    const char *names[] = {"cEgyeb1", "cEgyeb2", "cEgyeb3", "cEgyeb4", "cEgyeb5", "cEgyeb6"};
    const QString captions[] = {QStringLiteral("&Figyelmeztető ablakok megjelenítése (Ajánlott)"),
                                QStringLiteral("&Visszavonások csoportosítása"),
                                QStringLiteral("&Inteligens TAG felismerés kijelöléskor"),
                                QStringLiteral("&Tippek megjelenítése indításkor"),
                                QStringLiteral("&A tallózó ablakok kiindulási helye idomul"),
                                QStringLiteral("&Biztonságos TAG módosítás")};
    for (size_t i = 0; i < m_other.size(); ++i) {
        m_other[i] = check(page, names[i], captions[i]);
        layout->addWidget(m_other[i]);
        // Added inside the loop so that the hotkey choice lands directly below the tag recognition
        // box it belongs to, before the fourth tick box.
        if (i == 2) {
            m_hotkeyGroup = new QGroupBox(QStringLiteral("&Inteligens TAG felismerés forrógombja "), page);
            m_hotkeyGroup->setObjectName(QStringLiteral("gTagfelismeres"));
            auto *keys = new QHBoxLayout(m_hotkeyGroup);
            m_keypad5 = new QRadioButton(QStringLiteral("A numerikus 5-ös"), m_hotkeyGroup);
            m_keypad5->setObjectName(QStringLiteral("rTAGgomb1"));
            m_shiftCtrl5 = new QRadioButton(QStringLiteral("Shift+Crtl+5"), m_hotkeyGroup);
            m_shiftCtrl5->setObjectName(QStringLiteral("rTAGgomb2"));
            keys->addWidget(m_keypad5);
            keys->addWidget(m_shiftCtrl5);
            layout->addWidget(m_hotkeyGroup);
        }
    }
    // The toggled signal also follows setChecked, but only when the state really changes. If the
    // box already has the wanted state nothing is sent, which is why fill sets the visibility once
    // more.
    connect(m_other[2], &QCheckBox::toggled, m_hotkeyGroup, &QWidget::setVisible);
    m_reloadUnchanged = check(page, "cUjratoltes",
                              QStringLiteral("&Más program által módosított, változatlan dokumentum "
                                             "újratöltése kérdés nélkül"));
    layout->addWidget(m_reloadUnchanged);
    m_checkPageOnSave =
        check(page, "cEllenorzesMenteskor",
              QStringLiteral("&Oldal ellenőrzése minden mentés után (a mentést nem tartja fel)"));
    layout->addWidget(m_checkPageOnSave);
    auto *addresses = new QGroupBox(QStringLiteral(" Címek "), page);
    auto *form = new QFormLayout(addresses);
    m_homePage = edit(addresses, "eHonlap");
    m_mailServer = edit(addresses, "eLevelezo");
    m_mailbox = edit(addresses, "eLevelcim");
    m_imageSearch = edit(addresses, "eKepkereso");
    m_webSearch = edit(addresses, "eKereso");
    form->addRow(QStringLiteral("A program honlapja:"), m_homePage);
    form->addRow(QStringLiteral("Levelezőkiszolgáló:"), m_mailServer);
    form->addRow(QStringLiteral("Hibabejelentések címe:"), m_mailbox);
    form->addRow(QStringLiteral("Képkereső oldal:"), m_imageSearch);
    form->addRow(QStringLiteral("Internetes keresőoldal:"), m_webSearch);
    layout->addWidget(addresses);
    layout->addStretch(1);
    return page;
}

// A system colour has no channels of its own to read, so the palette's Base colour stands in for
// it. Code that stores a colour back has to check for this case, or the system colour would turn
// into a fixed one.
QColor SettingsPage::colourOf(StoredColor c) const
{
    if (isSystemColor(c)) return palette().color(QPalette::Base);
    return QColor(storedRed(c), storedGreen(c), storedBlue(c));
}

// Records the three preview values and paints both labels with them. The members are set first
// because showSample, called at the end, takes its font from m_previewFont. The settings record is
// not touched here.
void SettingsPage::setPreview(const QColor &background, const QColor &text, const QFont &font)
{
    m_previewBackground = background;
    m_previewText = text;
    m_previewFont = font;
    QPalette p = m_preview->palette();
    p.setColor(QPalette::Window, background);
    p.setColor(QPalette::WindowText, text);
    m_preview->setPalette(p);
    m_preview->setFont(font);
    QPalette s = m_sample->palette();
    s.setColor(QPalette::Window, background);
    m_sample->setPalette(s);
    showSample();
}

// Shows the sample for the selected row in the colour now held in the record, on the background
// set by setPreview. With no row selected the label is emptied, which also keeps -1 from being
// used as an index.
void SettingsPage::showSample()
{
    const int row = m_colourList->currentRow();
    if (row < 0) {
        m_sample->clear();
        return;
    }
    m_sample->setText(QString::fromUtf8(Samples[row].sample));
    m_sample->setFont(m_previewFont);
    QPalette s = m_sample->palette();
    s.setColor(QPalette::WindowText,
               colourOf(m_host.settings().htmlColors[size_t(EditableHtmlColors[size_t(row)])]));
    m_sample->setPalette(s);
}

// Loads every tab from the host and opens the given one. It has to run before confirm or cancel,
// since it takes the snapshot that cancel restores and sets the preview members that confirm
// stores.
void SettingsPage::fill(int page)
{
    SettingsRecord &s = m_host.settings();
    // Snapshot for cancel. These values can change in the record while the dialog is open, through
    // chooseScheme, changeSampleColour and previewToSettings.
    for (size_t i = 0; i < s.htmlColors.size(); ++i)
        m_savedColours[i] = s.htmlColors[i];
    m_savedBackground = s.editorBackground;
    // Keeps pageChanged from running during loading, where it could copy a name left in the field
    // from an earlier use into the method box.
    const QSignalBlocker quiet(m_pages);
    m_pages->setCurrentIndex(page);

    m_upperBar->setChecked(m_host.barVisible(SettingsHost::UpperBar));
    m_lowerBar->setChecked(m_host.barVisible(SettingsHost::LowerBar));
    m_statusBar->setChecked(m_host.barVisible(SettingsHost::StatusBar));
    setPreview(colourOf(s.editorBackground), colourOf(s.editorFontColor), QFont(s.fontFace, s.fontSize));
    m_tempName->setText(baseName(s.tempFileName));
    setTempNameItem(m_tempName->text());
    m_tempGroup->hide();
    // The record counts methods from 1, the box from 0: a stored 2 selects entry 1. A stored 0
    // would give -1 and is raised to 0, and anything above 3 ends at the last entry.
    m_testMethod->setCurrentIndex(std::clamp(int(s.option(Option::TestMethod)) - 1, 0, 2));
    m_wrap->setChecked(s.option(Option::LongLineWrap) == 1);
    m_lineNumbers->setChecked(s.option(Option::LineNumbers) == 1);
    m_colouring->setChecked(s.option(Option::Colouring) == 1);
    const Option others[] = {Option::Warnings,
                             Option::GroupedUndo,
                             Option::TagRecognition,
                             Option::TipsAtStart,
                             Option::BrowseFromDocumentFolder,
                             Option::SafeTagModification};
    for (size_t i = 0; i < m_other.size(); ++i)
        m_other[i]->setChecked(s.option(others[i]) == 1);
    m_colourGroup->setVisible(m_colouring->isChecked());
    // The blank entry, because the loaded colours need not match either scheme.
    m_scheme->setCurrentIndex(2);
    // Selecting the first row sends currentRowChanged, which fills the sample label; the earlier
    // call from setPreview left it empty when no row was selected.
    if (m_colourList->currentRow() < 0) m_colourList->setCurrentRow(0);
    m_undo->setText(QString::number(s.undoCount));
    m_reopenMax->setText(QString::number(s.reopenMax));
    m_imageEditor->setText(configuredImageEditor(s.imageEditor));
    m_hotkeyGroup->setVisible(m_other[2]->isChecked());
    (s.option(Option::TagHotkeyKeypad5) == 1 ? m_keypad5 : m_shiftCtrl5)->setChecked(true);
    // A stored mode above 4 falls back to the last of the five entries; without the limit the box
    // would end up with an index it does not have.
    m_startup->setCurrentIndex(std::min(int(s.startupMode), 4));
    m_programs->setPlainText(m_host.programList().join(QLatin1Char('\n')));
    m_reloadUnchanged->setChecked(m_host.options().reloadUnchangedWithoutAsking);
    m_liveScripts->setChecked(m_host.options().livePreviewScripts);
    m_livePlace->setCurrentIndex(m_host.options().livePreviewBelow ? 1 : 0);
    m_checkPageOnSave->setChecked(m_host.options().checkPageOnSave);
    const ProgramAddresses &a = m_host.addresses();
    m_homePage->setText(a.homePage);
    m_mailServer->setText(a.mailServer);
    m_mailbox->setText(a.mailbox);
    m_imageSearch->setText(a.imageSearch);
    m_webSearch->setText(a.webSearch);
}

void SettingsPage::focusFirst()
{
    m_pages->currentWidget()->setFocus();
}

// Leaves out the program list and the colour list, where Enter is not to confirm the dialog. A
// null focus widget gives true.
bool SettingsPage::enterConfirms(const QWidget *focus) const
{
    return focus != m_programs && focus != m_colourList;
}

void SettingsPage::setTempNameItem(const QString &name)
{
    m_testMethod->setItemText(0, QStringLiteral("Átmeneti állománnyal (\"") + name + QStringLiteral("\")"));
}

// Copies the preview's background and text colour into the record and updates the editors. The
// font is left out; confirm stores it.
void SettingsPage::previewToSettings()
{
    SettingsRecord &s = m_host.settings();
    // If the record holds a system colour and the preview still shows the palette's Base colour,
    // nothing was changed, so the system colour is kept. Storing the preview here would freeze it
    // to the channels it has under the current palette.
    s.editorBackground =
        m_previewBackground == palette().color(QPalette::Base) && isSystemColor(s.editorBackground)
            ? s.editorBackground
            : toStored(m_previewBackground);
    s.editorFontColor = toStored(m_previewText);
    m_host.applyToEditors();
    showSample();
}

// Entries 0 and 1 load a scheme, any other index takes the colours of the preview. The scheme is
// applied to the record before setPreview, because the sample label that setPreview refreshes
// reads its text colour from the record.
void SettingsPage::chooseScheme(int index)
{
    SettingsRecord &s = m_host.settings();
    if (index == 0 || index == 1) {
        const ColourScheme &scheme = colourScheme(index);
        applyColourScheme(s, scheme);
        setPreview(colourOf(scheme.background), colourOf(scheme.font), m_previewFont);
        m_host.applyToEditors();
        return;
    }
    previewToSettings();
}

// Edits the record through a reference, so the new colour shows in the open editors before the
// dialog is confirmed; cancel brings back the old one from the snapshot. A cancelled colour
// chooser changes nothing.
void SettingsPage::changeSampleColour()
{
    const int row = m_colourList->currentRow();
    if (row < 0) return;
    StoredColor &c = m_host.settings().htmlColors[size_t(EditableHtmlColors[size_t(row)])];
    if (const auto chosen = context().ui().chooseColor(&host(), colourOf(c))) {
        c = toStored(*chosen);
        m_host.applyToEditors();
        showSample();
    }
}

// Asks first when warnings are on; any answer but Yes leaves the font alone. The result goes to
// the preview only, and confirm moves face and size into the record.
void SettingsPage::chooseFont()
{
    if (context().warningsOn() &&
        host().ask(MsgKind::Confirmation,
                   QStringLiteral("A szerkesztő nem minden betűtípust jelenít meg megfelelően!\r\n"
                                  "Mégis megváltoztatod azt?"),
                   Yes | No) != Yes)
        return;
    // A face that is not installed is drawn in a substitute; the chooser would not find it and start on its
    // first family, so OK without a change would swap the editor's font. It starts from the face shown.
    QFont shown = m_previewFont;
    shown.setFamily(QFontInfo(m_preview->font()).family());
    if (const auto font = context().ui().chooseFont(&host(), shown))
        setPreview(m_previewBackground, m_previewText, *font);
}

void SettingsPage::chooseBackground()
{
    if (const auto colour = context().ui().chooseColor(&host(), m_previewBackground))
        setPreview(*colour, m_previewText, m_previewFont);
}

// Handles the first entry, the one with a temporary file. The name can be edited only while no
// document is open; otherwise the box stays as it is and, with warnings on, the user is told to
// close the documents. Also called by confirm to lead the user back to a bad name.
void SettingsPage::testMethodChanged(int index)
{
    if (index != 0) return;
    if (!m_host.hasDocuments()) {
        m_tempGroup->show();
        m_tempName->setFocus();
    } else if (context().warningsOn()) {
        host().ask(MsgKind::Warning,
                   QStringLiteral("Mielőtt megváltoztatod az átmeneti állomány nevét,\r\nzárj be minden, "
                                  "-a programban- megnyitott dokumentumot!"),
                   Ok);
    }
}

// When the name box is showing, a tab change closes it, puts the typed name into the first method
// entry and selects that entry. The name is not checked here; confirm does that. The isVisible
// call also depends on the parents, so the box counts only while its own tab is on screen.
void SettingsPage::pageChanged(int)
{
    if (!m_tempGroup->isVisible()) return;
    m_tempGroup->hide();
    setTempNameItem(m_tempName->text());
    m_testMethod->setCurrentIndex(0);
}

void SettingsPage::browseImageEditor()
{
    FileDialogRequest r;
    r.caption = QStringLiteral("A fájlban található képek szerkesztéséhez használt program kiválasztása");
    r.filters = programFileFilter();
    r.folder = QFileInfo(m_imageEditor->text()).absolutePath();
    const FileDialogAnswer a = context().ui().openFiles(&host(), r);
    // A file that is not a runnable program is reported and the old path stays in the field. An
    // empty answer means nothing was chosen.
    if (!a.files.isEmpty()) {
        if (isRunnableProgram(a.files.first()))
            m_imageEditor->setText(a.files.first());
        else
            host().ask(MsgKind::Error, notAProgramMessage(a.files.first()), Ok);
    }
    m_imageEditor->setFocus();
}

// Adds one chosen program to the end of the text. The message about five programs only informs;
// adding goes on after it. The stored list changes in confirm, not here.
void SettingsPage::addProgram()
{
    QStringList lines = m_programs->toPlainText().split(QLatin1Char('\n'));
    // Splitting an empty text gives one empty string rather than no strings, so an empty list
    // would otherwise count as one program. The same step is in confirm.
    if (lines.size() == 1 && lines[0].isEmpty()) lines.clear();
    if (lines.size() >= 5 && context().warningsOn())
        host().ask(
            MsgKind::Information,
            QStringLiteral("A programban egyidőben csak 5 tesztelőprogramot tudsz elérni!\r\nA többi, itt "
                           "bejegyzett programokat csak akkor, ha a listában az első 5 közé emeled!"),
            Ok);
    FileDialogRequest r;
    r.caption = QStringLiteral("Programok felvétele a létrehozott dokumentumok teszteléséhez");
    r.filters = programFileFilter();
    const FileDialogAnswer a = context().ui().openFiles(&host(), r);
    if (a.files.isEmpty()) return;
    if (!isRunnableProgram(a.files.first())) {
        host().ask(MsgKind::Error, notAProgramMessage(a.files.first()), Ok);
        return;
    }
    // A last line that names no existing file, such as an empty one, is dropped so that the new
    // program takes its place instead of following a gap.
    if (!lines.isEmpty() && !QFileInfo(lines.last()).isFile()) lines.removeLast();
    // Compared without regard to case, so the same path typed in other capitals counts as already
    // listed.
    if (lines.contains(a.files.first(), Qt::CaseInsensitive))
        host().ask(MsgKind::Error, QStringLiteral("A választott alkalmazás már szerepel a listában!"), Ok);
    else
        lines.append(a.files.first());
    m_programs->setPlainText(lines.join(QLatin1Char('\n')));
    m_programs->moveCursor(QTextCursor::Start);
}

void SettingsPage::removeProgram()
{
    QTextCursor cursor = m_programs->textCursor();
    // Works only while the list has the focus, which is why its buttons never take it. An empty
    // line is left alone.
    if (!m_programs->hasFocus() || cursor.block().text().isEmpty()) return;
    cursor.select(QTextCursor::BlockUnderCursor);
    if (cursor.block().blockNumber() == 0)
        cursor.movePosition(QTextCursor::NextCharacter, QTextCursor::KeepAnchor);
    cursor.removeSelectedText();
}

void SettingsPage::moveProgram(int by)
{
    QStringList lines = m_programs->toPlainText().split(QLatin1Char('\n'));
    const int line = m_programs->textCursor().blockNumber();
    const int other = line + by;
    if (other < 0 || other >= lines.size()) return;
    lines.swapItemsAt(line, other);
    m_programs->setPlainText(lines.join(QLatin1Char('\n')));
    // Replacing the text sends the cursor back to the start, so it is set on the moved line again.
    // Repeated clicks then keep moving the same program.
    QTextCursor cursor(m_programs->document()->findBlockByNumber(other));
    m_programs->setTextCursor(cursor);
}

// Starts the program on the cursor's line with an empty argument list. As in removeProgram, the
// list must have the focus and the line must not be empty.
void SettingsPage::runProgram()
{
    if (!m_programs->hasFocus()) return;
    const QString program = m_programs->textCursor().block().text();
    if (!program.isEmpty()) context().ui().startProgram(program, {});
}

void SettingsPage::restoreList(InsertionListKind kind, const QString &question)
{
    if (host().ask(MsgKind::Confirmation, question, Yes | No) == Yes) m_host.restoreListFile(kind);
}

// Takes effect at once, on the file and on the list in memory, without waiting for confirm. The
// question is skipped when warnings are off.
void SettingsPage::clearHistory()
{
    if (context().warningsOn() &&
        host().ask(MsgKind::Confirmation, QStringLiteral("Biztosan törölni szeretnéd az előzmény-listát?"),
                   Yes | No) != Yes)
        return;
    // The parts are simply joined, so dataFolder has to end with a path separator.
    const QString path = context().dataFolder() + QStringLiteral("Adatok/filelist.txt");
    if (QFileInfo::exists(path)) QFile::remove(path);
    m_host.historyList().clear();
}

// Always asks, whatever the warnings option says. Most values go into the controls and are stored
// by confirm, but the colour scheme and the tip counter are written to the record right away.
void SettingsPage::restoreDefaults()
{
    if (host().ask(MsgKind::Confirmation,
                   QStringLiteral("Valóban visszaállítsunk minden beállítást az alapértelmezett értékekre?"),
                   Yes | No) != Yes)
        return;
    // Comes before chooseScheme because that call keeps the current m_previewFont; the colours
    // given here are replaced by those of the scheme.
    setPreview(Qt::black, QColor(192, 192, 192), QFont(QStringLiteral("Courier New"), 10));
    m_scheme->setCurrentIndex(0);
    // Needed because setCurrentIndex sends no activated signal, so the line above only changes
    // what the box shows.
    chooseScheme(0);
    m_undo->setText(QStringLiteral("5000"));
    m_tempName->setText(DefaultTempName);
    setTempNameItem(DefaultTempName);
    m_testMethod->setCurrentIndex(0);
    m_imageEditor->clear();
    // In the order of m_other: grouped undo and safe tag modification are off, the other four are
    // on.
    const bool otherDefaults[] = {true, false, true, true, true, false};
    for (size_t i = 0; i < m_other.size(); ++i)
        m_other[i]->setChecked(otherDefaults[i]);
    m_reopenMax->setText(QStringLiteral("5"));
    for (QCheckBox *c : {m_lowerBar, m_upperBar, m_statusBar, m_colouring})
        c->setChecked(true);
    m_colourGroup->setVisible(true);
    m_wrap->setChecked(false);
    m_lineNumbers->setChecked(false);
    m_keypad5->setChecked(true);
    m_startup->setCurrentIndex(0);
    m_host.settings().tipCounter = 1;
}

// Checks the temporary name, the undo count and the reopen count before anything is written, so a
// failed check leaves the record as it was and the dialog open. After that it stores all controls,
// saves, updates the editors and closes the dialog.
void SettingsPage::confirm()
{
    SettingsRecord &s = m_host.settings();
    // The name counts as changed when it differs from the stored one with ".html" added: "abc"
    // matches a stored "abc.html" and is not checked again. A dot is refused in every case,
    // because the extension is added here.
    const QString temp = m_tempName->text();
    const bool nameChecked =
        m_testMethod->currentIndex() == 0 && temp + QStringLiteral(".html") != s.tempFileName;
    if ((nameChecked && !ervenyesFajlNev(temp)) || temp.contains(QLatin1Char('.'))) {
        {
            // With signals on, the jump could make pageChanged close the name box and switch the
            // method to the first entry, just when the user is to correct the name.
            const QSignalBlocker quiet(m_pages);
            m_pages->setCurrentIndex(2);
        }
        testMethodChanged(0);
        host().ask(
            MsgKind::Error,
            QStringLiteral("A tesztnézethez megadott átmeneti-állománynév érvénytelen!\r\n(Van benne nem "
                           "megengedett karakter, illetve kiterjesztés)\r\n\r\nJavítsd ki légyszíves!"),
            Ok);
        return;
    }
    // An empty field fails the conversion too and is reported in the same way as any other text
    // that is no number.
    bool ok = false;
    const qint64 undo = m_undo->text().toLongLong(&ok);
    if (!ok) {
        host().ask(MsgKind::Error, QStringLiteral("A megadott visszavonás darabszám értéke érvénytelen!"),
                   Ok);
        m_pages->setCurrentIndex(1);
        m_undo->setFocus();
        return;
    }
    bool reopenOk = false;
    const int reopen = m_reopenMax->text().toInt(&reopenOk);
    if (!reopenOk) {
        // The run time's own number conversion message.
        host().ask(
            MsgKind::Error,
            QStringLiteral("'") + m_reopenMax->text() + QStringLiteral("' is not a valid integer value"), Ok);
        return;
    }

    QStringList programs = m_programs->toPlainText().split(QLatin1Char('\n'));
    if (programs.size() == 1 && programs[0].isEmpty()) programs.clear();
    m_host.setProgramList(programs);
    // Option o sits in slot o - 1, so this clears slots 1 to 19 and leaves slot 0. Any option in
    // that range that is not set again below stays 0, so a new one needs its own line after this
    // loop.
    for (int o = 2; o <= 20; ++o)
        s.options[size_t(o - 1)] = 0;
    s.setOption(Option::TestMethod, quint8(m_testMethod->currentIndex() + 1));
    s.setOption(Option::Reserved6, 21);
    s.setOption(Option::Reserved7, 21);
    m_host.setBarVisible(SettingsHost::StatusBar, m_statusBar->isChecked());
    m_host.setBarVisible(SettingsHost::UpperBar, m_upperBar->isChecked());
    m_host.setBarVisible(SettingsHost::LowerBar, m_lowerBar->isChecked());
    s.imageEditor = m_imageEditor->text();
    // Limited to what a quint8 can hold; a larger number would wrap around instead of stopping at
    // 255.
    s.reopenMax = quint8(std::clamp(reopen, 0, 255));
    QStringList &history = m_host.historyList();
    // Shortens the list from the front: with a limit of 5 and 8 entries, the first 3 go. A limit
    // of 0 empties it.
    while (history.size() > s.reopenMax)
        history.removeFirst();
    // Same rule as in previewToSettings, but compared in stored form, so differences that storing
    // would drop anyway do not count as a change.
    s.editorBackground = toStored(m_previewBackground) == toStored(palette().color(QPalette::Base)) &&
                                 isSystemColor(s.editorBackground)
                             ? s.editorBackground
                             : toStored(m_previewBackground);
    s.fontFace = m_previewFont.family();
    // Qt gives -1 as point size for a font set in pixels; the lower limit keeps that from becoming
    // a huge unsigned number.
    s.fontSize = quint16(std::max(1, m_previewFont.pointSize()));
    for (size_t i = 0; i < s.htmlColors.size(); ++i)
        m_savedColours[i] = s.htmlColors[i];
    const std::pair<QCheckBox *, Option> ticks[] = {
        {m_wrap, Option::LongLineWrap},           {m_other[0], Option::Warnings},
        {m_lineNumbers, Option::LineNumbers},     {m_colouring, Option::Colouring},
        {m_other[1], Option::GroupedUndo},        {m_other[2], Option::TagRecognition},
        {m_other[3], Option::TipsAtStart},        {m_other[4], Option::BrowseFromDocumentFolder},
        {m_other[5], Option::SafeTagModification}};
    for (const auto &[box, option] : ticks)
        s.setOption(option, box->isChecked() ? 1 : 0);
    s.setOption(Option::TagHotkeyKeypad5, m_keypad5->isChecked() ? 1 : 0);
    // Without colouring the background is stored as black, whatever was chosen. This has to come
    // after the tick boxes are stored, since it reads the option, and before the snapshot below.
    if (s.option(Option::Colouring) == 0) s.editorBackground = storedRgb(0, 0, 0);
    m_savedBackground = s.editorBackground;
    s.undoCount = quint16(undo);
    s.startupMode = quint8(m_startup->currentIndex());
    // The cut to 255 characters is made after the extension is added, so the limit covers the
    // whole name.
    s.tempFileName = (temp + QStringLiteral(".html")).left(255);
    ProgramAddresses &a = m_host.addresses();
    // Filled by position: the values have to stand in the order in which ProgramAddresses declares
    // its fields. Since a is a reference, this changes the host's own copy.
    a = {m_homePage->text().trimmed(), m_mailServer->text().trimmed(), m_mailbox->text().trimmed(),
         m_imageSearch->text().trimmed(), m_webSearch->text().trimmed()};
    m_host.options().reloadUnchangedWithoutAsking = m_reloadUnchanged->isChecked();
    m_host.options().livePreviewScripts = m_liveScripts->isChecked();
    m_host.options().livePreviewBelow = m_livePlace->currentIndex() == 1;
    m_host.options().checkPageOnSave = m_checkPageOnSave->isChecked();
    // Comes after the last change to the record, options and addresses, so that the host saves and
    // applies the complete new state.
    m_host.saveIniSettings();
    m_host.temporaryNameChanged();
    m_host.applyToEditors();
    host().closeDialog();
}

// Writes the snapshot taken by fill back into the record and refreshes the editors, which may
// already be showing colours tried out in the dialog.
void SettingsPage::cancel()
{
    SettingsRecord &s = m_host.settings();
    for (size_t i = 0; i < s.htmlColors.size(); ++i)
        s.htmlColors[i] = m_savedColours[i];
    s.editorBackground = m_savedBackground;
    m_host.applyToEditors();
    host().closeDialog();
}

} // namespace pelvo
