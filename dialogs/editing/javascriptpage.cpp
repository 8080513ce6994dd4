#include "javascriptpage.h"

#include "atomicfile.h"
#include "filecheck.h"
#include "snippets.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QUrl>
#include <QVBoxLayout>

namespace pelvo {

namespace {
const char *const TextEffectTitles[] = {
    "Színváltás szövegen, megadott színekre és sebességben",
    "Egyszerű fényreklám egy beviteli mezőben",
    "Függőleges fényreklám réteg segítségével",
    "Függőleges animációjú \"hirdetményfal\"",
    "Fokozatosan növekvő szöveg",
    "Izzó szöveg",
    "Ha a szöveg fölé visszük az egeret, stílusa megváltozik",
    "Mozgó, fokozatosan színt váltó szöveg",
    "Böngészőazonosító Netscape-hez és MS Internet Expolrer-hez",
};

QStringList titles(std::initializer_list<const char *> list)
{
    QStringList out;
    for (const char *t : list)
        out << QString::fromUtf8(t);
    return out;
}
} // namespace

JavaScriptPage::JavaScriptPage(TfBeker *host) : BekerPage(host)
{
    setObjectName(QStringLiteral("pJavaScript"));
    m_pages = new QTabWidget;
    m_pages->setObjectName(QStringLiteral("pJS"));
    QStringList text;
    for (const char *t : TextEffectTitles)
        text << QString::fromUtf8(t);
    m_textEffects = addTitles("lJavaScriptek", QStringLiteral("Szövegen végzett effektek"), text);
    m_graphicEffects = addTitles("lJavaScriptek1", QStringLiteral("Grafikai effektek"),
                                 titles({"Fokozatosan előtűnő, majd eltűnő kép"}));
    QListWidget *other = addTitles("lJavaScriptek2", QStringLiteral("Egyéb"), titles({"Pattogtató játék"}));
    QListWidget *own = addTitles("ListBox1", QStringLiteral("Saját"), titles({"Böngészőazonosító"}));
    connect(m_textEffects, &QListWidget::currentRowChanged, this,
            [this](int row) { loadRecord(textEffectStore(), row); });
    connect(m_graphicEffects, &QListWidget::currentRowChanged, this,
            [this](int row) { loadRecord(graphicEffectStore(), row); });
    // These two titles have no record of their own: they show the one chosen on the other pages.
    connect(other, &QListWidget::itemClicked, this,
            [this] { loadRecord(graphicEffectStore(), m_graphicEffects->currentRow()); });
    connect(own, &QListWidget::itemClicked, this,
            [this] { loadRecord(textEffectStore(), m_textEffects->currentRow()); });

    auto *library = new QGroupBox(QStringLiteral(" JavaScript programok: "));
    (new QVBoxLayout(library))->addWidget(m_pages);

    const auto field = [](const char *name, const QString &hint) {
        auto *edit = new QLineEdit;
        edit->setObjectName(QLatin1String(name));
        edit->setToolTip(hint);
        edit->setReadOnly(true);
        return edit;
    };
    m_version = field("eJsVer", QStringLiteral("A JavaScript program verziószáma"));
    m_browsers = field("eJsJo", QStringLiteral("Milyen böngészőprogramokhoz ajánlott"));
    m_source = field("eJsForras",
                     QStringLiteral("A kódot készítette, illetve azon Internet cím, ahonnan származik"));
    auto *explanation = new QGroupBox(QStringLiteral(" Magyarázat: "));
    auto *form = new QFormLayout(explanation);
    form->addRow(QStringLiteral("JS Verzió:"), m_version);
    form->addRow(QStringLiteral("Használható:"), m_browsers);
    form->addRow(QStringLiteral("Forrás:"), m_source);

    QHBoxLayout *buttons = buttonRow(QStringLiteral("Beszúr"), "Panel14");
    auto *test = new QPushButton(QStringLiteral("Tesztnézet"));
    test->setObjectName(QStringLiteral("Panel55"));
    test->setAutoDefault(false);
    connect(test, &QPushButton::clicked, this, [this] { tryInBrowser(); });
    buttons->insertWidget(0, test);

    auto *page = new QVBoxLayout(this);
    page->setContentsMargins(6, 6, 6, 6);
    page->addWidget(library, 1);
    page->addWidget(explanation);
    page->addLayout(buttons);
}

QListWidget *JavaScriptPage::addTitles(const char *name, const QString &tab, const QStringList &list)
{
    auto *titlesList = new QListWidget;
    titlesList->setObjectName(QLatin1String(name));
    titlesList->addItems(list);
    m_pages->addTab(titlesList, tab);
    return titlesList;
}

void JavaScriptPage::loadRecord(const QStringList &store, int index)
{
    m_code.clear();
    if (index < 0) return;
    const SnippetRecord record = snippetRecord(store, index);
    m_version->setText(record.version);
    m_browsers->setText(record.browserNote);
    m_source->setText(record.source);
    m_code = record.code;
}

void JavaScriptPage::focusFirst()
{
    m_pages->currentWidget()->setFocus();
}

void JavaScriptPage::confirm()
{
    host().closeDialog();
    context().kodBeszur({m_code.join(QStringLiteral("\r\n")), 0});
}

QString JavaScriptPage::testPagePath(const QString &folder) const
{
    // Never over a file of the user's: a name this window wrote may be written again, any other that is
    // taken (by anything, a folder or a dangling link too) is passed by.
    const QFileInfo base(testPageName());
    for (int n = 0;; ++n) {
        const QString name =
            n == 0 ? testPageName()
                   : base.completeBaseName() + QString::number(n) + QLatin1Char('.') + base.suffix();
        const QString path = folder + name;
        const QFileInfo info(path);
        if (m_written.contains(path) || (!info.exists() && !info.isSymLink())) return path;
    }
}

QString JavaScriptPage::tryInBrowser()
{
    const QString path = testPagePath(context().documentFolder());
    const QStringList lines = snippetTestPage(m_version->text(), m_code);
    // UTF-8 with a byte order mark: the page declares no character set, and the mark is what every
    // browser honours.
    const QByteArray bytes = QByteArrayLiteral("\xEF\xBB\xBF") +
                             (lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8();
    QString error;
    if (!writeFileAtomically(path, bytes, &error)) {
        context().ask(MsgKind::Error, cannotWriteMessage(path, error), Ok);
        return {};
    }
    m_written.insert(path);
    context().ui().openUrl(QUrl::fromLocalFile(path));
    return path;
}

void JavaScriptPage::closed()
{
    for (const QString &path : std::as_const(m_written))
        QFile::remove(path);
    m_written.clear();
}

} // namespace pelvo
