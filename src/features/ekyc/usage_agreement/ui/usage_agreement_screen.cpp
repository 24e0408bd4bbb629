#include "features/ekyc/usage_agreement/ui/usage_agreement_screen.h"

#include "core/i18n.h"
#include "features/ekyc/domain/ekyc_tracking.h"
#include "features/ekyc/usage_agreement/ui/usage_agreement_notifier.h"
#include "shared/layout/size_config.h"
#include "widgets/controls/rounded_tovra_button.h"
#include "widgets/states/error_retry_normal.h"
#include "widgets/states/platform_loading_indicator.h"
#include "widgets/theme/fill_background.h"
#include "widgets/theme/theme_model.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPdfDocument>
#include <QPdfPageNavigator>
#include <QPdfView>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace tovra::ekyc {

UsageAgreementScreen::UsageAgreementScreen(UsageAgreementNotifier *notifier,
                                           std::function<void()> onBack, QWidget *parent)
    : QWidget(parent), m_notifier(notifier), m_document(new QPdfDocument(this))
{
    notifier->setParent(this);
    EkycTracking::trackTermConfirmView();
    const ThemeData &theme = ThemeModel::current();
    fillBackground(*this, Qt::white);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    auto *bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("appBar"));
    bar->setFixedHeight(56);
    bar->setAttribute(Qt::WA_StyledBackground);
    bar->setStyleSheet(QStringLiteral("#appBar { background: white; border-bottom: 1px solid %1; }")
                           .arg(theme.dividerColor.name(QColor::HexArgb)));
    auto *barRow = new QHBoxLayout(bar);
    barRow->setContentsMargins(4, 0, 4, 0);
    auto *back = new QPushButton(QStringLiteral("‹"), bar);
    back->setObjectName(QStringLiteral("back"));
    back->setFlat(true);
    back->setFixedSize(48, 48);
    back->setCursor(Qt::PointingHandCursor);
    back->setStyleSheet(
        QStringLiteral("QPushButton { border: none; font-size: 32px; color: black; }"));
    connect(back, &QPushButton::clicked, this, [onBack = std::move(onBack)] {
        if (onBack)
            onBack();
    });
    auto *title = new QLabel(i18n("usage_agreement"), bar);
    title->setObjectName(QStringLiteral("title"));
    title->setAlignment(Qt::AlignCenter);
    title->setStyleSheet(TextStyle{18, 600, 24, Qt::black}.styleSheet());
    auto *balance = new QWidget(bar);
    balance->setFixedSize(48, 48);
    barRow->addWidget(back);
    barRow->addWidget(title, 1);
    barRow->addWidget(balance);
    layout->addWidget(bar);

    m_body = new QStackedWidget(this);
    m_loading = new QWidget(m_body);
    auto *loadingColumn = new QVBoxLayout(m_loading);
    loadingColumn->addWidget(new PlatformLoadingIndicator(32, theme.primaryColor, m_loading), 0,
                             Qt::AlignCenter);
    m_body->addWidget(m_loading);

    m_view = new QPdfView(m_body);
    m_view->setObjectName(QStringLiteral("document"));
    m_view->setDocument(m_document);
    m_view->setPageMode(QPdfView::PageMode::MultiPage);
    m_view->setZoomMode(QPdfView::ZoomMode::FitToWidth);
    m_view->setFrameShape(QFrame::NoFrame);
    m_body->addWidget(m_view);
    layout->addWidget(m_body, 1);

    const int margin = int(SizeConfig::horizontalPadding());
    auto *footer = new QWidget(this);
    auto *footerColumn = new QVBoxLayout(footer);
    footerColumn->setContentsMargins(margin, 12, margin, margin);
    m_agree = new RoundedTovraButton({.title = i18n("i_agree"),
                                      .onPressed =
                                          [this] {
                                              if (!m_notifier)
                                                  return;
                                              m_notifier->onFinished();
                                              EkycTracking::trackUsingTermClick();
                                          },
                                      .disabled = true,
                                      .cornerRadius = 8,
                                      .textStyle = TextStyle{16, 700, 24, Qt::white}.font(),
                                      .textColor = QColor(Qt::white)},
                                     footer);
    m_agree->setObjectName(QStringLiteral("agree"));
    m_agree->setFixedHeight(48);
    footerColumn->addWidget(m_agree);
    layout->addWidget(footer);

    connect(m_document, &QPdfDocument::statusChanged, this,
            &UsageAgreementScreen::onDocumentStatus);
    connect(notifier, &UsageAgreementNotifier::changed, this, &UsageAgreementScreen::refresh);
    refresh();
}

UsageAgreementScreen::~UsageAgreementScreen()
{
    // Children die after this body; none of their signals may reach this page then.
    m_document->disconnect(this);
    if (m_notifier)
        m_notifier->disconnect(this);
    if (m_notifier)
        m_notifier->dispose();
}

void UsageAgreementScreen::loadDocument(const QString &path)
{
    m_loadedPath = path;
    if (m_document->load(path) != QPdfDocument::Error::None) {
        if (m_notifier)
            m_notifier->onPreviewFailed();
        return;
    }
    onDocumentStatus();
}

void UsageAgreementScreen::onDocumentStatus()
{
    if (!m_notifier)
        return;
    if (m_document->status() == QPdfDocument::Status::Ready && m_document->pageCount() > 0) {
        m_body->setCurrentWidget(m_view);
        m_view->pageNavigator()->jump(0, {}, m_view->pageNavigator()->currentZoom());
        m_notifier->setPreviewShown(true);
    } else if (m_document->status() == QPdfDocument::Status::Error) {
        m_notifier->onPreviewFailed();
    }
}

void UsageAgreementScreen::refresh()
{
    if (!m_notifier)
        return;
    const UsageAgreementNotifier &state = *m_notifier;
    if (state.isPreviewFailed()) {
        if (!m_error) {
            m_error = new ErrorRetryNormal(
                [this] {
                    if (m_notifier)
                        m_notifier->retryPreview();
                },
                QStringLiteral("Error parsing asset file!"), m_body);
            m_error->setObjectName(QStringLiteral("previewError"));
            m_body->addWidget(m_error);
        }
        m_loadedPath.clear();
        m_body->setCurrentWidget(m_error);
    } else if (!state.filePath()) {
        m_body->setCurrentWidget(m_loading);
    } else if (*state.filePath() != m_loadedPath) {
        loadDocument(*state.filePath());
    }
    auto args = m_agree->args();
    if (args.disabled != !state.canAgree()) {
        args.disabled = !state.canAgree();
        m_agree->setArgs(std::move(args));
    }
}

} // namespace tovra::ekyc
