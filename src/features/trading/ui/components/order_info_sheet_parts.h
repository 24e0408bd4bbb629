#pragma once

#include <QString>

#include <functional>

class QWidget;

namespace tovra::trading {

/// Lays out a read-only note: an optional bold title, the text, and one full-width button
/// that runs `onButton`.
void buildOrderInfoSheet(QWidget &sheet, const QString &title, const QString &text,
                         bool centredText, const QString &buttonTitle,
                         std::function<void()> onButton);

} // namespace tovra::trading
