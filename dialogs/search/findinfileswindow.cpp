/*
 * Takes a folder, name patterns and a text from its fields, has a worker object search on a second
 * thread, and lists the hits as they arrive in batches. startSearch packs the fields into a query
 * and queues it to the worker; the worker's signals come back to addHits, showProgress and finish
 * on the window's own thread, so the widgets and m_hits need no lock. A row of the list is tied to
 * its entry in m_hits by an index, through which openItem hands the hit to the host. The thread
 * lives as long as the window and serves one search after another.
 */
#include "findinfileswindow.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QThread>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace pelvo {

// Builds the widgets, then starts a thread that idles until a search is queued. Qt::Window keeps
// this a top-level window although it has a parent, and the parent destroys it along with itself.
FindInFilesWindow::FindInFilesWindow(FindInFilesHost &host)
    : QWidget(host.mainWindow(), Qt::Window), m_host(host)
{
    // Arguments of signals that cross threads are stored as copies in the event queue, for which
    // Qt must know the list type before the first delivery.
    qRegisterMetaType<QList<pelvo::FileSearchHit>>();
    setObjectName(QStringLiteral("fAllomanyKereses"));
    setWindowTitle(QStringLiteral("Állományok keresése"));

    m_folder = new QLineEdit(this);
    m_folder->setObjectName(QStringLiteral("eMappa"));
    auto *browse = new QPushButton(QStringLiteral("..."), this);
    browse->setObjectName(QStringLiteral("bMappa"));
    browse->setToolTip(QStringLiteral("Tallózás. A keresés helyének kiválasztása"));
    m_patterns = new QComboBox(this);
    m_patterns->setObjectName(QStringLiteral("cMinta"));
    m_patterns->setEditable(true);
    m_patterns->addItems({QStringLiteral("*.html; *.htm; *.php; *.css; *.js"),
                          QStringLiteral("*.html; *.htm"), QStringLiteral("*.php"), QStringLiteral("*.css"),
                          QStringLiteral("*.js"), QStringLiteral("*")});
    m_patterns->setToolTip(QStringLiteral("Az állományok nevének mintája; több minta pontosvesszővel "
                                          "elválasztva (például *.html; *.css)"));
    m_text = new QLineEdit(this);
    m_text->setObjectName(QStringLiteral("eSzoveg"));
    m_text->setToolTip(QStringLiteral("A keresett szöveg; üresen a mintának megfelelő összes állomány"));
    m_caseSensitive = new QCheckBox(QStringLiteral("&Kis- és nagybetűk megkülönböztetése"), this);
    m_caseSensitive->setObjectName(QStringLiteral("cKisNagy"));
    m_subfolders = new QCheckBox(QStringLiteral("&Almappákban is"), this);
    m_subfolders->setObjectName(QStringLiteral("cAlmappak"));
    m_subfolders->setChecked(true);
    m_search = new QPushButton(QStringLiteral("&Keresés"), this);
    m_search->setObjectName(QStringLiteral("bKeres"));
    m_search->setDefault(true);
    m_stop = new QPushButton(QStringLiteral("&Leállítás"), this);
    m_stop->setObjectName(QStringLiteral("bLeallit"));
    m_stop->setEnabled(false);
    m_progress = new QProgressBar(this);
    // Minimum and maximum both 0 make Qt draw a moving busy bar without a percentage; showProgress
    // puts the file count in the status label instead.
    m_progress->setRange(0, 0);
    m_progress->setTextVisible(false);
    m_progress->hide();
    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("lAllapot"));
    m_results = new QTreeWidget(this);
    m_results->setObjectName(QStringLiteral("lTalalatok"));
    m_results->setHeaderLabels({QStringLiteral("Állomány"), QStringLiteral("Sor"), QStringLiteral("Szöveg")});
    m_results->setRootIsDecorated(false);
    m_results->setUniformRowHeights(true);
    m_results->setAllColumnsShowFocus(true);
    m_results->header()->setSectionResizeMode(0, QHeaderView::Interactive);
    m_results->header()->setStretchLastSection(true);
    m_results->setColumnWidth(0, 220);
    m_results->setColumnWidth(1, 50);

    // The buddy lets a label's & letter move the focus to its field: Alt+M goes to the folder.
    auto labelOf = [this](const QString &text, QWidget *buddy) {
        auto *label = new QLabel(text, this);
        label->setBuddy(buddy);
        return label;
    };
    auto *fields = new QGridLayout;
    fields->addWidget(labelOf(QStringLiteral("&Mappa:"), m_folder), 0, 0);
    auto *folderRow = new QHBoxLayout;
    folderRow->addWidget(m_folder, 1);
    folderRow->addWidget(browse);
    fields->addLayout(folderRow, 0, 1);
    fields->addWidget(labelOf(QStringLiteral("Állomány&nevek:"), m_patterns), 1, 0);
    fields->addWidget(m_patterns, 1, 1);
    fields->addWidget(labelOf(QStringLiteral("&Szöveg:"), m_text), 2, 0);
    fields->addWidget(m_text, 2, 1);
    auto *options = new QHBoxLayout;
    options->addWidget(m_caseSensitive);
    options->addWidget(m_subfolders);
    options->addStretch(1);
    options->addWidget(m_search);
    options->addWidget(m_stop);
    auto *statusRow = new QHBoxLayout;
    statusRow->addWidget(m_status, 1);
    statusRow->addWidget(m_progress);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addLayout(options);
    layout->addWidget(m_results, 1);
    layout->addLayout(statusRow);
    resize(640, 420);

    m_thread = new QThread(this);
    m_thread->setObjectName(QStringLiteral("FileSearch"));
    // Created without a parent, because Qt does not move an object that has one to another thread.
    // The thread's finished signal deletes it instead.
    m_worker = new FileSearch;
    m_worker->moveToThread(m_thread);
    connect(m_thread, &QThread::finished, m_worker, &QObject::deleteLater);
    connect(m_worker, &FileSearch::hitsFound, this, &FindInFilesWindow::addHits);
    connect(m_worker, &FileSearch::progress, this, &FindInFilesWindow::showProgress);
    connect(m_worker, &FileSearch::finished, this, &FindInFilesWindow::finish);
    m_thread->start();

    connect(browse, &QPushButton::clicked, this, &FindInFilesWindow::chooseFolder);
    connect(m_search, &QPushButton::clicked, this, &FindInFilesWindow::startSearch);
    connect(m_stop, &QPushButton::clicked, this, &FindInFilesWindow::stopSearch);
    connect(m_text, &QLineEdit::returnPressed, this, &FindInFilesWindow::startSearch);
    connect(m_results, &QTreeWidget::itemActivated, this, &FindInFilesWindow::openItem);
}

// stop is called directly from this thread, since a queued call would wait behind the running
// search. quit ends the worker's event loop once run has returned, and wait blocks until then,
// because the QThread is a child of this window and must not be deleted while running.
FindInFilesWindow::~FindInFilesWindow()
{
    m_worker->stop();
    m_thread->quit();
    m_thread->wait();
}

void FindInFilesWindow::open(const QString &folder)
{
    // After a first search the folder in the field is kept, and the one passed in is used just
    // when the field is empty.
    if (!m_searchedOnce || m_folder->text().isEmpty()) m_folder->setText(QDir::toNativeSeparators(folder));
    show();
    raise();
    activateWindow();
    m_text->setFocus();
    m_text->selectAll();
}

void FindInFilesWindow::chooseFolder()
{
    FileDialogRequest request;
    request.caption = QStringLiteral("A keresés helyének kiválasztása");
    request.folder = QDir::fromNativeSeparators(m_folder->text());
    const FileDialogAnswer answer = m_host.ui().chooseFolder(this, request);
    // An empty answer leaves the field as it was.
    if (!answer.files.isEmpty()) m_folder->setText(QDir::toNativeSeparators(answer.files.first()));
}

void FindInFilesWindow::setSearching(bool on)
{
    m_searching = on;
    m_search->setEnabled(!on);
    m_stop->setEnabled(on);
    m_progress->setVisible(on); // a busy bar while searching
}

void FindInFilesWindow::startSearch()
{
    // Enter in the text field leads here even while the search button is disabled, so the flag has
    // to be tested too.
    if (m_searching) return;
    const QString folder = QDir::fromNativeSeparators(m_folder->text().trimmed());
    // A path of nothing but blanks is refused like a missing folder. This comes before anything is
    // cleared, so the earlier hits stay listed.
    if (folder.isEmpty() || !QFileInfo(folder).isDir()) {
        m_host.ui().message(this, MsgKind::Error,
                            QStringLiteral("A megadott mappa nem található:\r\n") + m_folder->text(), Ok);
        m_folder->setFocus();
        return;
    }
    FileSearchQuery query;
    query.folder = QDir(folder).absolutePath();
    query.namePatterns = m_patterns->currentText();
    query.text = m_text->text();
    query.caseSensitive = m_caseSensitive->isChecked();
    query.subfolders = m_subfolders->isChecked();
    // Kept apart from the field, which can be edited during the search: addHits and showProgress
    // shorten paths against the folder really searched.
    m_searchedFolder = query.folder;
    m_searchedOnce = true;
    m_hits.clear();
    m_results->clear();
    m_status->setText(QStringLiteral("Keresés..."));
    setSearching(true);
    FileSearch *worker = m_worker;
    // With the worker as context object the lambda runs on its thread, and this call returns at
    // once. The query is captured by value, so later edits in the fields do not reach the running
    // search.
    QMetaObject::invokeMethod(
        worker, [worker, query] { worker->run(query); }, Qt::QueuedConnection);
}

void FindInFilesWindow::stopSearch()
{
    // This is a request: the buttons change back when finish arrives, and hits already on their
    // way are still listed.
    if (m_searching) m_worker->stop();
}

void FindInFilesWindow::addHits(const QList<FileSearchHit> &hits)
{
    const QDir base(m_searchedFolder);
    for (const FileSearchHit &hit : hits) {
        auto *item = new QTreeWidgetItem(m_results);
        item->setText(0, QDir::toNativeSeparators(base.relativeFilePath(hit.path)));
        item->setToolTip(0, QDir::toNativeSeparators(hit.path));
        // A hit without a line number was found by its name alone, so its line and text columns
        // stay blank.
        if (hit.line > 0) {
            item->setText(1, QString::number(hit.line));
            item->setTextAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
            item->setText(2, hit.lineText.trimmed());
        }
        // The size before appending is the index the hit is about to get: 0 for the first, 2 for
        // the third. Storing it after the append would point one too far.
        item->setData(0, Qt::UserRole, int(m_hits.size()));
        m_hits << hit;
    }
    // The first batch makes the top row current for the keyboard; later batches leave the user's
    // choice alone.
    if (!m_results->currentItem() && m_results->topLevelItemCount() > 0)
        m_results->setCurrentItem(m_results->topLevelItem(0));
}

void FindInFilesWindow::showProgress(int files, const QString &current)
{
    // The path is filled in last, so a file name that contains %1 is not taken for a placeholder.
    m_status->setText(QStringLiteral("%1 állomány átnézve... %2")
                          .arg(files)
                          .arg(QDir::toNativeSeparators(QDir(m_searchedFolder).relativeFilePath(current))));
}

void FindInFilesWindow::finish(int files, bool stopped)
{
    // Done before the signal below, so a receiver that asks isSearching gets false and may start a
    // new search.
    setSearching(false);
    const int found = int(m_hits.size());
    QString text = QStringLiteral("%1 állomány átnézve, %2 találat.").arg(files).arg(found);
    if (stopped) text = QStringLiteral("A keresés leállítva. ") + text;
    m_status->setText(text);
    emit searchFinished();
}

void FindInFilesWindow::openItem(QTreeWidgetItem *item)
{
    if (!item) return;
    const int index = item->data(0, Qt::UserRole).toInt();
    // The hit is looked up by the stored index and not by the row's position; the range test
    // guards the list access.
    if (index >= 0 && index < m_hits.size()) m_host.openHit(m_hits[index]);
}

void FindInFilesWindow::closeEvent(QCloseEvent *event)
{
    // Closing does not wait for the worker. The searching state lasts until finish arrives.
    stopSearch();
    QWidget::closeEvent(event);
}

} // namespace pelvo
