#pragma once
// The page check: libtidy's diagnostics of an HTML text (in Hungarian for the messages beginners meet
// most, in tidy's English otherwise), and what tidy does not look at: links and pictures that point at
// files missing beside the document, and a declared character set other than the one the page is saved in.

#include <QByteArray>
#include <QList>
#include <QString>

namespace pelvo {

enum class CheckKind
{
    Error,
    Warning,
};

struct CheckMessage
{
    int line = 1;   // from 1
    int column = 1; // from 1, in characters of the line (a tab is one, so is a character beyond U+FFFF)
    CheckKind kind = CheckKind::Warning;
    QString text;
    bool operator==(const CheckMessage &) const = default;
};

struct PageCheckRequest
{
    QString text;
    // The folder the document's relative links start from; empty for a document never saved, whose links
    // lead nowhere yet and are not checked.
    QString documentFolder;
    // The encoding a save writes ("UTF-8", "windows-1250", "iso-8859-2").
    QByteArray saveEncoding;
};

// Everything in the order of the text (line, then column). Safe on any text, on any thread (runs of tidy
// are serialised), and prints nothing: tidy's own output goes nowhere.
QList<CheckMessage> checkPage(const PageCheckRequest &request);

// The parts of checkPage, each in the order found.
QList<CheckMessage> tidyMessages(const QString &text);
QList<CheckMessage> missingFileMessages(const QString &text, const QString &documentFolder);
QList<CheckMessage> charsetMessages(const QString &text, const QByteArray &saveEncoding);

// "Hiba", "Figyelmeztetés": the kind column of the list.
QString checkKindName(CheckKind kind);

} // namespace pelvo
