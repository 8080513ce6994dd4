#pragma once
// Lists the websites of the websites folder without blocking the window: the folder is read a slice at a
// time from the event loop, so a folder of thousands of entries never freezes the program.

#include <QObject>
#include <QString>
#include <QStringList>
#include <memory>

class QDirIterator;
class QTimer;

namespace pelvo {

// The order of every list of websites: by name, alphabetically as Hungarian sorts (á with a, cs after c,
// ö after o), letter case second, digits by their value.
bool websiteNameLess(const QString &a, const QString &b);
void sortWebsites(QStringList &names);

class WebsiteListing : public QObject
{
    Q_OBJECT
public:
    explicit WebsiteListing(QObject *parent = nullptr);
    ~WebsiteListing() override;

    // Starts listing `folder` (a listing still running is dropped); finished() follows from the event
    // loop, also for a folder that cannot be read (then with no websites).
    void start(const QString &folder);
    // Drops a running listing: finished() does not come.
    void stop();
    bool isRunning() const;

    // How long one slice may read before the event loop gets its turn (milliseconds).
    void setSliceMs(int ms) { m_sliceMs = ms; }

signals:
    // The websites, sorted by sortWebsites().
    void finished(const QStringList &websites);

private:
    void readSlice();

    std::unique_ptr<QDirIterator> m_entries;
    QTimer *m_timer;
    QStringList m_found;
    int m_sliceMs = 8;
};

} // namespace pelvo
