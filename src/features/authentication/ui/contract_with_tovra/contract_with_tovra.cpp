/*
 * Lays out an app bar above a PDF pane and starts the download of the contract as soon as the page
 * is built. The pane reports the outcome through its signals, which the page turns into one
 * downloadFinished signal with a flag. On success the local path is kept as well.
 */
#include "features/authentication/ui/contract_with_tovra/contract_with_tovra.h"

#include "core/i18n.h"
#include "widgets/controls/tovra_app_bar.h"
#include "widgets/documents/pdf_pane.h"
#include "widgets/theme/fill_background.h"
#include "widgets/theme/theme_model.h"

#include <QVBoxLayout>

namespace tovra::authentication {

ContractWithTovra::ContractWithTovra(QString address, std::function<void()> onBack, QWidget *parent)
    : QWidget(parent), m_address(std::move(address))
{
    setObjectName(QStringLiteral("ContractWithTovra"));
    const ThemeData &theme = ThemeModel::current();
    fillBackground(*this, theme.scaffoldBackgroundColor);

    auto *page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);
    page->addWidget(new TovraAppBar({.title = i18n(QStringLiteral("contract_with_tovra")),
                                     .onBack = std::move(onBack),
                                     .divider = true},
                                    this));

    // A failed download leaves the body empty.
    m_pane = new PdfPane({}, this);
    m_pane->setObjectName(QStringLiteral("contractViewer"));
    // The stretch of 1 gives the pane the height the app bar leaves.
    page->addWidget(m_pane, 1);
    connect(m_pane, &PdfPane::documentShown, this, [this](const QString &path) {
        // Stored before the signal goes out, so a receiver can already read localPath().
        m_localPath = path;
        Q_EMIT downloadFinished(true);
    });
    connect(m_pane, &PdfPane::documentFailed, this, [this] { Q_EMIT downloadFinished(false); });
    // Started last, after both connections, so that an outcome reported at once is not missed.
    m_pane->download(m_address);
}

} // namespace tovra::authentication
