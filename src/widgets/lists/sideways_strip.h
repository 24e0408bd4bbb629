#pragma once

#include <QMargins>

class QHBoxLayout;
class QScrollArea;
class QWidget;

namespace tovra {

/// A sideways-scrolling strip `height` high without scroll bars; its items go into `row`, which
/// keeps `margins` at its ends.
QScrollArea *sidewaysStrip(int height, QHBoxLayout *&row, QMargins margins, QWidget *parent);

} // namespace tovra
