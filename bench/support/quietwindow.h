#pragma once
// The main window the GUI benchmarks measure: over a quiet data folder (no tips window, no document of its
// own), shown, exposed and past its start-up, so a row opens only what it measures.

#include "benchdata.h"
#include "mainwindow.h"
#include "scriptedui.h"

#include <QSize>
#include <QTest>
#include <memory>

namespace pelvo::bench {

// Null when the data folder cannot be made or the window never shows. An empty `size` keeps the default.
inline std::unique_ptr<TfrmMain> startQuietWindow(ScriptedUi &ui, const QString &base, QSize size = {})
{
    const QString data = makeQuietDataFolder(base);
    if (data.isEmpty()) return nullptr;
    auto window = std::make_unique<TfrmMain>(ui, data);
    if (size.isValid()) window->resize(size);
    window->show();
    if (!QTest::qWaitForWindowExposed(window.get())) return nullptr;
    window->formShow();
    return window;
}

} // namespace pelvo::bench
