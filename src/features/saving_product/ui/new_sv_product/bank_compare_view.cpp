/*
 * Draws the two savings plans as a pair of tab heads above a single body that holds the selected
 * plan's content. Nothing is updated in place: a tap on a head runs select(), which reports the
 * tab, stores it and has render() replace the whole content widget. The helpers in the anonymous
 * namespace build the rows, the banner and the comparison table, and the layout a row is added to
 * takes over its ownership. Both tutorial cards share buildTutorial() for their content and
 * paintCard() for their background.
 */
#include "features/saving_product/ui/new_sv_product/bank_compare_view.h"

#include "core/i18n.h"
#include "features/saving_product/data/saving_rate_config.h"
#include "features/saving_product/ui/widget/saving_product_gradient.h"
#include "features/saving_product/ui/widget/sv_controls.h"
#include "features/saving_product/ui/widget/sv_picture.h"
#include "shared/layout/size_config.h"
#include "shared/text/text_helper.h"
#include "widgets/controls/shadow_default_card.h"
#include "widgets/controls/tap_area.h"
#include "widgets/images/image_cloud_storage.h"
#include "widgets/theme/palette.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLocale>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace tovra::saving_product {

namespace {

// Fills the translated sentence's "rate" placeholder with the text from percentText, so the heads,
// the profit rows and the comparison table write a plan's rate in the same form.
QString yearly(double rate)
{
    return i18n(QStringLiteral("sv_rate_per_year"),
                {{QStringLiteral("rate"), SavingRateConfig::percentText(rate)}});
}

/// The small gradient circle with a white check mark.
class GradientCheck final : public QWidget
{
public:
    // The size is fixed because the check mark in paintEvent uses absolute coordinates that fit an
    // 18 by 18 square; another size needs new points.
    explicit GradientCheck(QWidget *parent = nullptr) : QWidget(parent) { setFixedSize(18, 18); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QLinearGradient gradient = savingGradient(QRectF(rect()));
        painter.setPen(Qt::NoPen);
        painter.setBrush(gradient);
        painter.drawEllipse(rect());
        // The circle was filled without a pen to have no outline, so the pen has to be set again
        // for the check mark. A polyline is not filled, so the gradient brush still set has no
        // effect on it.
        painter.setPen(QPen(Qt::white, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.drawPolyline(QPolygonF{{5, 9.5}, {8, 12.5}, {13, 6.5}});
    }
};

// The row is created without a parent and belongs to the caller until it is added to a layout
// installed on a widget. The mark is aligned to the top so that it stays beside the first line
// when the text wraps.
QWidget *checkItem(const QString &text)
{
    auto *row = new QWidget();
    auto *line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(8);
    line->addWidget(new GradientCheck(row), 0, Qt::AlignTop);
    line->addWidget(svLabel(text, 14, 400, Qt::black, row), 1);
    return row;
}

QWidget *highlightItem(const QString &icon, const QString &label, const QString &value)
{
    auto *row = new QWidget();
    auto *line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(8);
    line->addWidget(new SvPicture(icon, QSize(18, 18), row));
    QLabel *name = svLabel(label, 14, 400, rgba(palette::kTextMuted), row);
    name->setWordWrap(false);
    line->addWidget(name);
    line->addSpacing(12);
    QLabel *shown = svLabel(value, 14, 700, rgba(palette::kOrange), row);
    // The value label is named after the translated label text, so a lookup by object name depends
    // on the current language and on the label's wording.
    shown->setObjectName(label);
    shown->setWordWrap(false);
    line->addWidget(shown);
    // The stretch takes up the spare width, keeping icon, label and value together on the left.
    line->addStretch();
    return row;
}

// The text is read as HTML: markup in a translation takes effect, and a literal "<" or "&" has to
// be escaped there.
QWidget *dotText(const QString &html, int size = 12)
{
    auto *row = new QWidget();
    auto *line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(8);
    line->addWidget(svLabel(QStringLiteral("•"), size, 700, Qt::black, row), 0, Qt::AlignTop);
    QLabel *text = svLabel(html, size, 400, Qt::black, row);
    text->setTextFormat(Qt::RichText);
    line->addWidget(text, 1);
    return row;
}

QWidget *banner(const QString &file)
{
    // The height follows the screen width and is cut to whole pixels: at a width of 390, (390 -
    // 64) * 0.45 = 146.7 gives 146. It is computed when the banner is built, so a later change of
    // width shows only after the next render().
    const int height = int((SizeConfig::screenWidth() - 64) * 0.45);
    return new ImageCloudStorage({.path = QStringLiteral("public/saving/") + file,
                                  .placeholder = new SavingProductGradient(),
                                  .height = height});
}

// The extra box lets a grid cell or column stretch freely while the picture stays centred in it at
// the given size.
QWidget *picture(const QString &file, QSize size, QWidget *parent)
{
    auto *box = new QWidget(parent);
    auto *line = new QHBoxLayout(box);
    line->setContentsMargins(0, 0, 0, 0);
    line->addWidget(new SvPicture(file, size, box), 0, Qt::AlignCenter);
    return box;
}

/// The flexible plan against a bank's savings.
QWidget *flexiAdvance()
{
    auto *box = new QWidget();
    box->setObjectName(QStringLiteral("sv_flexi_advance"));
    // The selector names this one object, so the background and rounded corners do not spread to
    // the labels and pictures inside. The object name and the selector must be changed together.
    box->setStyleSheet(QStringLiteral("#sv_flexi_advance { background: %1; border-radius: 12px; }")
                           .arg(palette::css(palette::kSavingBlush)));
    box->setAttribute(Qt::WA_StyledBackground);
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(12, 12, 12, 12);
    column->addWidget(svLabel(i18n(QStringLiteral("sv_advance_title")), 16, 700, Qt::black, box));
    auto *grid = new QGridLayout();
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(10);
    grid->addWidget(picture(QStringLiteral("pig_white.svg"), QSize(32, 32), box), 0, 1);
    grid->addWidget(picture(QStringLiteral("bank.svg"), QSize(32, 32), box), 0, 2);
    QLabel *product =
        svLabel(i18n(QStringLiteral("sv_product_name")), 14, 700, rgba(palette::kOrange), box);
    product->setAlignment(Qt::AlignCenter);
    grid->addWidget(product, 1, 1);
    QLabel *bank = svLabel(i18n(QStringLiteral("sv_bank")), 14, 700, Qt::black, box);
    bank->setAlignment(Qt::AlignCenter);
    grid->addWidget(bank, 1, 2);
    // Each entry is label, flexible plan, bank, and is unpacked by position into grid columns 0, 1
    // and 2. Swapping the last two values would credit one side's terms to the other without any
    // compile error.
    const QList<std::array<QString, 3>> rows{
        {i18n(QStringLiteral("sv_term")), i18n(QStringLiteral("sv_no_term")),
         i18n(QStringLiteral("sv_no_term"))},
        {i18n(QStringLiteral("sv_profit")), yearly(SavingRateConfig::flexiInterestRate),
         i18n(QStringLiteral("sv_bank_rate"))},
        {i18n(QStringLiteral("sv_interest_period")), i18n(QStringLiteral("sv_every_day")),
         i18n(QStringLiteral("sv_monthly"))},
        {i18n(QStringLiteral("sv_minimum_amount")), QStringLiteral("0đ"),
         QStringLiteral("50.000đ")},
        {i18n(QStringLiteral("sv_constraint")), i18n(QStringLiteral("sv_withdraw_daily")),
         i18n(QStringLiteral("sv_withdraw_in_window"))},
        {i18n(QStringLiteral("sv_safety")), i18n(QStringLiteral("sv_high")),
         i18n(QStringLiteral("sv_high"))},
    };
    // Grid rows 0 and 1 already hold the pictures and the column names, so the first entry goes to
    // row 2 and the sixth to row 7.
    int r = 2;
    for (const auto &[label, mine, theirs] : rows) {
        QLabel *name = svLabel(label, 13, 700, Qt::black, box);
        grid->addWidget(name, r, 0);
        QLabel *ours = svLabel(mine, 13, 700, rgba(palette::kSavingOrange), box);
        ours->setAlignment(Qt::AlignCenter);
        grid->addWidget(ours, r, 1);
        QLabel *other = svLabel(theirs, 13, 400, Qt::black, box);
        other->setAlignment(Qt::AlignCenter);
        grid->addWidget(other, r, 2);
        ++r;
    }
    // Equal stretch factors share the spare width evenly, so no column is favoured when the table
    // grows.
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(2, 1);
    column->addLayout(grid);
    return box;
}

// Installs the layout on the card itself, so it may run only once per card: a widget accepts a
// single layout. An empty note adds no label, which is how the fixed plan's card ends after its
// steps.
void buildTutorial(QWidget *card, const QString &title, const QStringList &steps,
                   const QString &note)
{
    auto *column = new QVBoxLayout(card);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(10);
    column->addWidget(svLabel(title, 16, 700, Qt::black, card));
    const int width = int(SizeConfig::screenWidth() / 3);
    // The multiplication comes before the integer division: a screen width of 390 gives a width of
    // 130 and a height of 130 * 4 / 5 = 104. Written as width * (4 / 5), the height would be 0.
    column->addWidget(picture(QStringLiteral("tutorial.svg"), QSize(width, width * 4 / 5), card));
    // The number prefix and the step are joined into one HTML string. Counting starts at 0 and the
    // shown number at 1, so steps[0] is labelled 1.
    for (int i = 0; i < steps.size(); ++i)
        column->addWidget(dotText(i18n(QStringLiteral("sv_tutorial_step"),
                                       {{QStringLiteral("number"), QString::number(i + 1)}}) +
                                  steps[i]));
    if (!note.isEmpty()) {
        QLabel *text = svLabel(note, 12, 400, Qt::black, card);
        text->setTextFormat(Qt::RichText);
        column->addWidget(text);
    }
}

// Must be called from the card's own paintEvent, since a painter on a widget is valid only there.
// Child widgets are painted afterwards and so appear on top of the white surface.
void paintCard(QWidget *card)
{
    QPainter painter(card);
    painter.setRenderHint(QPainter::Antialiasing);
    // The card is inset by 2 pixels on each side, leaving the shadow a margin before the widget's
    // edge clips it: a 100 by 60 widget gets a 96 by 56 card. The shadow goes first so that the
    // white fill covers its inner part, and both calls must keep the same rectangle and radius.
    paintBoxShadows(painter, QRectF(card->rect()).adjusted(2, 2, -2, -2), 12,
                    decoration_default::boxShadowDefault());
    painter.setPen(Qt::NoPen);
    painter.setBrush(rgba(palette::kWhite));
    painter.drawRoundedRect(QRectF(card->rect()).adjusted(2, 2, -2, -2), 12, 12);
}

} // namespace

// Formats without the locale, so the decimal separator is a point. For example, 0.5 stays "0.5"
// while 2 first becomes "2" and then "2.0". Text in exponent form is left alone, because a ".0"
// after the exponent would not be a number.
QString BankCompareView::rateText(double percent)
{
    QString text = QString::number(percent, 'g', QLocale::FloatingPointShortest);
    if (!text.contains(QLatin1Char('.')) && !text.contains(QLatin1Char('e')))
        text += QStringLiteral(".0");
    return text;
}

// Without an index the fixed plan, tab 0, is shown. The first render() does not go through
// select(), so onChanged is not called for the initial tab; it runs last because it needs
// m_column.
BankCompareView::BankCompareView(std::optional<int> index, std::function<void(int)> onChanged,
                                 QWidget *parent)
    : QWidget(parent)
    , m_onChanged(std::move(onChanged))
    , m_selectedIndex(index.value_or(0))
    , m_column(new QVBoxLayout(this))
{
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(0);
    render();
}

// The callback, which may be empty, runs before the new index is stored: going from tab 0 to 1, it
// receives 1 while selectedIndex() still returns 0. Tapping the shown tab again is reported too,
// but skips the rebuild.
void BankCompareView::select(int tab)
{
    if (m_onChanged)
        m_onChanged(tab);
    if (tab == m_selectedIndex)
        return;
    m_selectedIndex = tab;
    render();
}

void BankCompareView::render()
{
    // On a tap this runs inside the callback of a TapArea that belongs to the old content, so
    // deleting that content at once would destroy the caller. deleteLater() waits for the event
    // loop, and hide() keeps the old content from showing over the new one until then.
    if (m_content) {
        m_column->removeWidget(m_content);
        m_content->hide();
        m_content->deleteLater();
    }
    m_content = new QWidget(this);
    auto *column = new QVBoxLayout(m_content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto *heads = new QHBoxLayout();
    heads->setSpacing(4);
    // Builds one head and adds it to the row. The tap callback copies the tab number because it
    // runs long after this call has returned; the captured view outlives the head, which is its
    // descendant.
    const auto head = [&](int tab, const QString &name, double rate) {
        const bool selected = tab == m_selectedIndex;
        auto *area = new TapArea([this, tab] { select(tab); }, m_content);
        area->setObjectName(QStringLiteral("compare_head_%1").arg(tab));
        area->setStyleSheet(
            QStringLiteral("#compare_head_%1 { background: %2; border-top-left-radius: 8px; "
                           "border-top-right-radius: 8px; }")
                .arg(tab)
                .arg(palette::css(selected ? palette::kWhite : palette::kCanvas)));
        area->setAttribute(Qt::WA_StyledBackground);
        auto *text = new QVBoxLayout(area);
        text->setContentsMargins(8, 10, 8, 10);
        text->setSpacing(2);
        const QColor color = rgba(selected ? palette::kOrange : palette::kTextMuted);
        QLabel *title = svLabel(name, 16, selected ? 700 : 400, color, area);
        title->setAlignment(Qt::AlignCenter);
        text->addWidget(title);
        QLabel *sub =
            svLabel(QStringLiteral("(") + yearly(rate) + QStringLiteral(")"), 12, 400, color, area);
        sub->setAlignment(Qt::AlignCenter);
        text->addWidget(sub);
        heads->addWidget(area, 1);
    };
    // The numbers given here must agree with the branch on m_selectedIndex below, or a head would
    // open the other plan's content.
    head(0, i18n(QStringLiteral("sv_fixed_plan")), SavingRateConfig::fixedInterestRate);
    head(1, i18n(QStringLiteral("sv_flexi_plan")), SavingRateConfig::flexiInterestRate);
    column->addLayout(heads);
    auto *tab = new QWidget(m_content);
    tab->setObjectName(QStringLiteral("compare_tab"));
    tab->setStyleSheet(
        QStringLiteral("#compare_tab { background: %1; }").arg(palette::css(palette::kWhite)));
    tab->setAttribute(Qt::WA_StyledBackground);
    auto *body = new QVBoxLayout(tab);
    body->setContentsMargins(16, 16, 16, 16);
    body->setSpacing(12);
    // Only 0 selects the fixed plan; another value shows the flexible one. The heads compare for
    // an exact match, so an index other than 0 or 1 would leave both unhighlighted.
    if (m_selectedIndex == 0) {
        body->addWidget(
            svLabel(i18n(QStringLiteral("sv_fixed_plan_title")), 16, 700, Qt::black, tab));
        body->addWidget(banner(QStringLiteral("saving_fixed_bg.png")));
        body->addWidget(highlightItem(QStringLiteral("saving_calendar.svg"),
                                      i18n(QStringLiteral("sv_term")),
                                      i18n(QStringLiteral("sv_two_months"))));
        body->addWidget(highlightItem(QStringLiteral("saving_percentage.svg"),
                                      i18n(QStringLiteral("sv_profit")),
                                      yearly(SavingRateConfig::fixedInterestRate)));
        body->addWidget(highlightItem(QStringLiteral("saving_line_chart.svg"),
                                      i18n(QStringLiteral("sv_max_limit")),
                                      text_helper::formatDong(SavingRateConfig::fixedMaxDeposit)));
        // Uses rateText() instead of yearly(), so a whole-number rate keeps its ".0": 1 would be
        // shown as 1.0 in the yearly sentence.
        body->addWidget(highlightItem(
            QStringLiteral("saving_clock.svg"), i18n(QStringLiteral("sv_early_withdrawal")),
            i18n(QStringLiteral("sv_rate_per_year"),
                 {{QStringLiteral("rate"), rateText(SavingRateConfig::fixedWithdrawRate)}})));
        body->addWidget(checkItem(i18n(QStringLiteral("sv_fixed_point_1"))));
        body->addWidget(checkItem(i18n(QStringLiteral("sv_fixed_point_2"))));
        body->addWidget(checkItem(
            i18n(QStringLiteral("sv_receive_profit"),
                 {{QStringLiteral("rate"), yearly(SavingRateConfig::fixedInterestRate)}})));
        body->addWidget(new SavingFixedTutorial(tab));
    } else {
        body->addWidget(
            svLabel(i18n(QStringLiteral("sv_flexi_plan_title")), 16, 700, Qt::black, tab));
        body->addWidget(banner(QStringLiteral("saving_flexi_bg.png")));
        body->addWidget(highlightItem(QStringLiteral("saving_calendar.svg"),
                                      i18n(QStringLiteral("sv_term")),
                                      i18n(QStringLiteral("sv_no_term"))));
        body->addWidget(highlightItem(QStringLiteral("saving_percentage.svg"),
                                      i18n(QStringLiteral("sv_profit")),
                                      yearly(SavingRateConfig::flexiInterestRate)));
        // This limit is a literal, while the fixed plan's is formatted from SavingRateConfig, so a
        // change to the configuration does not reach this row.
        body->addWidget(highlightItem(QStringLiteral("saving_line_chart.svg"),
                                      i18n(QStringLiteral("sv_max_limit")),
                                      QStringLiteral("2.000.000.000đ")));
        body->addWidget(checkItem(i18n(QStringLiteral("sv_flexi_point_1"))));
        body->addWidget(checkItem(i18n(QStringLiteral("sv_flexi_point_2"))));
        body->addWidget(checkItem(
            i18n(QStringLiteral("sv_receive_profit"),
                 {{QStringLiteral("rate"), yearly(SavingRateConfig::flexiInterestRate)}})));
        body->addWidget(flexiAdvance());
        body->addWidget(dotText(i18n(QStringLiteral("sv_flexi_note_1"))));
        body->addWidget(dotText(i18n(QStringLiteral("sv_flexi_note_2"))));
        body->addWidget(dotText(i18n(QStringLiteral("sv_flexi_note_3"))));
        body->addWidget(new SvProductTutorial(tab));
    }
    column->addWidget(tab);
    m_column->addWidget(m_content);
}

// The texts are translated once, at construction; a fresh card is made each time render() builds
// the flexible tab.
SvProductTutorial::SvProductTutorial(QWidget *parent) : QWidget(parent)
{
    buildTutorial(this, i18n(QStringLiteral("sv_flexi_tutorial_title")),
                  {i18n(QStringLiteral("sv_flexi_tutorial_step_1")),
                   i18n(QStringLiteral("sv_flexi_tutorial_step_2")),
                   i18n(QStringLiteral("sv_flexi_tutorial_step_3"))},
                  i18n(QStringLiteral("sv_flexi_tutorial_note")));
}

void SvProductTutorial::paintEvent(QPaintEvent *)
{
    paintCard(this);
}

// The empty last argument is the note, so this card shows only the title, the picture and the
// steps.
SavingFixedTutorial::SavingFixedTutorial(QWidget *parent) : QWidget(parent)
{
    buildTutorial(this, i18n(QStringLiteral("sv_fixed_tutorial_title")),
                  {i18n(QStringLiteral("sv_fixed_tutorial_step_1")),
                   i18n(QStringLiteral("sv_fixed_tutorial_step_2")),
                   i18n(QStringLiteral("sv_fixed_tutorial_step_3"))},
                  {});
}

void SavingFixedTutorial::paintEvent(QPaintEvent *)
{
    paintCard(this);
}

} // namespace tovra::saving_product
