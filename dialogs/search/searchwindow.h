#pragma once
// The search window TfrmKeres: searching and replacing in the current document, going to a line, and the
// tips of use, each on a panel of its own shown alone. The window decides what is searched for and keeps
// the histories; the editor work is its host's, reached through SearchHost.

#include "seams.h"
#include "searchrules.h"

#include <QStringList>
#include <QWidget>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QTextEdit;

namespace pelvo {

struct SettingsRecord;

class SearchHost
{
public:
    // The window the search window stands over and is centred on.
    virtual QWidget *mainWindow() const = 0;
    virtual Button ask(MsgKind kind, const QString &text, Buttons buttons) = 0;
    // The tip counter and option 10 live here.
    virtual SettingsRecord &settings() = 0;
    // The current document has selected text.
    virtual bool hasSelection() const = 0;
    // Searches the current document and selects the occurrence found; false when there is none.
    virtual bool find(const QString &what, const SearchOptions &options) = 0;
    // Replaces the current document's selection (when it has one).
    virtual void replaceSelection(const QString &with) = 0;
    // Replaces every occurrence in the scope, asking before each when `confirmEach`.
    virtual void replaceAll(const QString &what, const QString &with, const SearchOptions &options,
                            bool confirmEach) = 0;
    // The caret to the start of a line counted from 1 (before the first: the start, past the last: the end).
    virtual void goToLine(qint64 line) = 0;
    // A text was searched for (the hint of find again names it).
    virtual void searched(const QString &what) = 0;
    // The window closed: the main window comes to the front and the current editor gets the focus.
    virtual void windowClosed() = 0;

protected:
    ~SearchHost() = default;
};

class TfrmKeres : public QWidget
{
    Q_OBJECT
public:
    // The two histories are the program's (loaded at start, saved at exit); the window keeps them.
    TfrmKeres(SearchHost &host, QStringList &searched, QStringList &jumpedTo);
    ~TfrmKeres() override;

    enum class Mode
    {
        Search,
        Replace
    };
    // Opening for searching or replacing: `selected` (the insertion target's selected text) becomes the
    // search text; for replacing it also narrows the scope to the selection.
    void openSearch(Mode mode, const QString &selected);
    void openGoTo();
    void openTips();

    // "Kövekező" (and Enter): remembers the texts, searches, and closes or reports as its mode says.
    void findNext();
    // F3: find next from the caret with the window's options; nothing without a search text.
    void findAgain();
    void replaceOne();
    void replaceAll();
    // "Ugrás" (and Enter on the go-to panel).
    void goTo();
    // Tippolvas: shows tip `number`, wrapped into the tips there are, and makes it the counter.
    void showTip(int number);
    void nextTip();
    void previousTip();
    // "Bezárás" of the tips: keeps the start-up choice, then closes.
    void closeTips();
    // Every way of closing ends here.
    void closeWindow();

    Mode mode() const { return m_mode; }
    QString searchText() const;
    SearchOptions options() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    QWidget *buildSearchPanel();
    QWidget *buildGoToPanel();
    QWidget *buildTipsPanel();
    void showPanel(QWidget *panel, const QString &caption, const QSize &size);
    void refreshHistories();
    bool handleKey(QKeyEvent *event);

    SearchHost &m_host;
    QStringList &m_searched;
    QStringList &m_jumpedTo;
    QStringList m_replacements; // not kept across runs
    Mode m_mode = Mode::Search;
    bool m_closing = false;

    QStackedWidget *m_stack = nullptr;
    QWidget *m_pCserel = nullptr;
    QWidget *m_pUgras = nullptr;
    QWidget *m_pTipp = nullptr;
    QComboBox *m_cMit = nullptr;
    QComboBox *m_cMire = nullptr;
    QLabel *m_label3 = nullptr;
    QCheckBox *m_cCase = nullptr;
    QCheckBox *m_cEgesz = nullptr;
    QCheckBox *m_cMegerosites = nullptr;
    QRadioButton *m_rFel = nullptr;
    QRadioButton *m_rLe = nullptr;
    QRadioButton *m_rAkt = nullptr;
    QRadioButton *m_rEleje = nullptr;
    QRadioButton *m_rKijelolt = nullptr;
    QPushButton *m_next = nullptr;
    QPushButton *m_bCserel = nullptr;
    QPushButton *m_bMindent = nullptr;
    QComboBox *m_cUgras = nullptr;
    QTextEdit *m_sTipp = nullptr;
    QCheckBox *m_cTippKell = nullptr;
};

} // namespace pelvo
