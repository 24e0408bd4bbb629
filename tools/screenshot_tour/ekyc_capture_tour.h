#pragma once

#include <QString>

#include <functional>

class QWidget;

namespace tovra {
class NavigationService;
}

namespace tovra::tour {

/// The identity capture's steps with picture files for a camera: the second-generation screen,
/// the card-kind sheet, the camera page live and holding a picture, the confirmation form with
/// the place sheet, and the face camera; each shot through `save(page, name, note)`.
void tourEkycCapture(NavigationService &navigation, QWidget &window, const QString &pictureFolder,
                     const std::function<void(QWidget &, const QString &, const QString &)> &save,
                     const std::function<void(int ms)> &settle);

} // namespace tovra::tour
