/*
 * Reads a folder in short slices driven by a zero-interval, single-shot timer. start() opens the
 * iterator and arms the timer; readSlice() gathers names in m_found until its time is up, then
 * arms the timer again or, at the end, sorts and reports. A non-null m_entries is what marks a
 * listing as running.
 */
#include "websitelisting.h"

#include "wizardpages.h"

#include <QCollator>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTimer>

namespace pelvo {

namespace {
const QCollator &hungarianCollator()
{
    // Built once, at first use. Numeric mode puts "lap2" before "lap10".
    static const QCollator collator = [] {
        QCollator c(QLocale(QLocale::Hungarian, QLocale::Hungary));
        c.setNumericMode(true);
        return c;
    }();
    return collator;
}
} // namespace

bool websiteNameLess(const QString &a, const QString &b)
{
    const int order = hungarianCollator().compare(a, b);
    // Names the collation holds equal still get one fixed order.
    return order != 0 ? order < 0 : a < b;
}

void sortWebsites(QStringList &names)
{
    std::sort(names.begin(), names.end(), websiteNameLess);
}

WebsiteListing::WebsiteListing(QObject *parent) : QObject(parent), m_timer(new QTimer(this))
{
    m_timer->setSingleShot(true);
    m_timer->setInterval(0);
    connect(m_timer, &QTimer::timeout, this, &WebsiteListing::readSlice);
}

WebsiteListing::~WebsiteListing() = default;

void WebsiteListing::start(const QString &folder)
{
    // Clears m_found, so names from a dropped listing cannot mix with the new ones.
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
        // Tested after an entry is handled, so a slice of 0 ms still advances by one entry.
        if (clock.elapsed() >= m_sliceMs) {
            m_timer->start();
            return;
        }
    }
    QStringList found = m_found;
    // Cleared before the signal, so a connected slot sees isRunning() false and may call start()
    // again.
    stop();
    sortWebsites(found);
    emit finished(found);
}

} // namespace pelvo
