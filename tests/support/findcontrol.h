#pragma once
// The one way GUI tests reach a control of a window by its object name.
//
// A missing control (or one of another type) fails the running test function at the caller's line with
// a message such as "no QLineEdit named eWidth under pKepBeker". QVERIFY can only return from the test
// function itself, so the finder cannot stop a helper or an expression half-way; instead it hands back a
// hidden, unnamed stand-in of the asked type, so the rest of the expression runs harmlessly instead of
// dereferencing null. The test is already failed and reports the missing control first.

#include <QByteArray>
#include <QString>
#include <QWidget>
#include <source_location>
#include <type_traits>

namespace pelvo {

class ColorField;

namespace detail {

// Records the failure of the running test function at `where`.
void failMissingControl(const QWidget *root, const QString &name, const char *typeName,
                        const std::source_location &where);

template <typename T> T *makeStandIn(QWidget *parent)
{
    static_assert(std::is_constructible_v<T, QWidget *>,
                  "a control type needs a stand-in: add a makeStandIn specialization");
    return new T(parent);
}
template <> ColorField *makeStandIn<ColorField>(QWidget *parent);

} // namespace detail

template <typename T>
T *findControl(QWidget *root, const QString &name,
               const std::source_location &where = std::source_location::current())
{
    static_assert(std::is_base_of_v<QWidget, T>, "controls are widgets");
    if (root)
        if (T *found = root->findChild<T *>(name)) return found;
    detail::failMissingControl(root, name, T::staticMetaObject.className(), where);
    // Parented to the root so it goes with the window; without a name no later lookup finds it.
    T *standIn = detail::makeStandIn<T>(root);
    standIn->hide();
    return standIn;
}

template <typename T>
T *findControl(QWidget *root, const char *name,
               const std::source_location &where = std::source_location::current())
{
    return findControl<T>(root, QString::fromLatin1(name), where);
}

template <typename T>
T *findControl(QWidget *root, const QByteArray &name,
               const std::source_location &where = std::source_location::current())
{
    return findControl<T>(root, QString::fromLatin1(name), where);
}

} // namespace pelvo
