#pragma once
// The external tools: the image editor on the picture a selection names (Action32), the find-in-files
// window (aAllomany), the network computers of the desktop (aSzamitogep), the web search site (aInternet)
// and the document's folder in the file manager (aMunka). Programs start through the launch seam only,
// with every path as one argument.

#include "findinfileswindow.h"

#include <QObject>

namespace pelvo {

class ActionRegistry;
class DocumentTabs;
class EditCommands;
class SettingsCommands;
class Shell;

class ExternalToolCommands : public QObject, private FindInFilesHost
{
    Q_OBJECT
public:
    ExternalToolCommands(Shell &shell, ActionRegistry &actions, DocumentTabs &tabs, EditCommands &edit,
                         SettingsCommands &settings);
    ~ExternalToolCommands() override;

    // "Képszerkesztő": the image editor on the picture the selection names.
    void editSelectedPicture();
    void aAllomanyExecute();
    void aSzamitogepExecute();
    void aInternetExecute();
    void aMunkaExecute();

    // No image editor is set and the user wants one now: the settings on the program page, and the
    // program browse at once.
    void setUpImageEditor();
    // Starts the image editor on a picture (empty: none); a program that cannot be started is reported.
    void startImageEditor(const QString &picture);

    // The find-in-files window (made on first use).
    FindInFilesWindow &findInFiles();

private:
    QWidget *mainWindow() const override;
    UserInterface &ui() const override;
    void openHit(const FileSearchHit &hit) override;
    QString documentFolder() const;
    void updateSearchHint();

    Shell &m_shell;
    DocumentTabs &m_tabs;
    EditCommands &m_edit;
    SettingsCommands &m_settings;
    QAction *m_internet = nullptr;
    FindInFilesWindow *m_findInFiles = nullptr;
};

} // namespace pelvo
