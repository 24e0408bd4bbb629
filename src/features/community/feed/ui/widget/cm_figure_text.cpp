/*
 * Builds a left-aligned, vertically centred figure label that is told to keep its widest line, and
 * hands it to the given parent.
 */
#include "features/community/feed/ui/widget/cm_figure_text.h"

namespace tovra::community {

tovra::FigureLabel *cmFigureText(const tovra::TextStyle &style, QWidget *parent)
{
    auto *figure = new FigureLabel(style, Qt::AlignLeft | Qt::AlignVCenter, parent);
    figure->keepWidestLine();
    return figure;
}

} // namespace tovra::community
