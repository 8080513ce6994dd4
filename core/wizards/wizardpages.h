#pragma once
// The pages the three wizards write into a website folder, the checks of the names they write under,
// and the rule that says which entry of the websites folder is a website.
//
// Each builder returns the page's lines; writtenPage() ends every line with CR LF and encodes the text
// in the program's code page. Texts that land inside an attribute value or the download table are
// escaped, so a quote or an angle bracket in a name never breaks the page; texts meant as HTML (the
// recommended declarations, the no-frames text, the texts around the download table) go in as typed.

#include "bodytag.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

class QFileInfo;

namespace pelvo {

// ---- Names ----

// A name that may become one folder or file directly inside its parent: the name rule (not empty, no
// leading blank, none of < > / \ : * ? " |, at most 255 characters) and, so that nothing is ever made
// outside the websites folder, no "..", no NUL and no control character, and not "." itself.
bool ervenyesWebhelyNev(const QString &name);
// The same rule for a wizard's file name (written with ".html" after it).
bool safePageName(const QString &name);
// The listing rule: a plain directory (not a symbolic link), whose name does not start with a dot
// (hidden), that is not read-only (its owner may write it) and that this user may read, write and enter.
bool isWebsiteFolder(const QFileInfo &entry);

// ---- Escaping ----

// For an attribute value in double quotes: " < > become entities; an & becomes &amp; unless it already
// starts a character reference (&amp; &eacute; &#233; &#xE9;), so a reference typed on purpose stays.
QString escapeAttribute(const QString &text);

// ---- Writing ----

// The page's file bytes: every line followed by CR LF, Windows-1250; a character the code page cannot
// hold becomes a numeric character reference, so the browser still shows it.
QByteArray writtenPage(const QStringList &lines);

// ---- Web page wizard ----

enum class PageLanguage
{
    Hungarian, // "Magyar"
    English,   // "Angol"
    Other,     // "Ez:" with a character set typed
};

struct WebPageValues
{
    bool titleOn = true;
    QString title;
    bool charsetOn = true;
    PageLanguage language = PageLanguage::Hungarian;
    QString charset; // the "Ez:" text
    bool descriptionOn = false;
    QString description; // may hold line breaks
    bool keywordsOn = false;
    QString keywords;
    bool recommendedOn = true;
    QStringList recommended;
    BodyValues body;  // colours, picture path relative to the website folder, margins
    QString homePage; // the program's home page (the setting), or empty while none is set
};

// The six recommended declarations a new wizard starts with.
QStringList defaultRecommendedLines();
// The page (sample false) or the sample shown in the browser (sample true). The generator line names
// the program and its home page; without a home page it names the program alone, and the sample's link
// (which shows the link colours) points into the sample itself.
QStringList webPageLines(const WebPageValues &values, bool sample);

// ---- Frame page wizard ----

struct FramePageValues
{
    int layout = 1;      // 1..8
    bool percent = true; // "Százalék"; pixels otherwise
    QString a = QStringLiteral("50"), b = QStringLiteral("50"), c;
    QString fileA, fileB, fileC; // paths relative to the website folder
    QString nameA, nameB, nameC;
    bool scrollingOff = false; // "Nincs"
    bool spacing = false;      // "Keret átméretezhetőség"
    bool border = false;       // "Keretelválasztó vonal"
    QStringList noFrame;       // the lines of the text for browsers without frames
};

// Three-frame layouts (3..8) use C too.
bool layoutHasC(int layout);
// With the percent unit: a size that is not a whole number becomes "50", one above 100 becomes "100".
QString normalizedPercent(const QString &size);
enum class PercentProblem
{
    None,
    AB,    // layouts 1 and 2: A + B must be 100
    BC,    // layouts 5 and 8
    AAndB, // layouts 6 and 7
};
// The percentage check of a layout on normalized sizes.
PercentProblem percentProblem(int layout, const QString &a, const QString &b, const QString &c);
QString percentProblemMessage(PercentProblem problem);
// The default text for browsers without frames.
QStringList defaultNoFrameLines();
QStringList framePageLines(const FramePageValues &values);

// ---- Download page wizard ----

struct DownloadFile
{
    QString path; // relative to the website folder ("/" separators), or absolute elsewhere
    qint64 size = 0;
    QDateTime modified;
};

enum class DownloadSort
{
    Name,
    Size,
    Modified,
    Unsorted,
};

struct DownloadPageValues
{
    QList<DownloadFile> files; // in the list's order
    QString before, after;     // HTML texts around the table, lines joined by CR LF
    DownloadSort sort = DownloadSort::Name;
    bool ascending = true;
    bool showSize = true;
    bool showDate = true;
    bool backOn = false;
    QString backPage;
    QString homePage; // the program's home page (the setting), or empty while none is set
};

// The name part of a listed path (after its last separator).
QString downloadName(const QString &path);
// "2004.05.06. 09:05:03", whatever the locale.
QString downloadDate(const QDateTime &time);
// The list's order: alphabetical without regard to case.
bool downloadListLess(const QString &a, const QString &b);
// The rows in the order the page shows them.
QList<DownloadFile> sortedDownloads(const QList<DownloadFile> &files, DownloadSort sort, bool ascending);
QStringList downloadPageLines(const DownloadPageValues &values);

} // namespace pelvo
