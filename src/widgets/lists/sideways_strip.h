#pragma once

#include <QMargins>

class QHBoxLayout;
class QScrollArea;
class QWidget;

namespace tovra {

/// A sideways-scrolling strip `height` high without scroll bars; its items go into `row`, which
/// keeps `margins` at its ends. It is made `sideways`.
QScrollArea *sidewaysStrip(int height, QHBoxLayout *&row, QMargins margins, QWidget *parent);

/// Makes `scroll`, whose content is already set, a sideways strip as a person uses one: it shows
/// the page beneath it instead of the window's grey, the mouse drags it as a finger does (a drag
/// taps nothing), and a page view around it leaves it the drags while it has more to show.
void makeSideways(QScrollArea *scroll);

} // namespace tovra
