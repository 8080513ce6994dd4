#pragma once
// File commands: new, open, save, save as, template, close one, close all, exit.

#include <QObject>
#include <QString>

namespace pelvo {

class Document;
class TfrmMain;

class FileCommands : public QObject
{
    Q_OBJECT
public:
    explicit FileCommands(TfrmMain *main);

    void aMegnyitExecute();
    void aUjHtmlExecute();
    void aUjPHPExecute();
    void aUjUresExecute();
    // Save the current document; true when it is saved (unchanged) afterwards.
    bool aMentesExecute();
    bool mentMaskent();
    void aSablonMentExecute();
    void aBezarExecute();
    void aMindBezarExecute();

    static QString openFilters();
    static QString saveFilters();

private:
    bool writeDocument(Document *doc, const QString &path);
    TfrmMain *m_main;
    QString m_openFolder;
};

} // namespace pelvo
