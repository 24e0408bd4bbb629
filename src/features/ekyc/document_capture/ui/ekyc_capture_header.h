#pragma once

#include <QString>

class QVBoxLayout;
class QWidget;

namespace tovra::ekyc {

/// The top of the capture pages: the illustration, the centred title and the muted subtitle.
void addEkycCaptureHeader(QVBoxLayout &column, QWidget *parent, const QString &illustration,
                          const QString &title, const QString &subtitle);

} // namespace tovra::ekyc
