/*
 * Shows a black, frameless start-up window that stays on top, with the program title, a waiting
 * message chosen by `firstStart` and a gauge that the caller moves from 0 to 100 through setGauge.
 */
#include "splash.h"

#include "programversion.h"

#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <QScreen>
#include <QVBoxLayout>

namespace pelvo {

Splash::Splash(bool firstStart)
    : QWidget(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("TfrmLogo"));
    // Closing deletes the object, so it must live on the heap and no pointer to it may be used
    // after close().
    setAttribute(Qt::WA_DeleteOnClose);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::black);
    pal.setColor(QPalette::WindowText, QColor(192, 192, 192));
    setPalette(pal);
    setAutoFillBackground(true);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 24, 24, 24);
    auto *title = new QLabel(programTitle());
    QFont big = title->font();
    big.setPointSize(big.pointSize() * 2);
    big.setBold(true);
    title->setFont(big);
    title->setStyleSheet(QStringLiteral("color: rgb(166, 202, 240);"));
    title->setAlignment(Qt::AlignCenter);
    m_text =
        new QLabel(firstStart ? QStringLiteral("Felkészülés a program első indítására... Kis türelmet kérek!")
                              : QStringLiteral("Munkakörnyezet betöltése... Kis türelmet kérek!"));
    m_text->setObjectName(QStringLiteral("pSzoveg"));
    m_text->setAlignment(Qt::AlignCenter);
    m_gauge = new QProgressBar;
    m_gauge->setObjectName(QStringLiteral("Gau"));
    m_gauge->setRange(0, 100);
    m_gauge->setTextVisible(false);
    layout->addWidget(title);
    layout->addWidget(m_text);
    layout->addWidget(m_gauge);
    adjustSize();
    // The size must be final before the move, because rect().center() depends on it: a natural
    // width of 300 becomes 460 and is then centred as 460.
    resize(qMax(width(), 460), height());
    if (QScreen *screen = QApplication::primaryScreen()) move(screen->geometry().center() - rect().center());
}

void Splash::setGauge(int value)
{
    // QProgressBar ignores a value outside its range, so without the clamp 130 would leave the bar
    // where it was instead of filling it.
    m_gauge->setValue(qBound(0, value, 100));
}

int Splash::gauge() const
{
    return m_gauge->value();
}
QString Splash::text() const
{
    return m_text->text();
}

} // namespace pelvo
