/*
 * Keeps six date and time texts current as action captions and inserts them on request. The clock
 * is read in updateCaptions(), which cuts it to the second, has dateForms() build the texts and
 * sets them as captions; each caption change is copied into the matching menu entry. Triggering a
 * form refreshes the captions once more and hands the caption itself to EditCommands::kodBeszur().
 * m_shown holds the second on display and lets repeated updates within it return early.
 */
#include "datecommands.h"

#include "actionregistry.h"
#include "dates.h"
#include "documenttabs.h"
#include "editcommands.h"
#include "shell.h"

#include <QAbstractEventDispatcher>
#include <QMainWindow>
#include <QMenu>
#include <QThread>

namespace pelvo {

namespace {
struct FormRow
{
    const char *id;
    const char *initialCaption;
    Tier tier;
};
const FormRow Forms[6] = {{"aD1", "1", Tier::AnyDocument}, {"aD2", "2", Tier::AnyDocument},
                          {"aD3", "3", Tier::Always},      {"aD4", "4", Tier::AnyDocument},
                          {"aD5", "5", Tier::AnyDocument}, {"aD6", "6", Tier::AnyDocument}};
} // namespace

DateCommands::DateCommands(Shell &shell, ActionRegistry &actions, DocumentTabs &tabs, EditCommands &edit)
    : QObject(&shell.mainWindow()), m_tabs(tabs), m_edit(edit),
      m_clock([] { return QDateTime::currentDateTime(); })
{
    // Has to come before the menu is built: the loop below reads the actions that
    // registerActions() puts into m_forms.
    registerActions(actions);
    m_menu = new QMenu(QStringLiteral("Dá&tumformák"), &shell.mainWindow());
    m_menu->setObjectName(QStringLiteral("mDatumok"));
    for (int i = 0; i < 6; ++i) {
        QAction *form = m_forms[i];
        QAction *entry = m_menu->addAction(QString());
        const auto follow = [form, entry, i] {
            entry->setText(QStringLiteral("&%1  ").arg(i + 1) + form->text());
            entry->setEnabled(form->isEnabled());
        };
        // Run once by hand, because the changed signal reports only later changes; otherwise the
        // entry would stay blank until then.
        follow();
        connect(form, &QAction::changed, entry, follow);
        connect(entry, &QAction::triggered, form, &QAction::trigger);
    }
    // The idle-time update: each time the event loop is about to wait, never while it waits, so an idle
    // program costs nothing. Within the same second nothing is changed and no repaint is caused.
    if (QAbstractEventDispatcher *dispatcher = QAbstractEventDispatcher::instance(thread()))
        connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, this, &DateCommands::updateCaptions);
}

void DateCommands::registerActions(ActionRegistry &r)
{
    r.add({"aDatum", "&Dátum", "Beszúrás", {}, Tier::Html, "Dátum|Az aktuális dátum és/vagy idő beszúrása"},
          [this] { insert(dateForms(m_clock()).shortDate); });
    for (int i = 0; i < 6; ++i)
        m_forms[i] = r.add(
            {Forms[i].id, Forms[i].initialCaption, "Dátumok", {}, Forms[i].tier, "Dátumformátum"}, [this, i] {
                // The caption may date from the last idle moment, so it is refreshed first and the
                // inserted text is that of the trigger.
                updateCaptions();
                insert(m_forms[i]->text());
            });
}

void DateCommands::setClock(std::function<QDateTime()> clock)
{
    m_clock = std::move(clock);
    // Forgetting the shown moment forces the update, even when the new clock gives the same second
    // as the old one.
    m_shown = {};
    updateCaptions();
}

void DateCommands::updateCaptions()
{
    QDateTime now = m_clock();
    // Drops the milliseconds: 12:30:45.678 becomes 12:30:45, so the comparison holds for the whole
    // second.
    now.setTime(QTime(now.time().hour(), now.time().minute(), now.time().second()));
    if (now == m_shown) return;
    m_shown = now;
    const DateForms f = dateForms(now);
    // The order is that of Forms: aD1 gets texts[0], aD6 gets texts[5].
    const QString texts[6] = {f.longDate, f.shortDate,        f.shortTime,
                              f.time,     f.shortDateAndTime, f.longDateAndTime};
    for (int i = 0; i < 6; ++i)
        if (m_forms[i]->text() != texts[i]) m_forms[i]->setText(texts[i]);
}

void DateCommands::insert(const QString &text)
{
    if (m_tabs.count() == 0) return;
    m_edit.kodBeszur(text, 0);
}

} // namespace pelvo
