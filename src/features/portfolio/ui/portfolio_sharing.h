#pragma once

#include "features/portfolio/domain/portfolio_types.h"

#include <QByteArray>
#include <QCoroTask>
#include <QDateTime>
#include <QString>

class QWidget;

namespace tovra::portfolio {

class PortfolioChangeNotifier;

/// Opens the sharing sheet while a wallet is held.
void goSharing(PortfolioChangeNotifier &notifier);

/// Makes the chosen picture, writes it to the documents folder and saves or shares it. The
/// loading overlay covers the work; failures close it without a message.
[[nodiscard]] QCoro::Task<> processSharingOutput(PortfolioChangeNotifier &notifier,
                                                 PortfolioSharingData data, bool download);

/// Lays `picture` out off-screen at `width`, lets it settle, and encodes it as PNG at the
/// device pixel ratio. Takes ownership of `picture`.
[[nodiscard]] QCoro::Task<QByteArray> renderToPng(QWidget *picture, int width, int height,
                                                  bool fillHeight, double devicePixelRatio);

/// "portfolio_share_" + local time with milliseconds (and microseconds when not 0) + ".png".
[[nodiscard]] QString sharingFileName(const QDateTime &localTime, int microseconds = 0);

/// Where the pictures are written, and where "download" copies them on the desktop.
void setSharingFolders(QString documents, QString pictures);
[[nodiscard]] QString sharingDocumentsFolder();
[[nodiscard]] QString sharingPicturesFolder();

} // namespace tovra::portfolio
