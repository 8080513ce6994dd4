#pragma once
// Spelling through Hunspell: a dictionary per language, the user's own words (a UTF-8 list in Adatok/,
// one word a line) and the words ignored in this run.

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>
#include <string>

class Hunspell;

namespace pelvo {

// The personal word list's place in the data folder.
inline constexpr QLatin1StringView PersonalWordsFile("Adatok/sajatszavak.txt");

struct DictionaryFiles
{
    QString aff;
    QString dic;
    bool isValid() const { return !aff.isEmpty(); }
};

// The folders holding Hunspell dictionaries: those of PELVO_DICTIONARY_PATH (separated by ':') when it is
// set, otherwise the system's.
QStringList dictionaryFolders();
// The dictionary of a language ("hu", "en", "de") in the first folder that has one: hu_HU for "hu", en_US
// then en_GB for "en", otherwise the first "<language>_*" or "<language>"; invalid when there is none.
DictionaryFiles findDictionary(const QString &language, const QStringList &folders);

class SpellDictionary
{
public:
    // Null when a file cannot be read. Loading takes a while (a quarter second for Hungarian); a dictionary
    // may be loaded on another thread and then used on one thread only.
    static std::unique_ptr<SpellDictionary> load(const DictionaryFiles &files);
    ~SpellDictionary();
    SpellDictionary(const SpellDictionary &) = delete;
    SpellDictionary &operator=(const SpellDictionary &) = delete;

    // Hunspell's answer, remembered. A word the dictionary's encoding cannot hold is wrong.
    bool isCorrect(const QString &word);
    QStringList suggestions(const QString &word);
    // The encoding of the dictionary's files (its SET line).
    QString encoding() const;

private:
    SpellDictionary() = default;
    std::optional<std::string> encode(const QString &word) const;
    QString decode(const std::string &bytes) const;

    std::unique_ptr<Hunspell> m_hunspell;
    QByteArray m_encoding;
    QHash<QString, bool> m_known;
};

class SpellChecker
{
public:
    // `personalPath`: the user's word list (missing: empty).
    explicit SpellChecker(const QString &personalPath);

    // A word of the personal list (as written there, or with its first letter as a capital) or ignored in
    // this run is correct whatever the dictionary says.
    bool isCorrect(SpellDictionary &dictionary, const QString &word) const;
    // Adds the word to the personal list and writes the list at once. False and *error when it cannot be
    // written (the word is still accepted in this run).
    bool addPersonal(const QString &word, QString *error);
    // Accepts the word until the program ends.
    void ignore(const QString &word) { m_ignored.insert(word); }
    const QStringList &personalWords() const { return m_personal; }

private:
    bool accepted(const QString &word) const;

    QString m_personalPath;
    QStringList m_personal;
    QSet<QString> m_personalSet;
    QSet<QString> m_ignored;
};

} // namespace pelvo
