#pragma once

#include <QMargins>
#include <QString>

#include <functional>

class QLabel;
class QWidget;

namespace tovra::market {

/// An HTML text in the body style (14), wrapped, links not followed.
[[nodiscard]] QLabel *makeMeaningText(const QString &html, QWidget *parent);

/// Fills a dialog with its scrolling explanation, a gap and the full-width "Đã hiểu" button.
void fillMeaningDialog(QWidget *dialog, const QString &html, QMargins outer, QMargins textMargins,
                       int gap, std::function<void()> onUnderstood);

} // namespace tovra::market
