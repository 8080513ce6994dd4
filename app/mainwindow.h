#pragma once
// The main window: a shell of tabs, menus, tool bars and status bar that composes the feature
// controllers and runs start-up and the two-stage close.

#include "actionregistry.h"
#include "previewmodule.h"
#include "programaddresses.h"
#include "programoptions.h"
#include "seams.h"
#include "settingsrecord.h"
#include "shell.h"

#include <QElapsedTimer>
#include <QMainWindow>
#include <memory>

class QLabel;
class QToolBar;

namespace pelvo {

class AccentCommands;
class CompletionCommands;
class CustomizeCommands;
class DateCommands;
class DecorCommands;
class Document;
class DocumentTabs;
class EditCommands;
class ExternalToolCommands;
class FeedbackCommands;
class FileCommands;
class FileWatch;
class HelpCommands;
class KeyHandler;
class LinkCommands;
class LivePreview;
class PageCheckCommands;
class PrintCommands;
class PropertiesCommands;
class RecoveryCommands;
class ReopenMenu;
class SnippetCommands;
class SpellCommands;
class SearchCommands;
class SettingsCommands;
class Splash;
class TagController;
class TableCommands;
class TestView;
class TfBeker;
class WebsiteCommands;

// The search window's histories, kept across runs.
struct SearchHistories
{
    QStringList searched; // Adatok/keresendok.txt
    QStringList jumpedTo; // Adatok/ugrasok.txt
};

class TfrmMain : public QMainWindow, public Shell
{
    Q_OBJECT
public:
    // `ui` answers every question; it must outlive the window.
    TfrmMain(UserInterface &ui, const QString &dataFolder, QWidget *parent = nullptr);
    ~TfrmMain() override;

    // Start-up after the window exists: settings, restored documents, lists. Drives the splash if given.
    void formShow(Splash *splash = nullptr);
    // The command-line file of the first activation (a relative name is taken from the program folder).
    void openArgument(const QString &argument);
    // A file handed over by a later start of the program, named as openArgument takes it.
    void openHandedOver(const QString &argument);
    // Comes to the front for a later start (restored when minimised); the window manager may refuse.
    void bringToFront();

    // Shell
    QMainWindow &mainWindow() override { return *this; }
    UserInterface &ui() const override { return *m_ui; }
    Button ask(MsgKind kind, const QString &text, Buttons buttons) override;
    void showIoError(const QString &detail) override;
    SettingsRecord &settings() override { return m_settings; }
    const SettingsRecord &settings() const override { return m_settings; }
    const ProgramAddresses &addresses() const override { return m_addresses; }
    const QString &dataFolder() const override { return m_dataFolder; }
    void setStatusPanel(int panel, const QString &text) override;

    // The parts, for main.cpp and the tests; the controllers get each other in their constructors.
    ActionRegistry &actions() const { return *m_actions; }

    DocumentTabs &tabs() const { return *m_tabs; }
    FileCommands &files() const { return *m_files; }
    FileWatch &fileWatch() const { return *m_fileWatch; }
    ReopenMenu &reopen() const { return *m_reopen; }
    EditCommands &edit() const { return *m_edit; }
    TfBeker &beker() const { return *m_beker; }
    TagController &tags() const { return *m_tags; }
    LinkCommands &links() const { return *m_links; }
    DecorCommands &decor() const { return *m_decor; }
    TestView &testView() const { return *m_testView; }
    TableCommands &table() const { return *m_table; }
    WebsiteCommands &websites() const { return *m_websites; }
    FeedbackCommands &feedback() const { return *m_feedback; }
    CompletionCommands &completion() const { return *m_completion; }
    AccentCommands &accents() const { return *m_accents; }
    DateCommands &dates() const { return *m_dates; }
    SnippetCommands &snippets() const { return *m_snippets; }
    SearchCommands &search() const { return *m_search; }
    SettingsCommands &settingsCommands() const { return *m_settingsCommands; }
    CustomizeCommands &customize() const { return *m_customize; }
    PrintCommands &printing() const { return *m_print; }
    ExternalToolCommands &externalTools() const { return *m_externalTools; }
    RecoveryCommands &recovery() const { return *m_recovery; }
    HelpCommands &help() const { return *m_help; }
    LivePreview &livePreview() const { return *m_livePreview; }
    PropertiesCommands &properties() const { return *m_properties; }
    SpellCommands &spelling() const { return *m_spelling; }
    PageCheckCommands &pageCheck() const { return *m_pageCheck; }

    SearchHistories &histories() { return m_histories; }
    // The options of Adatok/html-pelvo.ini.
    ProgramOptions &options() { return m_options; }

    // The current editor (on the active tab) or null.
    Document *currentDocument() const;

    QString statusPanel(int panel) const;

    // Benchmark mode: every question answered No (or OK), used by PELVO_EXIT_WHEN_IDLE.
    void setAnswerNoToAll(bool on) { m_answerNoToAll = on; }

    // The two closing stages; closeEvent runs both.
    bool formCloseQuery();
    bool formClose();

protected:
    void closeEvent(QCloseEvent *event) override;
    bool event(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void buildMenusAndBars();
    void applySettings();
    void collectSettings();
    void restoreDocuments(const QString &listPath, Splash *splash);
    void openCommandLineFile(const QString &argument, const QString &missingText);
    void showHint(const QString &hint);

    UserInterface *m_ui;
    QString m_dataFolder;
    SettingsRecord m_settings;
    ProgramAddresses m_addresses = ProgramAddresses::defaults();
    ProgramOptions m_options;
    SearchHistories m_histories;
    bool m_answerNoToAll = false;
    PreviewModule m_previewModule;
    ActionRegistry *m_actions;
    DocumentTabs *m_tabs;
    ReopenMenu *m_reopen;
    FileCommands *m_files;
    FileWatch *m_fileWatch;
    EditCommands *m_edit;
    TfBeker *m_beker;
    TagController *m_tags;
    LinkCommands *m_links;
    DecorCommands *m_decor;
    TestView *m_testView;
    HelpCommands *m_help;
    LivePreview *m_livePreview;
    PropertiesCommands *m_properties;
    TableCommands *m_table = nullptr;
    WebsiteCommands *m_websites = nullptr;
    FeedbackCommands *m_feedback = nullptr;
    CompletionCommands *m_completion = nullptr;
    AccentCommands *m_accents = nullptr;
    DateCommands *m_dates = nullptr;
    SnippetCommands *m_snippets = nullptr;
    KeyHandler *m_keys = nullptr;
    SearchCommands *m_search = nullptr;
    SettingsCommands *m_settingsCommands = nullptr;
    CustomizeCommands *m_customize = nullptr;
    PrintCommands *m_print = nullptr;
    ExternalToolCommands *m_externalTools = nullptr;
    RecoveryCommands *m_recovery = nullptr;
    SpellCommands *m_spelling = nullptr;
    PageCheckCommands *m_pageCheck = nullptr;
    QToolBar *m_bar1 = nullptr;
    QToolBar *m_bar2 = nullptr;
    QLabel *m_status[4] = {};
};

} // namespace pelvo
