/*
 * Puts two translators on the application: Qt's own catalogue if it loads, and a small built-in
 * table for the editor component. Each answers only for the texts it knows, and Qt asks the others
 * when one has no answer.
 */
#include "translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>
#include <cstring>

namespace pelvo {

namespace {

// QScintilla ships no Hungarian catalogue; its context menu takes the wording of Qt's line edits.
class ScintillaHungarian : public QTranslator
{
public:
    using QTranslator::QTranslator;

    QString translate(const char *context, const char *sourceText, const char * /*disambiguation*/,
                      int /*n*/) const override
    {
        // A null string means "not translated here", which lets Qt go on to the next translator.
        // Texts of all other contexts must leave this way.
        if (!context || !sourceText || std::strcmp(context, "QsciScintilla") != 0) return QString();
        struct Text
        {
            const char *english;
            const char *hungarian;
        };
        static const Text texts[] = {{"&Undo", "&Visszavonás"},
                                     {"&Redo", "Új&ra"},
                                     {"Cu&t", "&Kivágás"},
                                     {"&Copy", "&Másolás"},
                                     {"&Paste", "&Beillesztés"},
                                     {"Delete", "Törlés"},
                                     {"Select All", "Összes kijelölése"}};
        // The match is exact, ampersand included: "&Copy" is found, "Copy" is not.
        for (const Text &t : texts)
            if (std::strcmp(sourceText, t.english) == 0) return QString::fromUtf8(t.hungarian);
        return QString();
    }

    // An empty translator is skipped by the application.
    bool isEmpty() const override { return false; }
};

} // namespace

bool installHungarianTranslations(QCoreApplication &app)
{
    auto *qt = new QTranslator(&app);
    const bool loaded =
        qt->load(QStringLiteral("qtbase_hu"), QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    // The application owns the translator as its parent, but one that failed to load is deleted at
    // once instead of staying around unused.
    if (loaded)
        app.installTranslator(qt);
    else
        delete qt;
    // Installed whether or not Qt's catalogue loaded. Qt asks the latest installed translator
    // first, so this one sees each text before the catalogue does.
    app.installTranslator(new ScintillaHungarian(&app));
    return loaded;
}

} // namespace pelvo
