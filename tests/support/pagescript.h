#pragma once
// Runs a script in a preview page and waits for its value: how the tests read what the browser shows.

#include "previewinterface.h"

#include <QString>
#include <QTest>
#include <QVariant>
#include <memory>
#include <optional>

namespace pelvo {

inline QVariant evaluateInPage(PreviewView *view, const QString &script, int waitMs)
{
    auto result = std::make_shared<std::optional<QVariant>>();
    view->runJavaScript(script, [result](const QVariant &v) { *result = v; });
    if (!QTest::qWaitFor([&] { return result->has_value(); }, waitMs))
        return QStringLiteral("(no answer from the page)");
    return **result;
}

} // namespace pelvo
