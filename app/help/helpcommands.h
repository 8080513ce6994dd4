#pragma once
// The help pages and the about box: "HTML tananyag", "A programról", "A program honlapja" and the dialog
// window's F1 show a page in a tab of its own (oldaltNyit), holding only a browser of the preview module;
// "Névjegy" shows the about box. The pages come with the program and are written into the data folder
// where they are missing.

#include "helppages.h"

#include <QHash>
#include <QObject>
#include <QUrl>

class QAction;
class QWidget;

namespace pelvo {

class ActionRegistry;
class DocumentTabs;
class PreviewModule;
class PreviewView;
class Shell;
class TfrmNevjegy;

class HelpCommands : public QObject
{
    Q_OBJECT
public:
    HelpCommands(Shell &shell, ActionRegistry &actions, DocumentTabs &tabs, PreviewModule &module);
    ~HelpCommands() override;

    // Shows an address in the help tab of its caption: a new tab the first time, afterwards that tab
    // made active (the wizards' page is loaded again, at the new anchor).
    void oldaltNyit(const QUrl &address);
    void showPrimer();         // "HTML tananyag"
    void aProgramrolExecute(); // "A programról"
    // "A program honlapja"; while no home page is set, the "A programról" page that comes with the program.
    void openHomePage();
    void aNevjegyExecute(); // "Névjegy"

    // Writes each help page that the data folder lacks from the copy built into the program. A page
    // that is there (whatever it holds) is left alone.
    void writeMissingPages();

    // Whether the tab at `index` is a help tab; the address its browser was last given; its browser.
    bool isHelpTab(int index) const;
    QUrl address(int index) const;
    PreviewView *view(int index) const;
    // The about box, once it has been shown.
    TfrmNevjegy *aboutBox() const { return m_about; }

signals:
    // A help tab's browser finished loading a page (also pages reached through its links).
    void pageLoaded(QWidget *sheet, bool ok);

private:
    struct HelpSheet
    {
        PreviewView *view = nullptr;
        QUrl address;
    };
    // The page of the data folder, or the missing-file question (Yes visits the home page).
    void showBundledPage(HelpPage page);
    // Writes `page` from the built-in copy when the data folder lacks it.
    void writeMissingPage(HelpPage page);
    // The data folder's "A programról" page, written again when missing; the built-in copy itself where
    // the data folder cannot take it.
    void showBuiltInAboutPage();
    int helpTabIndex(const QString &caption) const;
    PreviewView *makeView(QWidget *sheet, const QUrl &address);

    Shell &m_shell;
    DocumentTabs &m_tabs;
    PreviewModule &m_module;
    QHash<QWidget *, HelpSheet> m_sheets;
    TfrmNevjegy *m_about = nullptr;
};

} // namespace pelvo
