#include "features/market/ui/stock_detail_v2/help/cw_indicator_meaning.h"

#include "features/market/ui/stock_detail_v2/help/meaning_dialog_parts.h"
#include "widgets/theme/theme_model.h"

#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

#include <array>
#include <utility>

namespace tovra::market {

CWIndicatorMeaning::CWIndicatorMeaning(const QString &html, const QString &title, QWidget *parent)
    : QWidget(parent)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 16, 16, 16);
    layout->setSpacing(12);
    auto *heading = new QLabel(title, this);
    heading->setObjectName(QStringLiteral("title"));
    heading->setAlignment(Qt::AlignCenter);
    heading->setStyleSheet(ThemeModel::current().titleMedium.withWeight(700).styleSheet());
    layout->addWidget(heading);
    auto *scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidget(makeMeaningText(html, scroll));
    layout->addWidget(scroll, 1);
}

QString cwIndicatorsHtml()
{
    static const std::array<std::pair<const char16_t *, const char16_t *>, 10> terms{{
        {u"Tổ chức phát hành", u"Là tên CTCK phát hành bảo đảm cho chứng quyền."},
        {u"CK cơ sở",
         u"Là mã cổ phiếu được chọn làm cơ sở tham chiếu để phát hành chứng quyền có bảo đảm."},
        {u"Tỉ lệ chuyển đổi", u"Là số chứng quyền cần có để tương ứng với 1 cổ phiếu CK cơ sở."},
        {u"Giá thực hiện",
         u"Là mức giá do UBCK quy định để tính lãi/ lỗ cho nhà đầu tư tại thời điểm chứng quyền "
         u"đáo hạn. Giá này được tính bằng trung bình cộng giá đóng cửa của 5 phiên trước ngày "
         u"đáo hạn."},
        {u"Lỗ tối đa",
         u"Là mức lỗ cao nhất mà nhà đầu có thể ghi nhận khi thực hiện giao dịch chứng quyền "
         u"này."},
        {u"Ngày đáo hạn", u"Là ngày cuối cùng có hiệu lực của chứng quyền."},
        {u"Ngày GD cuối",
         u"Là 2 ngày làm việc trước ngày đáo hạn của chứng quyền. Sau ngày này, nhà đầu tư sẽ "
         u"không thể thực hiện bất kỳ giao dịch mua/ bán cho chứng quyền này."},
        {u"Thời gian còn lại", u"Là số ngày chứng quyền còn hiệu lực."},
        {u"Giá hòa vốn",
         u"Là mức giá mà cổ phiếu cơ sở cần đạt để nhà đầu tư mua chứng quyền với giá hiện tại "
         u"có thể hòa vốn."},
        {u"Giá CK cơ sở",
         u"Là giá của cổ phiếu cơ sở được chọn làm tham chiếu cho chứng quyền này."},
    }};
    QString html;
    for (const auto &[term, definition] : terms)
        html += QStringLiteral("<p>- <b>") + QString::fromUtf16(term) + QStringLiteral("</b>: ") +
                QString::fromUtf16(definition) + QStringLiteral("</p>");
    return html;
}

QString cwDescriptionHtml()
{
    return QStringLiteral(
        u"<p><b>Chứng quyền có bảo đảm</b> là chứng khoán có tài sản bảo đảm do công ty chứng "
        u"khoán được cấp phép phát hành, niêm yết và giao dịch trên sàn dưới mã riêng.</p>"
        u"<p>Người sở hữu chứng quyền có quyền mua chứng khoán cơ sở ở giá thực hiện vào ngày "
        u"đáo hạn, hoặc nhận phần tiền chênh lệch khi giá chứng khoán cơ sở cao hơn giá thực "
        u"hiện.</p>"
        u"<p>Hiện chứng quyền trên Ứng dụng Tovra chỉ cho phép NĐT thực hiện quyền vào ngày đáo "
        u"hạn và chỉ thanh toán bằng tiền.</p>"
        u"<h4>Ví dụ</h4>"
        u"<table border=\"1\" cellpadding=\"6\" cellspacing=\"0\" width=\"100%\"><tr><td>"
        u"Chứng quyền CFPT2501<br>Giá thực hiện: 144.060<br>Ngày đáo hạn: 01/08/2022<br>"
        u"Tỉ lệ chuyển đổi: 5.9612:1</td></tr></table>"
        u"<ul><li>Cần 5,9612 chứng quyền để tương ứng với 1 cổ phiếu cơ sở.</li>"
        u"<li>Vào ngày đáo hạn, nếu giá thanh toán cao hơn 144.060 đồng, NĐT nhận phần chênh "
        u"lệch chia cho tỉ lệ chuyển đổi trên mỗi chứng quyền.</li>"
        u"<li>Nếu giá thanh toán không cao hơn 144.060 đồng, chứng quyền hết giá trị và NĐT lỗ "
        u"số tiền đã bỏ ra mua chứng quyền.</li></ul>"
        u"<h4>Các trạng thái của chứng quyền</h4>"
        u"<table border=\"1\" cellpadding=\"6\" cellspacing=\"0\" width=\"100%\"><tr>"
        u"<th>Trạng thái lỗ (OTM)</th><th>Trạng thái hòa vốn (ATM)</th>"
        u"<th>Trạng thái lãi (ITM)</th></tr><tr><td>Out-of-the-money</td><td>At-the-money</td>"
        u"<td>In-the-money</td></tr><tr><td>Khi S &lt; K</td><td>Khi S=K</td>"
        u"<td>Khi S &gt; K</td></tr></table>"
        u"<p>S: Giá hiện tại<br>K: Giá thực hiện</p>"
        u"<h4>Ưu điểm của chứng quyền</h4>"
        u"<ul><li>Giá thấp, thanh khoản tốt.</li><li>Đòn bẩy cao.</li>"
        u"<li>Chi phí giao dịch thấp.</li>"
        u"<li>Tiềm năng sinh lời cao trong khi mức lỗ có giới hạn.</li></ul>"
        u"<h4>Rủi ro</h4>"
        u"<ul><li>Giá chứng quyền biến động mạnh theo giá chứng khoán cơ sở.</li>"
        u"<li>Thời gian tồn tại có hạn: sau ngày đáo hạn chứng quyền bị hủy niêm yết và không "
        u"còn giá trị.</li></ul>");
}

} // namespace tovra::market
