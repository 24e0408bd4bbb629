/*
 * Turns the wallet into a PNG for sharing or download. goSharing() opens the sharing page with two
 * callbacks; each starts processSharingOutput(), which picks a template, has renderToPng() draw it
 * off screen and writes the bytes to the documents folder. A download then copies that file to the
 * pictures folder. The loading state is switched on at the start and has to be switched off on
 * each way out.
 */
#include "features/portfolio/ui/portfolio_sharing.h"

#include "core/i18n.h"
#include "core/launch.h"
#include "features/portfolio/domain/portfolio_sector_grouping.h"
#include "features/portfolio/navigation/portfolio_navigator.h"
#include "features/portfolio/ui/portfolio_change_notifier.h"
#include "features/portfolio/ui/portfolio_sharing_pictures.h"

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QScreen>
#include <QStandardPaths>
#include <QWidget>

#include <qcorotimer.h>

namespace tovra::portfolio {

namespace {

struct SharingFolders
{
    QString documents;
    QString pictures;
};

SharingFolders &folders()
{
    // Created on first use and kept for the life of the program. The setter and both folder
    // getters share this one object.
    static SharingFolders value;
    return value;
}

// The picture takes the window's logical size; the main window when there is one.
QSize frameSize()
{
    if (QWidget *window = QApplication::activeWindow())
        return window->size();
    // No window is active while the user is in another program, so the first visible top-level
    // window gives the size.
    for (QWidget *widget : QApplication::topLevelWidgets())
        if (widget->isVisible())
            return widget->size();
    return {390, 780};
}

double frameRatio()
{
    const QScreen *screen = QApplication::primaryScreen();
    return screen ? screen->devicePixelRatio() : 1.0;
}

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    // A write that stores fewer bytes than given, or returns -1, counts as a failure just as a
    // file that does not open.
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

} // namespace

void setSharingFolders(QString documents, QString pictures)
{
    // Replaces both folders at once. An empty string brings back the default for that folder, as
    // the getters test for empty on each call.
    folders() = {std::move(documents), std::move(pictures)};
}

QString sharingDocumentsFolder()
{
    return folders().documents.isEmpty()
               ? QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) +
                     QStringLiteral("/documents")
               : folders().documents;
}

QString sharingPicturesFolder()
{
    return folders().pictures.isEmpty()
               ? QStandardPaths::writableLocation(QStandardPaths::PicturesLocation) +
                     QStringLiteral("/Tovra")
               : folders().pictures;
}

QString sharingFileName(const QDateTime &localTime, int microseconds)
{
    QString stamp = localTime.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"));
    // Microseconds are padded to three digits behind the milliseconds: 45 after ".123" gives
    // ".123045". A value of 0 adds nothing.
    if (microseconds != 0)
        stamp += QStringLiteral("%1").arg(microseconds, 3, 10, QLatin1Char('0'));
    return QStringLiteral("portfolio_share_") + stamp + QStringLiteral(".png");
}

void goSharing(PortfolioChangeNotifier &notifier)
{
    const auto &wallet = notifier.wallet();
    // The kinds offered on the sharing page are worked out from the wallet, so without one the
    // page does not open.
    if (!wallet)
        return;
    const QPointer<PortfolioChangeNotifier> guard(&notifier);
    // Builds the callback for either button. It may be called after the notifier is gone, so it
    // holds a guarded pointer and then does nothing.
    const auto make = [guard](bool download) {
        return [guard, download](PortfolioSharingData data) {
            if (guard)
                launch(guard, processSharingOutput(*guard, data, download));
        };
    };
    // The flags go in the order CW, ETF, stock, each true when that kind is worth more than 0. The
    // download callback comes before the share one.
    notifier.navigator().goSharing(wallet->stockCWValue() > 0, wallet->stockEtfValue() > 0,
                                   wallet->stockNormalValue() > 0, make(true), make(false));
}

QCoro::Task<QByteArray> renderToPng(QWidget *picture, int width, int height, bool fillHeight,
                                    double devicePixelRatio)
{
    // Takes over the picture, which is deleted when the coroutine ends; the caller must not use it
    // afterwards.
    const std::unique_ptr<QWidget> owned(picture);
    // Has to be set before show(): the widget is then laid out and treated as shown without a
    // window appearing.
    picture->setAttribute(Qt::WA_DontShowOnScreen);
    picture->setFixedWidth(width);
    picture->adjustSize();
    // For a frame 780 high, a picture that wants 500 stays at 500 and one that wants 1200 is cut
    // to 780. With fillHeight it is 780 in both cases.
    const int pictureHeight = fillHeight ? height : qMin(picture->sizeHint().height(), height);
    picture->resize(width, pictureHeight);
    picture->show();
    // Logos and pictures load after the first paint.
    co_await QCoro::sleepFor(std::chrono::milliseconds(1000));
    // The image is sized in device pixels: 390 wide at ratio 2 makes 780. Setting the ratio on the
    // image lets render() go on in logical sizes and still fill it.
    QImage image(QSize(width, pictureHeight) * devicePixelRatio, QImage::Format_ARGB32);
    image.setDevicePixelRatio(devicePixelRatio);
    // A new QImage holds undefined pixels, so it is filled before anything is painted on it.
    image.fill(Qt::white);
    picture->render(&image);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    co_return bytes;
}

QCoro::Task<> processSharingOutput(PortfolioChangeNotifier &notifier, PortfolioSharingData data,
                                   bool download)
{
    const QPointer<PortfolioChangeNotifier> self(&notifier);
    const auto &deps = notifier.dependencies();
    // The callbacks are copied before the wait in the middle of this function, so the steps after
    // it can call them without going through the notifier.
    const auto loading = deps.loading;
    const auto message = deps.messageDialog;
    const auto snack = deps.snackBar;
    loading(true);
    // Needs a wallet to be present, which goSharing() checks before it opens the page. The copy
    // keeps the picture's figures the same if the notifier's wallet changes during the wait.
    const market::Wallet wallet = *notifier.wallet();
    QWidget *picture = nullptr;
    bool fill = false;
    const QString nothing = i18n(QStringLiteral("portfolio_share_nothing"));
    switch (data.shareType) {
    case ShareType::profit_loss:
        picture =
            new SharingTemplate(new ProfitLossSharing(wallet), ShareTemplateMeidQuery::normal);
        break;
    case ShareType::distribution: {
        const qint64 value = notifier.getTotalStockValueByFilter(data.stockFilterType);
        // A kind worth 0 has nothing to divide up, so the user gets a message and no file is
        // written.
        if (value == 0) {
            loading(false);
            message(nothing);
            co_return;
        }
        picture = new SharingTemplate(
            new ShareDistribution(notifier.filterStockWithCompanySector(data.stockFilterType),
                                  value),
            ShareTemplateMeidQuery::material_app);
        // This is the one type drawn at the full height of the frame; the others shrink to their
        // content.
        fill = true;
        break;
    }
    case ShareType::stock: {
        QList<market::HoldingStock> holdings;
        // Keeps the first eight holdings of the chosen kind in the wallet's order and passes over
        // the rest.
        for (const auto &holding : wallet.portfolio.holdings)
            if (holdingIsOfKind(holding, data.stockFilterType) && holdings.size() < 8)
                holdings.append(holding);
        if (holdings.isEmpty()) {
            loading(false);
            message(nothing);
            co_return;
        }
        picture =
            new SharingTemplate(new ShareStock(holdings), ShareTemplateMeidQuery::material_widget);
        break;
    }
    }
    const QSize frame = frameSize();
    auto rendering = renderToPng(picture, frame.width(), frame.height(), fill, frameRatio());
    const QByteArray png = co_await std::move(rendering);
    const QString folder = sharingDocumentsFolder();
    QDir().mkpath(folder);
    const QDateTime now = QDateTime::currentDateTime();
    const QString path = folder + QLatin1Char('/') + sharingFileName(now);
    // An empty result is tested first, so no empty file is left behind.
    if (png.isEmpty() || !writeFile(path, png)) {
        loading(false);
        co_return;
    }
    if (download) {
        const QString pictures = sharingPicturesFolder();
        // QFile::copy creates no folders, so the target has to exist before the copy.
        QDir().mkpath(pictures);
        // The copy also fails when a file of that name is already there. The notice is shown after
        // a successful copy alone.
        const bool saved =
            QFile::copy(path, pictures + QLatin1Char('/') + QFileInfo(path).fileName());
        loading(false);
        if (saved)
            snack(i18n(QStringLiteral("portfolio_share_saved")));
        co_return;
    }
    // The desktop offers no file sharing: the picture stays written in the documents folder.
    loading(false);
}

} // namespace tovra::portfolio
