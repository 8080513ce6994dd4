#pragma once
// The settings dialog (Action7): opens the settings pages of the dialog window and carries out what they
// change outside the settings record (tool bars, program list, histories, editors, the INI addresses).

#include "settingspage.h"

#include <QObject>

namespace pelvo {

class ActionRegistry;
class DocumentTabs;
class Shell;
class TestView;

class SettingsCommands : public QObject, private SettingsHost
{
    Q_OBJECT
public:
    SettingsCommands(Shell &shell, ActionRegistry &actions, DocumentTabs &tabs, TestView &testView,
                     TfBeker &beker, ProgramAddresses &addresses, ProgramOptions &options,
                     QStringList &historyList);

    // Opens the settings on one of its pages (0 colours ... 2 program ... 4 other).
    void open(int page = 0);
    SettingsPage &page() const { return *m_page; }

signals:
    // The page's list buttons: a list file to open in a tab, or to put back to its default (asked already).
    void listFileOpenRequested(pelvo::InsertionListKind kind);
    void listFileRestoreRequested(pelvo::InsertionListKind kind);
    // The options of the INI file were changed and saved.
    void optionsChanged();

private:
    SettingsRecord &settings() override;
    ProgramAddresses &addresses() override { return m_addresses; }
    ProgramOptions &options() override { return m_options; }
    bool saveIniSettings() override;
    bool hasDocuments() const override;
    void applyToEditors() override;
    QStringList programList() const override;
    void setProgramList(const QStringList &programs) override;
    bool barVisible(Bar bar) const override;
    void setBarVisible(Bar bar, bool visible) override;
    QStringList &historyList() override { return m_historyList; }
    void temporaryNameChanged() override;
    void openListFile(InsertionListKind kind) override { emit listFileOpenRequested(kind); }
    void restoreListFile(InsertionListKind kind) override { emit listFileRestoreRequested(kind); }
    QWidget *barWidget(Bar bar) const;

    Shell &m_shell;
    DocumentTabs &m_tabs;
    TestView &m_testView;
    TfBeker &m_beker;
    ProgramAddresses &m_addresses;
    ProgramOptions &m_options;
    QStringList &m_historyList;
    LazyPage<SettingsPage> m_page;
};

} // namespace pelvo
