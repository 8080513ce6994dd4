#pragma once
// The JavaScript snippet library: the built-in stores of records and the reading of one record.
//
// A store is a list of lines. A record begins with ">>>"; its next three lines are the JavaScript version,
// the browser note and the source; the lines after them, up to the next line beginning with ">>", are the
// code. A final ">>>" closes the store. The n-th record (from 0) belongs to the n-th title of its page.

#include <QString>
#include <QStringList>
#include <span>

namespace pelvo {

struct SnippetRecord
{
    QString version;
    QString browserNote;
    QString source;
    QStringList code;
};

// The record `index` of a store; empty (no header, no code) when there is none.
SnippetRecord snippetRecord(const QStringList &store, int index);

// The stores of the pages that have records: the text effects and the graphic effects.
const QStringList &textEffectStore();
const QStringList &graphicEffectStore();

// One tab of the library: its titles and the store that holds their records (empty for a tab whose
// titles have none; each title reads only its own tab's store).
struct SnippetTab
{
    QString caption;
    QString listName; // the list's object name
    QStringList titles;
    const QStringList *store;
};
std::span<const SnippetTab> snippetTabs();

// The page that tries a snippet in a browser: the code inside a script element of the record's version,
// or, when the code brings its own script elements, the code as the page's body.
QStringList snippetTestPage(const QString &version, const QStringList &code);

} // namespace pelvo
