#pragma once

#include <QColor>
#include <QString>

class QLabel;
class QPainter;
class QRectF;
class QWidget;

namespace tovra::mox {

// Small builders the contest's screens share.

/// The path of a contest picture under assets/mox/.
[[nodiscard]] QString moxAsset(const QString &name);
/// A label in the application's family; `fit` scales the text down to the label's width.
[[nodiscard]] QLabel *moxLabel(const QString &text, int pixelSize, int weight, QColor color,
                               QWidget *parent);
/// A contest icon of `size` logical pixels.
[[nodiscard]] QWidget *moxIcon(const QString &name, int size, QWidget *parent);
/// A control being replaced: hidden at once, so that it takes no room and shows no more, and
/// deleted once the events of its own taps are over.
void retireMoxWidget(QWidget *widget);
/// The night stadium behind the contest's dark pages, drawn across `rect` from its top.
void paintMoxStadium(QPainter &painter, const QRectF &rect);

} // namespace tovra::mox
