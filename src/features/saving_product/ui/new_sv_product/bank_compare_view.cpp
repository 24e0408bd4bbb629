#include "features/saving_product/ui/new_sv_product/bank_compare_view.h"

#include "features/saving_product/data/saving_rate_config.h"
#include "features/saving_product/ui/widget/sv_controls.h"
#include "shared/layout/size_config.h"
#include "shared/text/text_helper.h"
#include "widgets/controls/shadow_default_card.h"
#include "widgets/controls/tap_area.h"
#include "widgets/images/image_cloud_storage.h"
#include "widgets/theme/palette.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace tovra::saving_product {

namespace {

QString yearly(double rate)
{
    return SavingRateConfig::percentText(rate) + QStringLiteral("%/năm");
}

/// The small gradient circle with a white check mark.
class GradientCheck final : public QWidget
{
public:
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
        painter.setPen(QPen(Qt::white, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.drawPolyline(QPolygonF{{5, 9.5}, {8, 12.5}, {13, 6.5}});
    }
};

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
    shown->setObjectName(label);
    shown->setWordWrap(false);
    line->addWidget(shown);
    line->addStretch();
    return row;
}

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
    const int height = int((SizeConfig::screenWidth() - 64) * 0.45);
    return new ImageCloudStorage({.path = QStringLiteral("public/saving/") + file,
                                  .placeholder = new SavingProductGradient(),
                                  .height = height});
}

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
    box->setStyleSheet(QStringLiteral("#sv_flexi_advance { background: %1; border-radius: 12px; }")
                           .arg(palette::css(palette::kSavingBlush)));
    box->setAttribute(Qt::WA_StyledBackground);
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(12, 12, 12, 12);
    column->addWidget(
        svLabel(QStringLiteral("Ưu điểm khi dùng Mavo thần kỳ"), 16, 700, Qt::black, box));
    auto *grid = new QGridLayout();
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(10);
    grid->addWidget(picture(QStringLiteral("pig_white.svg"), QSize(32, 32), box), 0, 1);
    grid->addWidget(picture(QStringLiteral("bank.svg"), QSize(32, 32), box), 0, 2);
    QLabel *product = svLabel(QStringLiteral("Mavo thần kỳ"), 14, 700, rgba(palette::kOrange), box);
    product->setAlignment(Qt::AlignCenter);
    grid->addWidget(product, 1, 1);
    QLabel *bank = svLabel(QStringLiteral("Ngân hàng"), 14, 700, Qt::black, box);
    bank->setAlignment(Qt::AlignCenter);
    grid->addWidget(bank, 1, 2);
    const QList<std::array<QString, 3>> rows{
        {QStringLiteral("Kỳ hạn"), QStringLiteral("Không kỳ hạn"), QStringLiteral("Không kỳ hạn")},
        {QStringLiteral("Lợi nhuận"), yearly(SavingRateConfig::flexiInterestRate),
         QStringLiteral("Dưới 1%/năm")},
        {QStringLiteral("Kỳ trả lãi"), QStringLiteral("Mỗi ngày"), QStringLiteral("Theo tháng")},
        {QStringLiteral("Mức tiền \ntối thiểu"), QStringLiteral("0đ"), QStringLiteral("50.000đ")},
        {QStringLiteral("Ràng buộc"), QStringLiteral("Rút hàng ngày"),
         QStringLiteral("Rút trong thời \ngian quy định")},
        {QStringLiteral("Độ an toàn"), QStringLiteral("Cao"), QStringLiteral("Cao")},
    };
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
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(2, 1);
    column->addLayout(grid);
    return box;
}

void buildTutorial(QWidget *card, const QString &title, const QStringList &steps,
                   const QString &note)
{
    auto *column = new QVBoxLayout(card);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(10);
    column->addWidget(svLabel(title, 16, 700, Qt::black, card));
    const int width = int(SizeConfig::screenWidth() / 3);
    column->addWidget(picture(QStringLiteral("tutorial.svg"), QSize(width, width * 4 / 5), card));
    for (int i = 0; i < steps.size(); ++i)
        column->addWidget(dotText(QStringLiteral("<b>Bước %1:</b>").arg(i + 1) + steps[i]));
    if (!note.isEmpty()) {
        QLabel *text = svLabel(note, 12, 400, Qt::black, card);
        text->setTextFormat(Qt::RichText);
        column->addWidget(text);
    }
}

void paintCard(QWidget *card)
{
    QPainter painter(card);
    painter.setRenderHint(QPainter::Antialiasing);
    paintBoxShadows(painter, QRectF(card->rect()).adjusted(2, 2, -2, -2), 12,
                    decoration_default::boxShadowDefault());
    painter.setPen(Qt::NoPen);
    painter.setBrush(rgba(palette::kWhite));
    painter.drawRoundedRect(QRectF(card->rect()).adjusted(2, 2, -2, -2), 12, 12);
}

} // namespace

QString BankCompareView::rateText(double percent)
{
    QString text = QString::number(percent, 'g', QLocale::FloatingPointShortest);
    if (!text.contains(QLatin1Char('.')) && !text.contains(QLatin1Char('e')))
        text += QStringLiteral(".0");
    return text;
}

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
    head(0, QStringLiteral("Mavo 2 tháng"), SavingRateConfig::fixedInterestRate);
    head(1, QStringLiteral("Mavo mỗi ngày"), SavingRateConfig::flexiInterestRate);
    column->addLayout(heads);
    auto *tab = new QWidget(m_content);
    tab->setObjectName(QStringLiteral("compare_tab"));
    tab->setStyleSheet(
        QStringLiteral("#compare_tab { background: %1; }").arg(palette::css(palette::kWhite)));
    tab->setAttribute(Qt::WA_StyledBackground);
    auto *body = new QVBoxLayout(tab);
    body->setContentsMargins(16, 16, 16, 16);
    body->setSpacing(12);
    if (m_selectedIndex == 0) {
        body->addWidget(
            svLabel(QStringLiteral("Gói tích lũy thời hạn 2 tháng"), 16, 700, Qt::black, tab));
        body->addWidget(banner(QStringLiteral("saving_fixed_bg.png")));
        body->addWidget(highlightItem(QStringLiteral("saving_calendar.svg"),
                                      QStringLiteral("Kỳ hạn"), QStringLiteral("2 tháng")));
        body->addWidget(highlightItem(QStringLiteral("saving_percentage.svg"),
                                      QStringLiteral("Lợi nhuận"),
                                      yearly(SavingRateConfig::fixedInterestRate)));
        body->addWidget(highlightItem(QStringLiteral("saving_line_chart.svg"),
                                      QStringLiteral("Hạn mức tối đa"),
                                      text_helper::formatDong(SavingRateConfig::fixedMaxDeposit)));
        body->addWidget(
            highlightItem(QStringLiteral("saving_clock.svg"), QStringLiteral("Rút trước hạn"),
                          rateText(SavingRateConfig::fixedWithdrawRate) + QStringLiteral("%/năm")));
        body->addWidget(checkItem(QStringLiteral("Kỳ hạn ngắn, lợi nhuận cao")));
        body->addWidget(checkItem(QStringLiteral("Mức tích lũy tối đa lên đến 2 tỷ đồng")));
        body->addWidget(checkItem(QStringLiteral("Nhận lợi nhuận ") +
                                  yearly(SavingRateConfig::fixedInterestRate)));
        body->addWidget(new SavingFixedTutorial(tab));
    } else {
        body->addWidget(
            svLabel(QStringLiteral("Gói tích lũy không thời hạn"), 16, 700, Qt::black, tab));
        body->addWidget(banner(QStringLiteral("saving_flexi_bg.png")));
        body->addWidget(highlightItem(QStringLiteral("saving_calendar.svg"),
                                      QStringLiteral("Kỳ hạn"), QStringLiteral("Không kỳ hạn")));
        body->addWidget(highlightItem(QStringLiteral("saving_percentage.svg"),
                                      QStringLiteral("Lợi nhuận"),
                                      yearly(SavingRateConfig::flexiInterestRate)));
        body->addWidget(highlightItem(QStringLiteral("saving_line_chart.svg"),
                                      QStringLiteral("Hạn mức tối đa"),
                                      QStringLiteral("2.000.000.000đ")));
        body->addWidget(checkItem(QStringLiteral("Tự động sinh lợi nhuận trên số dư cuối ngày")));
        body->addWidget(checkItem(QStringLiteral("Rút tiền miễn phí, không mất lợi nhuận ")));
        body->addWidget(checkItem(QStringLiteral("Nhận lợi nhuận ") +
                                  yearly(SavingRateConfig::flexiInterestRate)));
        body->addWidget(flexiAdvance());
        body->addWidget(
            dotText(QStringLiteral("Tiền tích lũy sẽ được tính dựa trên số dư trong tài "
                                   "khoản vào lúc 15g30 trong các ngày làm việc.")));
        body->addWidget(dotText(QStringLiteral("Tiền tích lũy sẽ không thể rút trong khoảng thời "
                                               "gian từ 15g30 chiều đến 8g45 sáng ngày làm việc "
                                               "tiếp theo.")));
        body->addWidget(dotText(QStringLiteral("Người dùng sẽ chịu thuế TNCN 5%.")));
        body->addWidget(new SvProductTutorial(tab));
    }
    column->addWidget(tab);
    m_column->addWidget(m_content);
}

SvProductTutorial::SvProductTutorial(QWidget *parent) : QWidget(parent)
{
    buildTutorial(
        this, QStringLiteral("Cách dùng “Mavo mỗi ngày"),
        {QStringLiteral(" Nhấn chọn Kích hoạt."),
         QStringLiteral(" Tiền mặt trong tài khoản Tovra sẽ tự động được tích lũy và ghi nhận số "
                        "dư vào mỗi cuối ngày làm việc để trả lãi."),
         QStringLiteral(" Tovra sẽ tự động cập nhật lợi nhuận vào số dư ban đầu vào ngày làm việc "
                        "tiếp theo.")},
        QStringLiteral("Lưu ý: Để rút tiền mặt sau giờ giao dịch, bạn cần tắt tính năng tích lũy "
                       "trong khoảng thời gian từ <b>8g45</b> đến <b>15g30 </b>"));
}

void SvProductTutorial::paintEvent(QPaintEvent *)
{
    paintCard(this);
}

SavingFixedTutorial::SavingFixedTutorial(QWidget *parent) : QWidget(parent)
{
    buildTutorial(this, QStringLiteral("Cách dùng “Mavo 2 tháng”"),
                  {QStringLiteral(" Kích hoạt sản phẩm Mavo Thần Kỳ."),
                   QStringLiteral(" Tạo hợp đồng tích lũy."),
                   QStringLiteral(" Tovra sẽ tự động cập nhật lợi nhuận và số dư tại ngày hết hạn "
                                  "hợp đồng.")},
                  {});
}

void SavingFixedTutorial::paintEvent(QPaintEvent *)
{
    paintCard(this);
}

} // namespace tovra::saving_product
