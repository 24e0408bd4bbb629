/*
 * Shows one state of the card game at a time below a fixed app bar. The notifier's change signal
 * leads to refresh(), which reduces its flags to one Shown value and swaps the body widget when
 * that value differs. The background is painted by the screen itself, so it stays in place while
 * bodies come and go. A turned card reports to the notifier, and that brings the next refresh and
 * the congratulation body.
 */
#include "features/ekyc/card_stock/ui/choose_card_stock_screen.h"

#include "core/i18n.h"
#include "core/notification_center.h"
#include "features/ekyc/card_stock/navigation/choose_card_stock_navigator.h"
#include "features/ekyc/card_stock/ui/choose_card_stock_notifier.h"
#include "features/ekyc/card_stock/ui/flip_stock_card.h"
#include "features/ekyc/data/ekyc_campaign_repository.h"
#include "shared/layout/size_config.h"
#include "widgets/controls/rounded_tovra_button.h"
#include "widgets/controls/tovra_app_bar.h"
#include "widgets/states/error_retry_normal.h"
#include "widgets/states/platform_loading_indicator.h"
#include "widgets/theme/palette.h"
#include "widgets/theme/theme_model.h"

#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPointer>
#include <QRandomGenerator>
#include <QTimer>
#include <QVBoxLayout>

namespace tovra::ekyc {

namespace {

// Height divided by width: a card 98 wide is 171 high.
constexpr double kCardRatio = 171.0 / 98.0;

QLabel *cardStockLabel(const QString &text, const TextStyle &style, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignCenter);
    label->setStyleSheet(style.styleSheet());
    return label;
}

} // namespace

ChooseCardStockScreen::ChooseCardStockScreen(QString awardId,
                                             std::shared_ptr<EkycCampaignRepository> repository,
                                             QString userName, ChooseCardStockNavigator *navigator,
                                             ChooseCardStockNotifier::NameLoader loadUserName,
                                             QWidget *parent)
    : QWidget(parent), m_repository(std::move(repository))
{
    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);
    root->addWidget(new TovraAppBar({.onBack =
                                         [navigator] {
                                             if (navigator)
                                                 navigator->close();
                                         },
                                     .leading = AppBarBackButton::Kind::close,
                                     .inverted = true},
                                    this));
    // The notifier gets a raw repository pointer and starts loading inside its constructor, so
    // m_repository must already be set, as the initializer list does.
    m_notifier =
        new ChooseCardStockNotifier(std::move(awardId), m_repository.get(), std::move(userName),
                                    navigator, this, std::move(loadUserName));
    // The notifier has already sent its first notification during construction, before this
    // connection exists. The direct refresh() below is what shows the first body.
    connect(m_notifier, &CoreChangeNotifier::changed, this, &ChooseCardStockScreen::refresh);
    refresh();
}

ChooseCardStockScreen::~ChooseCardStockScreen()
{
    // Runs while m_repository is still held, since members are released only after this body ends.
    m_notifier->dispose();
}

void ChooseCardStockScreen::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The gradient spans the full height: on a screen 800 high the middle colour sits at 480.
    QLinearGradient sky(0, 0, 0, height());
    sky.setColorAt(0, QColor(palette::kSkyTop));
    sky.setColorAt(0.6, QColor(palette::kSkyMiddle));
    sky.setColorAt(1, QColor(palette::kSkyBottom));
    painter.fillRect(rect(), sky);
    // Soft rays behind the content.
    painter.setPen(Qt::NoPen);
    // fromRgba keeps the alpha channel, which the plain QColor constructor would drop and so make
    // the rays opaque.
    painter.setBrush(QColor::fromRgba(palette::kSkyCloud));
    const QPointF centre(width() / 2.0, height() * 0.42);
    // Twelve rays at steps of 30 degrees fill the circle. Saving and restoring the painter stops
    // the rotations from adding up.
    for (int i = 0; i < 12; ++i) {
        painter.save();
        painter.translate(centre);
        painter.rotate(i * 30);
        painter.drawPolygon(QPolygonF({QPointF(0, 0), QPointF(-width() * 0.09, -height()),
                                       QPointF(width() * 0.09, -height())}));
        painter.restore();
    }
    if (m_shown != Shown::finished)
        return;
    // Confetti of the congratulation view, at the top and in the middle.
    QRandomGenerator random(7);
    const QColor colours[] = {QColor(palette::kStarYellow), QColor(palette::kStarCoral),
                              QColor(palette::kStarGreen), QColor(palette::kWhite),
                              QColor(palette::kStarBlue)};
    // The generator has a fixed seed, so repaints at the same size put each piece in the same
    // place instead of making the confetti jump.
    for (int i = 0; i < 70; ++i) {
        const double x = random.bounded(width());
        // The first 35 pieces fall in the top 30 percent, the others between 35 and 65 percent: 0
        // to 240 and 280 to 520 at a height of 800.
        const double y = i < 35 ? random.bounded(height() * 0.3)
                                : height() * 0.35 + random.bounded(height() * 0.3);
        painter.save();
        painter.translate(x, y);
        painter.rotate(random.bounded(180));
        painter.setBrush(colours[i % 5]);
        painter.drawRoundedRect(QRectF(-4, -2, 8, 4), 1, 1);
        painter.restore();
    }
}

QWidget *ChooseCardStockScreen::buildReady()
{
    const ThemeData &theme = ThemeModel::current();
    auto *body = new QWidget(this);
    const int side = int(SizeConfig::calculateWidth(24));
    const int spacing = int(SizeConfig::horizontalPadding());
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(side, 0, side, 0);
    column->setSpacing(0);
    auto *logo = new QLabel(body);
    // Scaled in device pixels and then tagged with the ratio, so the logo is 120 wide in layout
    // units yet sharp: at a ratio of 2 the pixmap has 240 pixels.
    QPixmap mark = QPixmap(assetsDir() + QStringLiteral("/images/tovra_logo/tovra_logo_5.png"))
                       .scaledToWidth(120 * devicePixelRatio(), Qt::SmoothTransformation);
    mark.setDevicePixelRatio(devicePixelRatio());
    logo->setPixmap(mark);
    logo->setFixedWidth(120);
    column->addWidget(logo, 0, Qt::AlignHCenter);
    column->addStretch(1);
    // The number in this text and the divisor in the width formula below are literals. A change to
    // kNumberOfCards has to be carried over to both.
    column->addWidget(cardStockLabel(
        i18n(QStringLiteral("max_choose_stock"), {{QStringLiteral("length"), QStringLiteral("3")}}),
        theme.titleMedium.withColor(theme.scaffoldBackgroundColor), body));
    column->addStretch(1);
    auto *row = new QHBoxLayout();
    row->setSpacing(spacing);
    row->addStretch();
    // Two side margins and two gaps come off the screen width before it is split. With a screen of
    // 390, margins of 24 and gaps of 16, 310 is left, so a card is 103 wide and 180 high after
    // truncation.
    const double w = (SizeConfig::screenWidth() - 2 * side - 2 * spacing) / 3.0;
    m_cards.clear();
    QPointer<ChooseCardStockNotifier> notifier(m_notifier);
    for (int i = 0; i < ChooseCardStockNotifier::kNumberOfCards; ++i) {
        // Each card gets the same reward, so the choice of card does not affect what is won.
        auto *card = new FlipStockCard(
            m_notifier->reward(),
            [notifier] {
                // The short delay leaves the turned card visible before the congratulation
                // replaces it. With the notifier as context, Qt drops the call if the notifier is
                // destroyed first.
                QTimer::singleShot(150, notifier, [notifier] {
                    if (notifier)
                        notifier->onFinishGame();
                });
            },
            body);
        card->setFixedSize(int(w), int(w * kCardRatio));
        row->addWidget(card);
        m_cards.append(card);
    }
    row->addStretch();
    column->addLayout(row);
    column->addStretch(5);
    return body;
}

QWidget *ChooseCardStockScreen::buildFinished()
{
    const ThemeData &theme = ThemeModel::current();
    const CampaignRewardStock &reward = m_notifier->reward();
    auto *body = new QWidget(this);
    const int side = int(SizeConfig::calculateWidth(24));
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(side, 0, side, 24);
    column->setSpacing(0);
    // No callback is needed, since this card is put face up directly and never has to report a
    // turn.
    auto *card = new FlipStockCard(reward, {}, body, FlipStockCard::Look::reward);
    // Half the screen width: 195 wide and 340 high on a screen of 390.
    const double w = SizeConfig::screenWidth() / 2.0;
    card->setFixedSize(int(w), int(w * kCardRatio));
    card->showFaceUp();
    column->addWidget(card, 0, Qt::AlignHCenter);
    column->addStretch(1);
    // The name can be empty when it could not be loaded; the text is then built with an empty
    // value.
    column->addWidget(cardStockLabel(i18n(QStringLiteral("congrat_finish_ekyc"),
                                          {{QStringLiteral("name"), m_notifier->userName()}}),
                                     theme.headlineMedium.withWeight(700).withColor(Qt::white),
                                     body));
    column->addSpacing(8);
    column->addWidget(
        cardStockLabel(i18n(QStringLiteral("you_have_stock"),
                            {{QStringLiteral("symbol"), reward.symbol},
                             {QStringLiteral("quantity"), QString::number(reward.quantity)}}),
                       theme.bodyLarge.withColor(Qt::white), body));
    column->addStretch(3);
    QPointer<ChooseCardStockNotifier> notifier(m_notifier);
    column->addWidget(new RoundedTovraButton({.title = i18n(QStringLiteral("start_trading")),
                                              .onPressed =
                                                  [notifier] {
                                                      // Posted before leaving the screen, and also when
                                                      // the notifier is already gone.
                                                      NotificationCenter::post(
                                                          QStringLiteral("didChangePortfolios"));
                                                      if (notifier)
                                                          notifier->onFinish();
                                                  }},
                                             body));
    return body;
}

void ChooseCardStockScreen::refresh()
{
    // Loading wins over failure, and failure over a finished game. Ready is what remains when no
    // flag is set.
    Shown next = Shown::ready;
    if (m_notifier->loading())
        next = Shown::loading;
    else if (m_notifier->failed())
        next = Shown::failed;
    else if (m_notifier->finished())
        next = Shown::finished;
    // Notifications that leave the state unchanged stop here; a rebuild would replace the cards
    // and lose a turn in progress.
    if (next == m_shown)
        return;
    m_shown = next;
    // A refresh can come from a button inside the old body, such as retry, so that body must
    // outlive the running handler. Hiding it at once keeps it from showing beside the new one
    // until the event loop deletes it.
    if (m_body) {
        m_body->hide();
        m_body->deleteLater();
    }
    // These pointers refer to children of the old body and would dangle once it is deleted.
    m_cards.clear();
    switch (next) {
    case Shown::loading: {
        m_body = new QWidget(this);
        auto *centre = new QVBoxLayout(m_body);
        centre->addWidget(new PlatformLoadingIndicator(32, QColor(Qt::white), m_body), 0,
                          Qt::AlignCenter);
        break;
    }
    case Shown::failed: {
        m_body = new QWidget(this);
        auto *centre = new QVBoxLayout(m_body);
        centre->setContentsMargins(16, 0, 16, 0);
        auto *card = new QWidget(m_body);
        card->setObjectName(QStringLiteral("cardStockError"));
        card->setAttribute(Qt::WA_StyledBackground);
        // Selecting by object name keeps the white rounded background off the child widgets.
        card->setStyleSheet(
            QStringLiteral("#cardStockError { background: white; border-radius: 12px; }"));
        auto *inner = new QVBoxLayout(card);
        QPointer<ChooseCardStockNotifier> notifier(m_notifier);
        inner->addWidget(new ErrorRetryNormal(
            [notifier] {
                if (notifier)
                    notifier->loadData();
            },
            m_notifier->lastError(), card));
        centre->addStretch();
        centre->addWidget(card);
        centre->addStretch();
        break;
    }
    case Shown::ready:
        m_body = buildReady();
        break;
    // next is never none, because it starts as ready; the label only completes the switch.
    case Shown::finished:
    case Shown::none:
        m_body = buildFinished();
        break;
    }
    // The cast relies on the constructor having installed a QVBoxLayout. The stretch gives the
    // body the height left under the app bar.
    static_cast<QVBoxLayout *>(layout())->addWidget(m_body, 1);
    // A child created after its parent became visible stays hidden until it is shown.
    m_body->show();
    // The confetti depends on m_shown, so the background needs repainting too.
    update();
}

} // namespace tovra::ekyc
