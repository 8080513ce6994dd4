#include "findcontrol.h"

#include "colorfield.h"

#include <QTest>

namespace pelvo::detail {

namespace {

QString describe(const QObject *o)
{
    return o->objectName().isEmpty() ? QString::fromLatin1(o->metaObject()->className()) : o->objectName();
}

} // namespace

void failMissingControl(const QWidget *root, const QString &name, const char *typeName,
                        const std::source_location &where)
{
    QString message;
    if (!root) {
        // A null root is handled first because the second lookup below needs a window. That lookup
        // ignores the type, which tells a control of the wrong class from one that is absent.
        message = QStringLiteral("no %1 named %2: no window to look in").arg(QLatin1String(typeName), name);
    } else if (const QObject *other = root->findChild<QObject *>(name)) {
        message = QStringLiteral("%1 under %2 is a %3, not a %4")
                      .arg(name, describe(root), QLatin1String(other->metaObject()->className()),
                           QLatin1String(typeName));
    } else {
        message =
            QStringLiteral("no %1 named %2 under %3").arg(QLatin1String(typeName), name, describe(root));
    }
    QTest::qFail(message.toUtf8().constData(), where.file_name(), int(where.line()));
}

// The constructor takes a kind before the parent, which the general template does not pass.
template <> ColorField *makeStandIn<ColorField>(QWidget *parent)
{
    return new ColorField(ColorField::Kind::Code, parent);
}

} // namespace pelvo::detail
