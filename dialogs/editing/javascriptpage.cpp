#include "javascriptpage.h"

#include "atomicfile.h"
#include "filecheck.h"
#include "snippets.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QUrl>
#include <QVBoxLayout>

namespace pelvo {

namespace {

// A list of titles that asks for the room to show every title whole, in the font it is drawn in.
class TitleList : public QListWidget
{
public:
    QSize minimumSizeHint() const override
    {
        const int frame = 2 * frameWidth();
        int height = 0;
        for (int row = 0; row < count(); ++row)
            height += sizeHintForRow(row);
        return {sizeHintForColumn(0) + frame + 2, height + frame + 2};
    }
};

} // namespace

JavaScriptPage::JavaScriptPage(TfBeker *host, JavaScriptHost &javaScriptHost)
    : BekerPage(host), m_javaScriptHost(javaScriptHost)
{
    setObjectName(QStringLiteral("pJavaScript"));
    m_pages = new QTabWidget;
    m_pages->setObjectName(QStringLiteral("pJS"));
    m_pages->setUsesScrollButtons(false); // every tab's caption in view
    for (const SnippetTab &tab : snippetTabs()) {
        auto *titles = new TitleList;
        titles->setObjectName(tab.listName);
        titles->addItems(tab.titles);
        m_pages->addTab(titles, tab.caption);
        m_lists.push_back(titles);
        connect(titles, &QListWidget::currentRowChanged, this, [this, titles] {
            if (m_pages->currentWidget() == titles) loadShownTitle();
        });
        connect(titles, &QListWidget::itemClicked, this, [this] { loadShownTitle(); });
    }
    // The fields always describe the title chosen on the tab in view, which is what "Beszúr" inserts.
    connect(m_pages, &QTabWidget::currentChanged, this, [this] { loadShownTitle(); });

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
    m_note = new QLabel;
    m_note->setObjectName(QStringLiteral("noCodeNote"));
    m_note->setMinimumHeight(m_note->fontMetrics().height());
    form->addRow(m_note);

    QHBoxLayout *buttons = buttonRow(QStringLiteral("Beszúr"), "Panel14");
    m_insert = findChild<QPushButton *>(QStringLiteral("Panel14"));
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
    loadShownTitle();
}

void JavaScriptPage::loadShownTitle()
{
    const int tab = m_pages->currentIndex();
    const int row = m_lists[tab]->currentRow();
    const SnippetRecord record = snippetRecord(*snippetTabs()[tab].store, row);
    m_version->setText(record.version);
    m_browsers->setText(record.browserNote);
    m_source->setText(record.source);
    m_code = record.code;
    const bool hasCode = !m_code.join(QString()).trimmed().isEmpty();
    m_note->setText(hasCode   ? QString()
                    : row < 0 ? QStringLiteral("Válassz egy programot a listából!")
                              : QStringLiteral("Ehhez a címhez még nem tartozik program."));
    m_insert->setEnabled(hasCode);
}

void JavaScriptPage::focusFirst()
{
    m_pages->currentWidget()->setFocus();
}

void JavaScriptPage::confirm()
{
    // Nothing to insert: the window stays open with its note (also for Enter).
    if (!m_insert->isEnabled()) return;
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
    const QString path = testPagePath(m_javaScriptHost.tryOutFolder());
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
