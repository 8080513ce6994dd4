/*
 * Shows one of three panels of a single window (search and replace, go to line, tips) and turns
 * their buttons and keys into calls on the host, which does the editing. The open methods prepare
 * a panel and pass it to showPanel, which fills the history boxes, sizes and centres the window
 * and sets the focus. While the window is shown, a filter on the application sees its key presses
 * first and sends Enter and Escape to the same methods as the buttons. Closing runs through
 * closeWindow, which hides the window and tells the host, so the typed texts and options survive
 * for the next opening or findAgain.
 */
#include "searchwindow.h"

#include "settingsrecord.h"
#include "tips.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCompleter>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTextCursor>
#include <QTextEdit>
#include <QVBoxLayout>

namespace pelvo {

namespace {

// Auto-default is off because Enter belongs to handleKey, which picks the action by the panel
// shown and not by a button.
QPushButton *button(QWidget *parent, const char *name, const QString &caption)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(QLatin1String(name));
    b->setAutoDefault(false);
    return b;
}

QComboBox *historyBox(QWidget *parent, const char *name)
{
    auto *box = new QComboBox(parent);
    box->setObjectName(QLatin1String(name));
    box->setEditable(true);
    // The window keeps the history itself, with its own rules.
    box->setInsertPolicy(QComboBox::NoInsert);
    box->setDuplicatesEnabled(true);
    // The typed text is the text searched: the box's completer must not swap it for a history item that
    // differs only in letter case (which it otherwise does when the box loses the focus).
    box->completer()->setCaseSensitivity(Qt::CaseSensitive);
    // The width follows the minimum length set below and not the longest history item, so a long
    // search text cannot widen the panel.
    box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    box->setMinimumContentsLength(12);
    return box;
}

// Clearing an editable box empties its text, and adding items to an empty one selects the first of
// them. Without saving the text, a typed "alma" would turn into the newest listed item on each
// refresh.
void fillKeepingText(QComboBox *box, const QStringList &items)
{
    const QString text = box->currentText();
    box->clear();
    box->addItems(items);
    box->setEditText(text);
}

} // namespace

// The two lists are held by reference and changed in place, so they must outlive the window, as
// must the host.
TfrmKeres::TfrmKeres(SearchHost &host, QStringList &searched, QStringList &jumpedTo)
    : QWidget(host.mainWindow(), Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint), m_host(host),
      m_searched(searched), m_jumpedTo(jumpedTo)
{
    setObjectName(QStringLiteral("frmKeres"));
    // Blocks the main window while shown, so no main-window action runs meanwhile.
    setWindowModality(Qt::WindowModal);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // The layout must not force a minimum size on the window, since showPanel fixes a size of its
    // own for the panel shown.
    layout->setSizeConstraint(QLayout::SetNoConstraint);
    m_stack = new QStackedWidget(this);
    layout->addWidget(m_stack);
    for (QWidget *panel : {buildSearchPanel(), buildGoToPanel(), buildTipsPanel()}) {
        // A stacked widget asks for room for its largest page, hidden ones included. Pages with
        // the Ignored policy are left out of that, so the tips panel does not enlarge the small
        // go-to panel.
        panel->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
        m_stack->addWidget(panel);
    }
}

TfrmKeres::~TfrmKeres()
{
    // A window destroyed while shown may still be installed as a filter. Removing one that is not
    // installed does nothing.
    qApp->removeEventFilter(this);
}

QWidget *TfrmKeres::buildSearchPanel()
{
    m_pCserel = new QWidget(this);
    m_pCserel->setObjectName(QStringLiteral("pCserel"));
    auto *grid = new QGridLayout(m_pCserel);

    auto *label1 = new QLabel(QStringLiteral("&Keresendő:"), m_pCserel);
    m_cMit = historyBox(m_pCserel, "cMit");
    label1->setBuddy(m_cMit);
    m_label3 = new QLabel(QStringLiteral("Mire &cserél:"), m_pCserel);
    m_label3->setObjectName(QStringLiteral("Label3"));
    m_cMire = historyBox(m_pCserel, "cMire");
    m_label3->setBuddy(m_cMire);
    grid->addWidget(label1, 0, 0);
    grid->addWidget(m_cMit, 0, 1, 1, 2);
    grid->addWidget(m_label3, 1, 0);
    grid->addWidget(m_cMire, 1, 1, 1, 2);

    auto *checks = new QVBoxLayout;
    m_cCase = new QCheckBox(QStringLiteral("Kis és &NAGY betű eltér"), m_pCserel);
    m_cCase->setObjectName(QStringLiteral("cCase"));
    m_cEgesz = new QCheckBox(QStringLiteral("Csak &egész szavak jók"), m_pCserel);
    m_cEgesz->setObjectName(QStringLiteral("cEgesz"));
    m_cMegerosites = new QCheckBox(QStringLiteral("\"M&indent cserél\" közben kérdés"), m_pCserel);
    m_cMegerosites->setObjectName(QStringLiteral("cMegerosites"));
    checks->addWidget(m_cCase);
    checks->addWidget(m_cEgesz);
    checks->addWidget(m_cMegerosites);
    checks->addStretch(1);
    grid->addLayout(checks, 2, 0, 2, 1);

    // Radio buttons exclude one another within the same parent, so direction and scope each need a
    // group box; on one common parent, choosing a direction would clear the scope.
    auto *direction = new QGroupBox(QStringLiteral(" Irány "), m_pCserel);
    auto *directionLayout = new QHBoxLayout(direction);
    m_rFel = new QRadioButton(QStringLiteral("&Fel"), direction);
    m_rFel->setObjectName(QStringLiteral("rFel"));
    m_rLe = new QRadioButton(QStringLiteral("&Le"), direction);
    m_rLe->setObjectName(QStringLiteral("rLe"));
    m_rLe->setChecked(true);
    directionLayout->addWidget(m_rFel);
    directionLayout->addWidget(m_rLe);
    grid->addWidget(direction, 2, 1);

    auto *scope = new QGroupBox(QStringLiteral("Művelet hatóköre"), m_pCserel);
    auto *scopeLayout = new QVBoxLayout(scope);
    m_rAkt = new QRadioButton(QStringLiteral("&Aktuális helyről"), scope);
    m_rAkt->setObjectName(QStringLiteral("rAkt"));
    m_rAkt->setChecked(true);
    m_rEleje = new QRadioButton(QStringLiteral("A fájl ele&jétől"), scope);
    m_rEleje->setObjectName(QStringLiteral("rEleje"));
    m_rKijelolt = new QRadioButton(QStringLiteral("Kijelölt &részben"), scope);
    m_rKijelolt->setObjectName(QStringLiteral("rKijelolt"));
    for (QRadioButton *r : {m_rAkt, m_rEleje, m_rKijelolt})
        scopeLayout->addWidget(r);
    grid->addWidget(scope, 2, 2, 2, 1);

    auto *buttons = new QVBoxLayout;
    m_next = button(m_pCserel, "BitBtn1", QStringLiteral("Kö&vetkező"));
    m_bCserel = button(m_pCserel, "bCserel", QStringLiteral("&Cserél"));
    m_bMindent = button(m_pCserel, "bMindent", QStringLiteral("&Mindent"));
    auto *close = button(m_pCserel, "BitBtn2", QStringLiteral("&Bezár"));
    for (QPushButton *b : {m_next, m_bCserel, m_bMindent, close})
        buttons->addWidget(b);
    buttons->addStretch(1);
    grid->addLayout(buttons, 0, 3, 4, 1);

    connect(m_next, &QPushButton::clicked, this, &TfrmKeres::findNext);
    connect(m_bCserel, &QPushButton::clicked, this, &TfrmKeres::replaceOne);
    connect(m_bMindent, &QPushButton::clicked, this, &TfrmKeres::replaceAll);
    connect(close, &QPushButton::clicked, this, &TfrmKeres::closeWindow);
    return m_pCserel;
}

QWidget *TfrmKeres::buildGoToPanel()
{
    m_pUgras = new QWidget(this);
    m_pUgras->setObjectName(QStringLiteral("pUgras"));
    auto *row = new QHBoxLayout(m_pUgras);
    row->addWidget(new QLabel(QStringLiteral("Sorszám:"), m_pUgras));
    m_cUgras = historyBox(m_pUgras, "cUgras");
    m_cUgras->setMinimumContentsLength(6);
    // A line number is no prefix of an earlier one: typed 12 must not become 120 from the history.
    m_cUgras->setCompleter(nullptr);
    m_cUgras->setEditText(QStringLiteral("0"));
    row->addWidget(m_cUgras, 1);
    auto *go = button(m_pUgras, "Panel46", QStringLiteral("Ugrás"));
    auto *cancel = button(m_pUgras, "Panel47", QStringLiteral("Mégse"));
    row->addWidget(go);
    row->addWidget(cancel);
    connect(go, &QPushButton::clicked, this, &TfrmKeres::goTo);
    connect(cancel, &QPushButton::clicked, this, &TfrmKeres::closeWindow);
    return m_pUgras;
}

QWidget *TfrmKeres::buildTipsPanel()
{
    m_pTipp = new QWidget(this);
    m_pTipp->setObjectName(QStringLiteral("pTipp"));
    auto *layout = new QVBoxLayout(m_pTipp);
    m_sTipp = new QTextEdit(m_pTipp);
    m_sTipp->setObjectName(QStringLiteral("sTipp"));
    m_sTipp->setReadOnly(true);
    // This minimum also feeds the panel's size hint, from which openTips works out the window
    // size.
    m_sTipp->setMinimumSize(420, 160);
    layout->addWidget(m_sTipp, 1);
    auto *row = new QHBoxLayout;
    m_cTippKell = new QCheckBox(QStringLiteral("Tippek megjelenítése indításkor"), m_pTipp);
    m_cTippKell->setObjectName(QStringLiteral("cTippKell"));
    row->addWidget(m_cTippKell);
    row->addStretch(1);
    auto *previous = button(m_pTipp, "Panel3", QStringLiteral("Előző"));
    auto *next = button(m_pTipp, "Panel4", QStringLiteral("Következő"));
    auto *close = button(m_pTipp, "Panel33", QStringLiteral("Bezárás"));
    row->addWidget(previous);
    row->addWidget(next);
    row->addWidget(close);
    layout->addLayout(row);
    connect(previous, &QPushButton::clicked, this, &TfrmKeres::previousTip);
    connect(next, &QPushButton::clicked, this, &TfrmKeres::nextTip);
    connect(close, &QPushButton::clicked, this, &TfrmKeres::closeTips);
    return m_pTipp;
}

QString TfrmKeres::searchText() const
{
    return m_cMit->currentText();
}

// Reads the controls at the moment of the call, shown or hidden. FromCaret is the fallback when
// neither of the other two scopes is checked.
SearchOptions TfrmKeres::options() const
{
    SearchOptions o;
    o.matchCase = m_cCase->isChecked();
    o.wholeWords = m_cEgesz->isChecked();
    o.backwards = m_rFel->isChecked();
    o.scope = m_rEleje->isChecked()      ? SearchScope::WholeText
              : m_rKijelolt->isChecked() ? SearchScope::Selection
                                         : SearchScope::FromCaret;
    return o;
}

// Needed before showing, because the lists belong to the caller, and again after a remember
// function reports a change.
void TfrmKeres::refreshHistories()
{
    fillKeepingText(m_cMit, m_searched);
    fillKeepingText(m_cMire, m_replacements);
    fillKeepingText(m_cUgras, m_jumpedTo);
}

void TfrmKeres::showPanel(QWidget *panel, const QString &caption, const QSize &size)
{
    refreshHistories();
    m_stack->setCurrentWidget(panel);
    setWindowTitle(caption);
    // The sizes were made for another platform's fonts: grow where a text would be clipped.
    const QSize fitted = size.expandedTo(panel->minimumSizeHint());
    setFixedSize(fitted);
    const QRect over = m_host.mainWindow()->frameGeometry();
    // Centred on the main window's frame: a frame at x 100, 1000 wide, and a window 400 wide give
    // 100 + 500 - 200 = 400.
    move(over.x() + over.width() / 2 - fitted.width() / 2,
         over.y() + over.height() / 2 - fitted.height() / 2);
    // The selection scope needs a selection, on the search panel.
    m_rKijelolt->setEnabled(panel != m_pCserel || m_host.hasSelection());
    show();
    activateWindow();
    if (panel == m_pCserel) {
        m_cMit->setFocus();
        m_cMit->lineEdit()->selectAll();
    } else if (panel == m_pUgras) {
        m_cUgras->setFocus();
        m_cUgras->lineEdit()->selectAll();
    }
}

// Search and replace share one panel, and the mode decides which controls are enabled and how
// findNext ends. The scope starts from the caret at every opening, while direction and check boxes
// keep their last state. An empty `selected` leaves the previous search text in place.
void TfrmKeres::openSearch(Mode mode, const QString &selected)
{
    m_mode = mode;
    const bool replacing = mode == Mode::Replace;
    for (QWidget *w :
         std::initializer_list<QWidget *>{m_cMegerosites, m_bCserel, m_bMindent, m_cMire, m_label3})
        w->setEnabled(replacing);
    m_rAkt->setChecked(true);
    if (!selected.isEmpty()) {
        m_cMit->setEditText(selected);
        if (replacing) m_rKijelolt->setChecked(true);
    }
    showPanel(m_pCserel, replacing ? QStringLiteral("Szöveg cseréje") : QStringLiteral("Szöveg keresése"),
              QSize(387, 159));
    // Chosen after showing: a disabled selection scope is not left chosen.
    if (!m_rKijelolt->isEnabled() && m_rKijelolt->isChecked()) m_rAkt->setChecked(true);
}

void TfrmKeres::openGoTo()
{
    showPanel(m_pUgras, QStringLiteral("Ugrás megadott sorra"), QSize(195, 61));
}

void TfrmKeres::openTips()
{
    SettingsRecord &s = m_host.settings();
    // Values other than 1 show as unchecked.
    m_cTippKell->setChecked(s.option(Option::TipsAtStart) == 1);
    // The counter holds the tip shown last, so each opening moves on by one: after tip 4 comes tip
    // 5.
    showTip(int(s.tipCounter) + 1);
    const QSize panel = m_pTipp->sizeHint();
    showPanel(m_pTipp, QStringLiteral("Hasznos tippek és információk"),
              QSize(panel.width() + 4, panel.height() + 22));
}

// In search mode the window hides first and closes whatever the result. In replace mode it stays
// open after a hit, so that replaceOne can work on the selected occurrence, and closes when
// nothing is found. The host hears of the text in either case.
void TfrmKeres::findNext()
{
    const bool searching = m_mode == Mode::Search;
    if (searching) hide();
    const QString what = searchText();
    bool changed = rememberSearched(m_searched, what);
    // The call stands left of || on purpose: with `changed` in front, a new search text would skip
    // it and the replacement would not be remembered.
    if (!searching) changed = rememberReplacement(m_replacements, m_cMire->currentText()) || changed;
    if (changed) refreshHistories();
    if (!m_host.find(what, options())) {
        // In replace mode the window is still up here and goes away before the message.
        // closeWindow follows although it is hidden by then, because the host must be told.
        hide();
        m_host.ask(MsgKind::Information, notFoundMessage(what), Ok);
        closeWindow();
    } else if (searching) {
        closeWindow();
    }
    m_host.searched(what);
}

// Works with the window hidden, as the fields keep their values. The scope is put back to the
// caret, so a scope left from the last search does not hold the search back from going on.
void TfrmKeres::findAgain()
{
    if (searchText().isEmpty()) return;
    m_rAkt->setChecked(true);
    findNext();
}

void TfrmKeres::replaceOne()
{
    // The selection is normally the occurrence that findNext left selected; without one nothing is
    // replaced. No search follows, so the focus moves to the button that finds the next.
    if (m_host.hasSelection()) m_host.replaceSelection(m_cMire->currentText());
    m_next->setFocus();
}

void TfrmKeres::replaceAll()
{
    // The window is modal to the main window, so it is hidden before the host starts and may ask
    // about single occurrences. The hidden fields can still be read, and closeWindow afterwards
    // reports the closing.
    hide();
    m_host.mainWindow()->activateWindow();
    if (rememberSearched(m_searched, searchText())) refreshHistories();
    m_host.replaceAll(searchText(), m_cMire->currentText(), options(), m_cMegerosites->isChecked());
    closeWindow();
}

void TfrmKeres::goTo()
{
    const std::optional<qint64> line = parseLineNumber(m_cUgras->currentText());
    // Text that is no line number empties the field and leaves the panel open for another try.
    if (!line) {
        m_cUgras->setEditText(QString());
        return;
    }
    if (rememberJumpTarget(m_jumpedTo, m_cUgras->currentText())) refreshHistories();
    // Closing comes first, so the host has dealt with the window's closing by the time the caret
    // moves. The number was parsed above and no longer depends on the field.
    closeWindow();
    m_host.goToLine(*line);
    m_cUgras->setEditText(QString());
}

// Callers may pass a number just beyond either end, since it is wrapped before use. The wrapped
// number goes into the settings, where nextTip, previousTip and the next opening continue from it.
void TfrmKeres::showTip(int number)
{
    const QString &text = tipsText();
    number = wrapTipNumber(number, tipCount(text));
    m_host.settings().tipCounter = quint8(number);
    const QStringList lines = tipLines(text, number);

    m_sTipp->clear();
    QTextCharFormat body;
    body.setForeground(QColor(0, 0, 128));
    body.setFontFamilies({QStringLiteral("Arial")});
    body.setFontItalic(false);
    body.setFontWeight(QFont::Normal);
    body.setFontPointSize(9);
    // A copy of the body format, so a property not set again below would carry over from it.
    QTextCharFormat title = body;
    title.setForeground(QColor(0, 0, 255));
    title.setFontFamilies({QStringLiteral("Century Gothic")});
    title.setFontWeight(QFont::Bold);
    title.setFontItalic(true);
    title.setFontPointSize(11);

    QTextCursor cursor(m_sTipp->document());
    for (qsizetype i = 0; i < lines.size(); ++i) {
        // A block is opened before each line but the first: three lines make two breaks and three
        // paragraphs, with no empty one at the end.
        if (i > 0) cursor.insertBlock();
        cursor.insertText(lines[i], i == 0 ? title : body);
    }
    cursor.setCharFormat(body);
    // Inserting through a separate cursor does not place the view's own; this brings the title
    // into sight when a tip is longer than the box.
    m_sTipp->moveCursor(QTextCursor::Start);
}

void TfrmKeres::nextTip()
{
    showTip(int(m_host.settings().tipCounter) + 1);
}

void TfrmKeres::previousTip()
{
    // Calculated as int, so a counter of 0 gives -1 for showTip to wrap and not 255.
    showTip(int(m_host.settings().tipCounter) - 1);
}

void TfrmKeres::closeTips()
{
    // The check box is stored on this path alone: Escape and the title bar go straight to
    // closeWindow and leave the option as it was.
    m_host.settings().setOption(Option::TipsAtStart, m_cTippKell->isChecked() ? 1 : 0);
    closeWindow();
}

void TfrmKeres::closeWindow()
{
    // A call that comes back here from hide or from the host's windowClosed returns at once, so
    // the host is told once per closing.
    if (m_closing) return;
    m_closing = true;
    hide();
    m_host.windowClosed();
    m_closing = false;
}

// Returns true when the key is used up. Enter acts by panel and not by focus, so on the search
// panel it finds the next occurrence even with the focus on the replace button. On the tips panel
// it goes on to the focused control.
bool TfrmKeres::handleKey(QKeyEvent *event)
{
    QWidget *panel = m_stack->currentWidget();
    switch (event->key()) {
    case Qt::Key_Escape:
        closeWindow();
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (panel == m_pUgras) {
            goTo();
            return true;
        }
        if (panel == m_pCserel) {
            findNext();
            return true;
        }
        return false;
    default:
        return false;
    }
}

bool TfrmKeres::eventFilter(QObject *watched, QEvent *event)
{
    // Every key of the window is seen here before the focused control gets it (an open history list
    // keeps its own keys).
    if (event->type() == QEvent::KeyPress && watched->isWidgetType() && isVisible()) {
        // The filter sees the events of the whole application, so the receiver must be a widget in
        // this very window. An open history list is a window of its own, which is how it keeps
        // Enter and Escape.
        auto *receiver = static_cast<QWidget *>(watched);
        if (receiver->window() == this && handleKey(static_cast<QKeyEvent *>(event))) return true;
    }
    return QWidget::eventFilter(watched, event);
}

void TfrmKeres::showEvent(QShowEvent *event)
{
    // Installed just while the window is shown, to keep it out of the application's other events.
    // A show event can come again after minimising; Qt keeps a single entry for a filter installed
    // twice.
    qApp->installEventFilter(this);
    QWidget::showEvent(event);
}

void TfrmKeres::hideEvent(QHideEvent *event)
{
    qApp->removeEventFilter(this);
    QWidget::hideEvent(event);
}

void TfrmKeres::closeEvent(QCloseEvent *event)
{
    // The title bar's close button closes like "Bezár".
    event->ignore();
    closeWindow();
}

} // namespace pelvo
