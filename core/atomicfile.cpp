#include "atomicfile.h"

#include <QSaveFile>

namespace pelvo {

bool writeFileAtomically(const QString &path, const QByteArray &bytes, QString *error, bool *openFailed)
{
    if (openFailed) *openFailed = false;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        if (openFailed) *openFailed = true;
        if (error) *error = file.errorString();
        return false;
    }
    if (file.write(bytes) != bytes.size()) {
        if (error) *error = file.errorString();
        file.cancelWriting();
        return false;
    }
    if (!file.commit()) {
        if (error) *error = file.errorString();
        return false;
    }
    return true;
}

} // namespace pelvo
