/*
 * Lays out an app bar, the contract preview and the agree button, and keeps them in step with the
 * notifier. Events run in a circle: the pane reports that the document is shown or failed, the
 * notifier records it and signals a change, and refresh() turns the new state into pane content
 * and button state. The retry and agree buttons feed into the same notifier.
 */
#include "features/ekyc/usage_agreement/ui/usage_agreement_screen.h"

#include "core/i18n.h"
#include "features/ekyc/domain/ekyc_tracking.h"
#include "features/ekyc/usage_agreement/ui/usage_agreement_notifier.h"
#include "shared/layout/size_config.h"
#include "widgets/controls/rounded_tovra_button.h"
#include "widgets/controls/tovra_app_bar.h"
#include "widgets/documents/pdf_pane.h"
#include "widgets/theme/fill_background.h"
#include "widgets/theme/theme_model.h"

#include <QVBoxLayout>

namespace tovra::ekyc {

UsageAgreementScreen::UsageAgreementScreen(UsageAgreementNotifier *notifier,
                                           std::function<void()> onBack, QWidget *parent)
    : QWidget(parent), m_notifier(notifier)
{
    // Qt parentship gives this page ownership, so the notifier is deleted with the page's other
    // children.
    notifier->setParent(this);
    EkycTracking::trackTermConfirmView();
    const ThemeData &theme = ThemeModel::current();
    fillBackground(*this, Qt::white);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    layout->addWidget(new TovraAppBar({.title = i18n("usage_agreement"),
                                       .onBack = std::move(onBack),
                                       .divider = true,
                                       .backgroundColor = theme.scaffoldBackgroundColor},
                                      this));

    m_pane = new PdfPane({.errorText = i18n(QStringLiteral("usage_agreement_preview_failed")),
                          .onRetry =
                              [this] {
                                  if (m_notifier)
                                      m_notifier->retryPreview();
                              }},
                         this);
    m_pane->setObjectName(QStringLiteral("document"));
    layout->addWidget(m_pane, 1);

    const int margin = int(SizeConfig::horizontalPadding());
    auto *footer = new QWidget(this);
    auto *footerColumn = new QVBoxLayout(footer);
    footerColumn->setContentsMargins(margin, 12, margin, margin);
    // Starts disabled; refresh() enables it once the notifier allows agreeing.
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

    // This is what unlocks the button: the notifier sets its shown flag, signals a change, and
    // refresh() then finds canAgree() true.
    connect(m_pane, &PdfPane::documentShown, this, [this] {
        if (m_notifier)
            m_notifier->setPreviewShown(true);
    });
    connect(m_pane, &PdfPane::documentFailed, this, [this] {
        // A failure that is already recorded is not reported again. Otherwise refresh(), which
        // tells the pane to show the failure, and the pane's own signal could keep triggering each
        // other.
        if (m_notifier && !m_notifier->isPreviewFailed())
            m_notifier->onPreviewFailed();
    });
    connect(notifier, &UsageAgreementNotifier::changed, this, &UsageAgreementScreen::refresh);
    // The notifier started its download before this page connected to it, so its current state has
    // to be picked up once by hand.
    refresh();
}

UsageAgreementScreen::~UsageAgreementScreen()
{
    // Children die after this body; none of their signals may reach this page then.
    m_pane->disconnect(this);
    // Disconnected before dispose(), so nothing emitted during the shutdown can call refresh() on
    // a page that is being destroyed.
    if (m_notifier)
        m_notifier->disconnect(this);
    if (m_notifier)
        m_notifier->dispose();
}

void UsageAgreementScreen::refresh()
{
    if (!m_notifier)
        return;
    const UsageAgreementNotifier &state = *m_notifier;
    // Failure is tested first because a file that downloaded but could not be displayed still has
    // a path. Clearing the loaded path lets a retry that yields the same path load it again: after
    // a failure "" differs from "/tmp/a.pdf", so showFile() runs.
    if (state.isPreviewFailed()) {
        m_loadedPath.clear();
        m_pane->showFailure();
    } else if (!state.filePath()) {
        // No path and no failure means the download is still running.
        m_pane->showLoading();
    } else if (*state.filePath() != m_loadedPath) {
        // Remembering the path keeps unrelated changes, such as the busy flag, from reloading the
        // document.
        m_loadedPath = *state.filePath();
        m_pane->showFile(m_loadedPath);
    }
    auto args = m_agree->args();
    // The button gets new arguments only when its enabled state really changes.
    if (args.disabled != !state.canAgree()) {
        args.disabled = !state.canAgree();
        m_agree->setArgs(std::move(args));
    }
}

} // namespace tovra::ekyc
