// Runs a fuzz target's entry function over files and folders of saved inputs, so that the normal build
// checks every committed corpus file and every input that once broke an invariant.

#include "fuzzsupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size);

namespace {

bool replayFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "cannot read %s\n", qPrintable(path));
        return false;
    }
    const QByteArray bytes = file.readAll();
    fuzz::currentInputName() = path.toUtf8();
    LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t *>(bytes.constData()), size_t(bytes.size()));
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    int replayed = 0;
    bool ok = true;
    for (int i = 1; i < argc; ++i) {
        const QString arg = QString::fromLocal8Bit(argv[i]);
        const QFileInfo info(arg);
        if (info.isDir()) {
            const QStringList names = QDir(arg).entryList(QDir::Files | QDir::Hidden, QDir::Name);
            for (const QString &name : names) {
                ok = replayFile(QDir(arg).filePath(name)) && ok;
                ++replayed;
            }
        } else if (info.exists()) {
            ok = replayFile(arg) && ok;
            ++replayed;
        } else {
            // A target without saved inputs has no folder for them yet.
            std::fprintf(stderr, "no inputs at %s\n", qPrintable(arg));
        }
    }
    std::printf("%d inputs replayed\n", replayed);
    return ok && replayed > 0 ? 0 : 1;
}
