/*
 * Finds Hunspell dictionaries on disk, asks them about words, and keeps the user's own words
 * beside them. findDictionary turns a language into a pair of files and SpellDictionary::load
 * opens it. Words pass through encode and suggestions through decode, because Hunspell works in
 * the dictionary's own encoding. SpellChecker::isCorrect asks the personal and ignored words first
 * and the dictionary after them.
 */
#include "spellchecker.h"

#include "atomicfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <QStringEncoder>

#include <hunspell/hunspell.hxx>

namespace pelvo {

QStringList dictionaryFolders()
{
    const QString path = qEnvironmentVariable("PELVO_DICTIONARY_PATH");
    // The variable replaces the system folders. Set but empty, it gives an empty list, so no
    // folder is searched.
    if (qEnvironmentVariableIsSet("PELVO_DICTIONARY_PATH")) return path.split(u':', Qt::SkipEmptyParts);
    return {QStringLiteral("/usr/share/hunspell"), QStringLiteral("/usr/share/myspell"),
            QStringLiteral("/usr/share/myspell/dicts")};
}

// Folder order comes first: en_GB in an earlier folder beats en_US in a later one. Inside a folder
// the preferred names are tried, then the bare language, then its regions by name, so without
// de.aff, de_AT comes before de_DE. A name counts only when both files exist.
DictionaryFiles findDictionary(const QString &language, const QStringList &folders)
{
    if (language.isEmpty()) return {};
    QStringList preferred;
    if (language == u"hu") preferred = {QStringLiteral("hu_HU")};
    if (language == u"en") preferred = {QStringLiteral("en_US"), QStringLiteral("en_GB")};
    const auto pair = [](const QDir &dir, const QString &name) -> DictionaryFiles {
        const QString aff = dir.filePath(name + QStringLiteral(".aff"));
        const QString dic = dir.filePath(name + QStringLiteral(".dic"));
        if (QFileInfo(aff).isFile() && QFileInfo(dic).isFile()) return {aff, dic};
        return {};
    };
    for (const QString &folder : folders) {
        const QDir dir(folder);
        for (const QString &name : std::as_const(preferred))
            if (DictionaryFiles files = pair(dir, name); files.isValid()) return files;
        QStringList names = dir.entryList({language + QStringLiteral("_*.aff")}, QDir::Files, QDir::Name);
        names.prepend(language + QStringLiteral(".aff"));
        for (const QString &aff : std::as_const(names))
            if (DictionaryFiles files = pair(dir, aff.chopped(4)); files.isValid()) return files;
    }
    return {};
}

std::unique_ptr<SpellDictionary> SpellDictionary::load(const DictionaryFiles &files)
{
    QFile aff(files.aff);
    QFile dic(files.dic);
    // Hunspell itself only complains on the console about a file it cannot open.
    if (!files.isValid() || !aff.open(QIODevice::ReadOnly) || !dic.open(QIODevice::ReadOnly)) return nullptr;
    std::unique_ptr<SpellDictionary> d(new SpellDictionary);
    d->m_hunspell = std::make_unique<Hunspell>(QFile::encodeName(files.aff).constData(),
                                               QFile::encodeName(files.dic).constData());
    d->m_encoding = QByteArray::fromStdString(d->m_hunspell->get_dict_encoding());
    if (d->m_encoding.isEmpty()) d->m_encoding = "ISO8859-1"; // Hunspell's default without a SET line
    return d;
}

// Defined where Hunspell is a complete type, which deleting m_hunspell requires.
SpellDictionary::~SpellDictionary() = default;

QString SpellDictionary::encoding() const
{
    return QString::fromLatin1(m_encoding);
}

// Gives no value when Qt has no converter for the encoding or the encoding lacks a letter of the
// word, so Hunspell is not asked about a word with substituted characters.
std::optional<std::string> SpellDictionary::encode(const QString &word) const
{
    QStringEncoder encoder(m_encoding.constData());
    if (!encoder.isValid()) return std::nullopt;
    // Naming the type runs the conversion; encode itself returns a lazy object, and hasError tells
    // something only after the run.
    const QByteArray bytes = encoder.encode(word);
    if (encoder.hasError()) return std::nullopt;
    return bytes.toStdString();
}

QString SpellDictionary::decode(const std::string &bytes) const
{
    QStringDecoder decoder(m_encoding.constData());
    if (!decoder.isValid()) return {};
    return decoder.decode(QByteArrayView(bytes.data(), qsizetype(bytes.size())));
}

// Answers are remembered per word, and a word that cannot be encoded counts as wrong. SpellChecker
// asks its own lists before this, so adding a personal word needs no clearing of m_known.
bool SpellDictionary::isCorrect(const QString &word)
{
    const auto known = m_known.constFind(word);
    if (known != m_known.cend()) return *known;
    const std::optional<std::string> bytes = encode(word);
    const bool correct = bytes && m_hunspell->spell(*bytes);
    m_known.insert(word, correct);
    return correct;
}

QStringList SpellDictionary::suggestions(const QString &word)
{
    const std::optional<std::string> bytes = encode(word);
    if (!bytes) return {};
    QStringList list;
    for (const std::string &s : m_hunspell->suggest(*bytes))
        if (const QString text = decode(s); !text.isEmpty() && !list.contains(text)) list.append(text);
    return list;
}

// A file that cannot be opened leaves the list empty. m_personal keeps the order for writing back
// and m_personalSet answers lookups, so both must get the same words.
SpellChecker::SpellChecker(const QString &personalPath) : m_personalPath(personalPath)
{
    QFile file(personalPath);
    if (!file.open(QIODevice::ReadOnly)) return;
    for (const QString &line : QString::fromUtf8(file.readAll()).split(u'\n')) {
        const QString word = line.trimmed();
        if (!word.isEmpty() && !m_personalSet.contains(word)) {
            m_personal.append(word);
            m_personalSet.insert(word);
        }
    }
}

bool SpellChecker::accepted(const QString &word) const
{
    if (m_personalSet.contains(word) || m_ignored.contains(word)) return true;
    // A listed word at the start of a sentence.
    if (word.isEmpty() || !word.front().isUpper()) return false;
    // Alma passes when alma is listed, but a listed Anna does not let anna pass.
    const QString lowered = word.front().toLower() + word.mid(1);
    return m_personalSet.contains(lowered) || m_ignored.contains(lowered);
}

bool SpellChecker::isCorrect(SpellDictionary &dictionary, const QString &word) const
{
    return accepted(word) || dictionary.isCorrect(word);
}

// The whole list is written even when the word is already in it, so a repeated call can save what
// a failed write did not. After a failure the word still counts as accepted in memory.
bool SpellChecker::addPersonal(const QString &word, QString *error)
{
    if (!m_personalSet.contains(word)) {
        m_personal.append(word);
        m_personalSet.insert(word);
    }
    QDir().mkpath(QFileInfo(m_personalPath).absolutePath());
    return writeFileAtomically(m_personalPath, m_personal.join(u'\n').toUtf8() + '\n', error);
}

} // namespace pelvo
