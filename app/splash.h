#pragma once
// The start-up window with its progress gauge.

#include <QWidget>

class QLabel;
class QProgressBar;

namespace pelvo {

class Splash : public QWidget
{
    Q_OBJECT
public:
    // `firstStart`: no settings file yet.
    explicit Splash(bool firstStart);
    void setGauge(int value);
    int gauge() const;
    QString text() const;

private:
    QLabel *m_text;
    QProgressBar *m_gauge;
};

} // namespace pelvo
