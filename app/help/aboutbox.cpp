/*
 * Builds the black about box in one go: title, tagline, credit and an OK button, stacked in a
 * layout that also dictates the window's size. The labels take their colours from the dialog's
 * palette, so the dialog sets it before creating them.
 */
#include "aboutbox.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <Qsci/qsciglobal.h>

namespace pelvo {

TfrmNevjegy::TfrmNevjegy(const QString &title, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(QStringLiteral("TfrmNevjegy"));
    setWindowTitle(QStringLiteral("Névjegy"));
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::black);
    pal.setColor(QPalette::WindowText, Qt::white);
    setPalette(pal);
    setAutoFillBackground(true);

    auto *version = new QLabel(title, this);
    version->setObjectName(QStringLiteral("lVer"));
    QFont big = version->font();
    // Relative to the desktop's font: a 10 point label font becomes 18 points here.
    big.setPointSizeF(big.pointSizeF() * 1.8);
    big.setBold(true);
    version->setFont(big);
    version->setAlignment(Qt::AlignCenter);

    auto *tagline = new QLabel(QStringLiteral("Szerkesztő kézzel írt weboldalakhoz"), this);
    tagline->setAlignment(Qt::AlignCenter);

    // qVersion() is the Qt library loaded at run time, while QSCINTILLA_VERSION_STR comes from the
    // header at build time, so the second number does not follow a library swapped later.
    auto *credit =
        new QLabel(QStringLiteral("Készítették: a HTML-pelvó fejlesztői, szabad szoftverként.\n"
                                  "Qt %1, QScintilla %2 és Qt WebEngine felhasználásával.")
                       .arg(QString::fromLatin1(qVersion()), QString::fromLatin1(QSCINTILLA_VERSION_STR)),
                   this);
    credit->setObjectName(QStringLiteral("lEn"));
    credit->setAlignment(Qt::AlignCenter);
    QPalette grey = credit->palette();
    grey.setColor(QPalette::WindowText, QColor(192, 192, 192));
    credit->setPalette(grey);

    auto *ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("pTablazatNezet"));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 20, 24, 16);
    layout->setSpacing(10);
    layout->addWidget(version);
    layout->addWidget(tagline);
    layout->addSpacing(8);
    layout->addWidget(credit);
    auto *row = new QHBoxLayout;
    row->addStretch(1);
    row->addWidget(ok);
    row->addStretch(1);
    layout->addLayout(row);
    // The dialog stays at the layout's size hint: a longer title widens the box, and the user
    // cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

} // namespace pelvo
