#pragma once
// The find-in-files window ("Állományok keresése"): files under a folder whose names match a pattern and
// which hold a text, searched on a worker thread with progress and a stop button. A double click or Enter
// on a hit opens the file at its line through the host.

#include "filesearch.h"
#include "seams.h"

#include <QWidget>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QThread;
class QTreeWidget;
class QTreeWidgetItem;

namespace pelvo {

class FindInFilesHost
{
public:
    // The window it stands beside.
    virtual QWidget *mainWindow() const = 0;
    virtual UserInterface &ui() const = 0;
    // Opens the hit's file in a tab with the match selected (the file's start for a name-only hit).
    virtual void openHit(const FileSearchHit &hit) = 0;

protected:
    ~FindInFilesHost() = default;
};

class FindInFilesWindow : public QWidget
{
    Q_OBJECT
public:
    explicit FindInFilesWindow(FindInFilesHost &host);
    ~FindInFilesWindow() override;

    // Shows the window with `folder` in the folder field when it is empty or nothing was searched yet.
    void open(const QString &folder);
    // "Keresés": a new search with the fields' values (a missing folder is reported instead).
    void startSearch();
    // "Leállítás".
    void stopSearch();
    bool isSearching() const { return m_searching; }
    const QList<FileSearchHit> &hits() const { return m_hits; }

signals:
    void searchFinished();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void chooseFolder();
    void addHits(const QList<pelvo::FileSearchHit> &hits);
    void showProgress(int files, const QString &current);
    void finish(int files, bool stopped);
    void openItem(QTreeWidgetItem *item);
    void setSearching(bool on);

    FindInFilesHost &m_host;
    QLineEdit *m_folder;
    QComboBox *m_patterns;
    QLineEdit *m_text;
    QCheckBox *m_caseSensitive;
    QCheckBox *m_subfolders;
    QPushButton *m_search;
    QPushButton *m_stop;
    QProgressBar *m_progress;
    QLabel *m_status;
    QTreeWidget *m_results;
    QThread *m_thread;
    FileSearch *m_worker;
    QString m_searchedFolder;
    QList<FileSearchHit> m_hits;
    bool m_searching = false;
    bool m_searchedOnce = false;
};

} // namespace pelvo
