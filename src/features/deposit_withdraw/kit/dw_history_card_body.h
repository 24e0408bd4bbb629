#pragma once

#include <QColor>
#include <QString>

#include <functional>

class QWidget;

namespace tovra::deposit_withdraw {

/// The three lines every money history card shows.
struct DwHistoryCardLines
{
    /// First line: the title on the left, a time (may be empty) on the right, then the arrow.
    QString title;
    QString time;
    /// Second line: what happened, in the primary colour, and its status.
    QString kind;
    QString status;
    QColor statusColor;
    /// Third line: the figure and its label.
    QString label;
    QString value;
};

/// A history card of `lines` inside `owner` that runs `onTap` when tapped.
void dwFillHistoryCard(QWidget &owner, const DwHistoryCardLines &lines,
                       std::function<void()> onTap);

} // namespace tovra::deposit_withdraw
