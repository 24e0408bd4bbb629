/*
 * Builds the savings overview: a header that stays, and below it a body with the totals and a card
 * for each of two plans, which render replaces whole on each call. The constructor makes the
 * header only, so the body appears with the first render. Clicks go out through the callbacks in
 * the arguments, and nothing here flips the hidden flag or stores the profile: the owner reacts
 * and calls render again. The amounts pass through one helper, which settles masking and a missing
 * profile.
 */
#include "features/saving_product/ui/widget/saving_profile_overview.h"

#include "core/i18n.h"
#include "features/saving_product/data/saving_rate_config.h"
#include "features/saving_product/domain/saving_profile_v2.h"
#include "features/saving_product/ui/widget/sv_controls.h"
#include "shared/text/text_helper.h"
#include "widgets/controls/info_button.h"
#include "widgets/controls/tap_area.h"
#include "widgets/controls/tovra_app_bar.h"
#include "widgets/theme/palette.h"
#include "widgets/theme/theme_model.h"

#include <QChildEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QVBoxLayout>

namespace tovra::saving_product {

namespace {

// Hidden is tested first, so the mask shows even when there is no profile; when amounts are
// visible, a null profile gives a dash in place of the number. read is a plain function pointer,
// so the lambdas passed in can capture nothing and must return exactly qint64.
QString amountText(bool hidden, const std::shared_ptr<SavingProfileV2> &profile,
                   qint64 (*read)(const SavingProfileV2 &))
{
    if (hidden)
        return i18n(QStringLiteral("Hidden format"));
    return profile ? text_helper::formatDong(read(*profile)) : QStringLiteral("-đ");
}

/// A plan's name followed by its yearly rate in orange.
QString planTitle(const QString &name, double rate)
{
    const QString yearly = i18n(QStringLiteral("sv_rate_per_year"),
                                {{QStringLiteral("rate"), SavingRateConfig::percentText(rate)}});
    // arg applies to the literal alone, since the member call binds before +, so a place marker in
    // the name would be left as it is. The span makes the result rich text, so the label showing
    // it must accept markup.
    return name + QStringLiteral(" <span style='color:%1'>(%2) </span>")
                      .arg(palette::css(palette::kSavingOrange), yearly);
}

// A white panel that runs its action when tapped, wherever on it: its texts let the pointer
// through, since a rich-text label would take the release for itself.
class ProductCard final : public TapArea
{
public:
    ProductCard(bool framed, std::function<void()> onTap, QWidget *parent)
        : TapArea(std::move(onTap), parent), m_framed(framed)
    {}

protected:
    void childEvent(QChildEvent *event) override
    {
        // Qt sends this event while the child may still be under construction, so only its QWidget
        // part is used. The attribute reaches direct children, which is why the labels of a card
        // are created with the card itself as parent.
        if (event->added() && event->child()->isWidgetType())
            static_cast<QWidget *>(event->child())->setAttribute(Qt::WA_TransparentForMouseEvents);
        TapArea::childEvent(event);
    }
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // One pixel of inset leaves room for the outer half of the 1.5 pen, 0.75, which the
        // widget's edge would otherwise cut.
        const QRectF face = QRectF(rect()).adjusted(1, 1, -1, -1);
        if (m_framed) {
            QLinearGradient frame(face.topLeft(), face.bottomRight());
            frame.setColorAt(0, rgba(palette::kSavingSalmon));
            frame.setColorAt(1, rgba(palette::kSavingOrange));
            painter.setPen(QPen(QBrush(frame), 1.5));
        } else {
            painter.setPen(QPen(rgba(palette::kDivider), 1));
        }
        painter.setBrush(Qt::white);
        painter.drawRoundedRect(face, 10, 10);
    }

private:
    bool m_framed;
};

QLabel *value(const QString &text, const char *name, int size, QWidget *parent)
{
    QLabel *label = svLabel(text, size, 700, rgba(palette::kSavingBrown), parent);
    label->setObjectName(QLatin1String(name));
    label->setWordWrap(false);
    return label;
}

} // namespace

SavingProfileOverview::SavingProfileOverview(Args args, QWidget *parent)
    : QWidget(parent), m_args(std::move(args)), m_column(new QVBoxLayout(this))
{
    m_column->setContentsMargins(16, 12, 16, 16);
    m_column->setSpacing(12);
    auto *header = new QHBoxLayout();
    auto *back = new AppBarBackButton(Qt::black, this);
    back->setObjectName(QStringLiteral("saving_back"));
    // onBack may be left empty, and the button then does nothing. onInfo, onEye and onProduct are
    // called without such a check, so the owner must set them.
    connect(back, &QAbstractButton::clicked, this, [this] {
        if (m_args.onBack)
            m_args.onBack();
    });
    header->addWidget(back);
    QLabel *title = svLabel(i18n(QStringLiteral("sv_title")), 18, 700, Qt::black, this);
    title->setAlignment(Qt::AlignCenter);
    header->addWidget(title, 1);
    auto *info = new InfoButton([this] { m_args.onInfo(); }, QColor(Qt::black), 20,
                                QMargins(4, 4, 4, 4), this);
    info->setObjectName(QStringLiteral("saving_info"));
    header->addWidget(info);
    m_column->addLayout(header);
}

void SavingProfileOverview::render(const std::shared_ptr<SavingProfileV2> &profile, bool hidden)
{
    // The click that led here may come from the eye or a card inside this body, so the old body is
    // hidden at once but deleted only when control is back in the event loop.
    if (m_body) {
        m_column->removeWidget(m_body);
        m_body->hide();
        m_body->deleteLater();
    }
    m_body = new QWidget(this);
    auto *column = new QVBoxLayout(m_body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);

    // Captions take row 0 and figures row 1, so each figure lines up beneath its caption; the eye
    // shares the first caption's cell.
    auto *totals = new QGridLayout();
    auto *caption = new QHBoxLayout();
    caption->addWidget(svLabel(i18n(QStringLiteral("sv_total_saving")), 13, 400,
                               rgba(palette::kTextMuted), m_body));
    auto *eye = new QPushButton(m_body);
    eye->setObjectName(QStringLiteral("saving_eye"));
    eye->setFlat(true);
    eye->setFixedSize(20, 16);
    eye->setStyleSheet(QStringLiteral("border: none;"));
    eye->setIcon(QIcon(assetsDir() + (hidden ? QStringLiteral("/icons/saving/ic_eye_off_dark.svg")
                                             : QStringLiteral("/icons/saving/ic_eye_dark.svg"))));
    // The lambda keeps the flag this body was drawn with and asks for the opposite: drawn with
    // hidden false, a click calls onEye(true). The icon changes only when the owner renders again.
    connect(eye, &QPushButton::clicked, this, [this, hidden] { m_args.onEye(!hidden); });
    caption->addWidget(eye);
    caption->addStretch();
    totals->addLayout(caption, 0, 0);
    totals->addWidget(svLabel(i18n(QStringLiteral("sv_expected_profit")), 13, 400,
                              rgba(palette::kTextMuted), m_body),
                      0, 1);
    totals->addWidget(
        value(amountText(hidden, profile,
                         [](const SavingProfileV2 &p) { return p.totalSavingAmount(); }),
              "saving_total", 22, m_body),
        1, 0);
    totals->addWidget(
        value(amountText(hidden, profile,
                         [](const SavingProfileV2 &p) { return p.totalInterestAmount(); }),
              "saving_total_interest", 18, m_body),
        1, 1);
    column->addLayout(totals);

    // The first argument asks for the gradient frame; the flexible plan's card below passes false
    // and gets a plain divider line.
    auto *fixed = new ProductCard(
        true, [this] { m_args.onProduct(SavingType::FixedTerm); }, m_body);
    fixed->setObjectName(QStringLiteral("saving_fixed_card"));
    auto *fixedColumn = new QVBoxLayout(fixed);
    fixedColumn->setContentsMargins(14, 12, 14, 12);
    auto *fixedTitle = new QHBoxLayout();
    fixedTitle->addWidget(svLabel(planTitle(i18n(QStringLiteral("sv_fixed_plan_card")),
                                            SavingRateConfig::fixedInterestRate),
                                  15, 700, Qt::black, fixed),
                          1);
    QLabel *badge = svLabel(QStringLiteral("★ ") + i18n(QStringLiteral("sv_encourage")), 10, 700,
                            Qt::white, fixed);
    badge->setWordWrap(false);
    // Appended to the existing sheet, because setStyleSheet replaces the whole text and would drop
    // whatever svLabel put there.
    badge->setStyleSheet(
        badge->styleSheet() +
        QStringLiteral("background: %1; padding: 2px 6px; border-top-right-radius: "
                       "8px; border-bottom-left-radius: 8px;")
            .arg(palette::css(palette::kSavingOrange)));
    fixedTitle->addWidget(badge, 0, Qt::AlignTop);
    fixedColumn->addLayout(fixedTitle);
    // Without a profile, or with fixedActived() false, this card shows a hint in place of the
    // figures, whereas the flexible card below keeps its figures and falls back to the mask or the
    // dash.
    if (profile && profile->fixedActived()) {
        auto *figures = new QGridLayout();
        figures->addWidget(svLabel(i18n(QStringLiteral("sv_total_principal")), 12, 400,
                                   rgba(palette::kTextMuted), fixed),
                           0, 0);
        figures->addWidget(svLabel(i18n(QStringLiteral("sv_expected_profit")), 12, 400,
                                   rgba(palette::kTextMuted), fixed),
                           0, 1);
        figures->addWidget(
            value(amountText(hidden, profile,
                             [](const SavingProfileV2 &p) { return p.fixedSavingAmount(); }),
                  "saving_fixed_amount", 15, fixed),
            1, 0);
        figures->addWidget(
            value(amountText(hidden, profile,
                             [](const SavingProfileV2 &p) { return p.fixedInterestAmount(); }),
                  "saving_fixed_interest", 15, fixed),
            1, 1);
        fixedColumn->addLayout(figures);
    } else {
        fixedColumn->addWidget(svLabel(i18n(QStringLiteral("sv_fixed_card_hint")), 12, 400,
                                       rgba(palette::kTextMuted), fixed));
    }
    column->addWidget(fixed);

    auto *flexi = new ProductCard(
        false, [this] { m_args.onProduct(SavingType::Normal); }, m_body);
    flexi->setObjectName(QStringLiteral("saving_flexi_card"));
    auto *flexiColumn = new QVBoxLayout(flexi);
    flexiColumn->setContentsMargins(14, 12, 14, 12);
    flexiColumn->addWidget(svLabel(
        planTitle(i18n(QStringLiteral("sv_flexi_plan_daily")), SavingRateConfig::flexiInterestRate),
        15, 700, Qt::black, flexi));
    auto *flexiFigures = new QGridLayout();
    flexiFigures->addWidget(svLabel(i18n(QStringLiteral("sv_total_principal")), 12, 400,
                                    rgba(palette::kTextMuted), flexi),
                            0, 0);
    flexiFigures->addWidget(svLabel(i18n(QStringLiteral("sv_expected_profit")), 12, 400,
                                    rgba(palette::kTextMuted), flexi),
                            0, 1);
    flexiFigures->addWidget(
        value(amountText(hidden, profile,
                         [](const SavingProfileV2 &p) { return p.flexiSavingAmount(); }),
              "saving_flexi_amount", 15, flexi),
        1, 0);
    // The cast makes the lambda's return type qint64 whatever totalInterestToday() returns; a
    // lambda with another return type would not convert to the pointer amountText takes.
    flexiFigures->addWidget(
        value(amountText(hidden, profile,
                         [](const SavingProfileV2 &p) { return qint64(p.totalInterestToday()); }),
              "saving_flexi_interest", 15, flexi),
        1, 1);
    flexiColumn->addLayout(flexiFigures);
    column->addWidget(flexi);
    m_column->addWidget(m_body);
}

void SavingProfileOverview::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    // The shape starts 16 above the widget, the same as its corner radius, so the upper rounded
    // corners fall outside and are clipped; only the lower two show as round.
    shape.addRoundedRect(QRectF(rect()).adjusted(0, -16, 0, 0), 16, 16);
    QLinearGradient fill(0, 0, width(), height());
    fill.setColorAt(0, rgba(palette::kSavingBlush));
    fill.setColorAt(1, rgba(palette::kSavingSalmon));
    painter.fillPath(shape, fill);
}

} // namespace tovra::saving_product
