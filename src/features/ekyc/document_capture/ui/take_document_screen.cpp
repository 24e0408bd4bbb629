/*
 * Builds the document page once and then redraws it from the notifier. Taps on the kind row, the
 * cards and the continue button go to the notifier, whose changed signal leads back to render(),
 * which reads the shared values again. The guide button bypasses the notifier and calls the
 * callback it was given. The screen owns the notifier and disposes it in its destructor.
 */
#include "features/ekyc/document_capture/ui/take_document_screen.h"

#include "core/i18n.h"
#include "features/ekyc/document_capture/ui/ekyc_capture_header.h"
#include "features/ekyc/document_capture/ui/take_document_notifier.h"
#include "features/ekyc/document_capture/ui/widgets/ekyc_id_card.h"
#include "features/ekyc/document_capture/ui/widgets/ekyc_kind_row.h"
#include "features/ekyc/domain/ekyc_tracking.h"
#include "shared/layout/size_config.h"
#include "widgets/controls/rounded_tovra_button.h"
#include "widgets/controls/tovra_app_bar.h"
#include "widgets/lists/scroll_page.h"
#include "widgets/theme/fill_background.h"
#include "widgets/theme/theme_model.h"

#include <QPushButton>
#include <QVBoxLayout>

namespace tovra::ekyc {

TakeDocumentScreen::TakeDocumentScreen(TakeDocumentNotifier *notifier,
                                       std::function<void()> openGuide,
                                       std::function<void()> onBack, QWidget *parent)
    : QWidget(parent), m_notifier(notifier)
{
    // Ownership passes to the screen through Qt parenting, so the caller must not delete the
    // notifier or hand it to a second screen.
    notifier->setParent(this);
    EkycTracking::trackScanView();
    const ThemeData &theme = ThemeModel::current();
    fillBackground(*this, Qt::white);
    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);
    root->addWidget(new TovraAppBar({.onBack = std::move(onBack)}, this));
    const int side = int(SizeConfig::horizontalPadding());
    auto *scroll = new ScrollPage({.margins = QMargins(side, 0, side, 24), .spacing = 12}, this);
    root->addWidget(scroll, 1);
    QWidget *content = scroll->content();
    QVBoxLayout *column = scroll->column();
    addEkycCaptureHeader(*column, content, QStringLiteral("ekyc/take_document.svg"),
                         i18n(QStringLiteral("take_id")), i18n(QStringLiteral("take_id_detail")));
    m_kind = new EkycKindRow(content);
    connect(m_kind, &QAbstractButton::clicked, this,
            [this] { m_notifier->openChooseTypeDocument(); });
    column->addWidget(m_kind);
    // The order of the list puts the front card above the back one. The side is captured by value,
    // since the loop variable is gone by the time a card is clicked.
    for (const bool front : {true, false}) {
        auto *card = new EkycIdCard({.isFront = front}, content);
        card->setObjectName(front ? QStringLiteral("frontCard") : QStringLiteral("backCard"));
        connect(card, &QAbstractButton::clicked, this,
                [this, front] { m_notifier->openCamera(front); });
        column->addWidget(card);
        (front ? m_front : m_back) = card;
    }
    auto *guide = new QPushButton(i18n(QStringLiteral("guide")), content);
    guide->setObjectName(QStringLiteral("guide"));
    guide->setFlat(true);
    guide->setCursor(Qt::PointingHandCursor);
    guide->setStyleSheet(theme.titleSmall.withColor(theme.primaryColor).styleSheet() +
                         QStringLiteral("QPushButton { border: none; }"));
    connect(guide, &QPushButton::clicked, this, [openGuide = std::move(openGuide)] {
        EkycTracking::trackIdGuidelineClick();
        if (openGuide)
            openGuide();
    });
    column->addWidget(guide, 0, Qt::AlignHCenter);
    m_continue = new RoundedTovraButton(
        {.title = i18n(QStringLiteral("continue")), .onPressed = [this] { m_notifier->onNext(); }},
        content);
    m_continue->setFixedHeight(48);
    column->addWidget(m_continue);
    column->addStretch(1);
    // Connected only after all the widgets exist, because render() dereferences them without
    // checks. The direct call that follows shows values already stored, for which no further
    // signal may come.
    connect(notifier, &CoreChangeNotifier::changed, this, &TakeDocumentScreen::render);
    render();
}

// Child objects are deleted after this body has run, so the notifier is still alive here.
// Disconnecting first keeps a change signalled during dispose() from calling render() on a screen
// that is being torn down.
TakeDocumentScreen::~TakeDocumentScreen()
{
    m_notifier->disconnect(this);
    m_notifier->dispose();
}

void TakeDocumentScreen::render()
{
    m_kind->setKind(TakeDocumentNotifier::documentType());
    // The flag picks both the wording and the place of the title. A front side without a picture
    // gets take_document_front and titleAtBottom false; once its path is non-empty it gets
    // take_document_again_front with the title at the bottom.
    const auto cardArgs = [](bool front, const QString &stored, bool has) {
        EkycIdCard::Args args;
        args.isFront = front;
        args.storagePath = ekycCardStoragePath(stored);
        args.titleAtBottom = has;
        args.title = i18n(front ? (has ? QStringLiteral("take_document_again_front")
                                       : QStringLiteral("take_document_front"))
                                : (has ? QStringLiteral("take_document_again_back")
                                       : QStringLiteral("take_document_back")));
        return args;
    };
    m_front->setArgs(
        cardArgs(true, TakeDocumentNotifier::frontImage(), m_notifier->hasImageFront()));
    m_back->setArgs(cardArgs(false, TakeDocumentNotifier::backImage(), m_notifier->hasImageBack()));
    // Starts from the button's present arguments so that its title and press handler are kept and
    // only the disabled flag changes. With just the front side stored the button stays disabled.
    auto args = m_continue->args();
    args.disabled = !m_notifier->isEnableNextButton();
    m_continue->setArgs(std::move(args));
}

} // namespace tovra::ekyc
