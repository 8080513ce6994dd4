#include "websitelisting.h"

#include "wizardpages.h"

#include <QDirIterator>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTimer>

namespace pelvo {

WebsiteListing::WebsiteListing(QObject *parent) : QObject(parent), m_timer(new QTimer(this))
{
    m_timer->setSingleShot(true);
    m_timer->setInterval(0);
    connect(m_timer, &QTimer::timeout, this, &WebsiteListing::readSlice);
}

WebsiteListing::~WebsiteListing() = default;

void WebsiteListing::start(const QString &folder)
{
    stop();
    // Hidden and system entries are read too, so the listing rule (not the iterator) decides about them.
    m_entries = std::make_unique<QDirIterator>(folder, QDir::AllEntries | QDir::Hidden | QDir::System |
                                                           QDir::NoDotAndDotDot);
    m_timer->start();
}

void WebsiteListing::stop()
{
    m_timer->stop();
    m_entries.reset();
    m_found.clear();
}

bool WebsiteListing::isRunning() const
{
    return m_entries != nullptr;
}

void WebsiteListing::readSlice()
{
    if (!m_entries) return;
    QElapsedTimer clock;
    clock.start();
    while (m_entries->hasNext()) {
        m_entries->next();
        const QFileInfo entry = m_entries->fileInfo();
        if (isWebsiteFolder(entry)) m_found << entry.fileName();
        if (clock.elapsed() >= m_sliceMs) {
            m_timer->start();
            return;
        }
    }
    const QStringList found = m_found;
    stop();
    emit finished(found);
}

} // namespace pelvo
