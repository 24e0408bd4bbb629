#include "features/market/ui/stock_detail_v2/help/indicator_meaning_table.h"

namespace tovra::market {

const QList<std::pair<QString, IndicatorMeaningEntry>> &indicatorMeaningV2()
{
    static const QList<std::pair<QString, IndicatorMeaningEntry>> table{
        {QStringLiteral("pe"),
         {QStringLiteral(u"Chỉ số PE – Hệ số giá trên thu nhập"),
          QStringLiteral(
              u"<b>P/E: (Price to earnings)</b> là chỉ số đánh giá mối quan hệ giữa giá thị trường "
              u"của cổ phiếu so với thu nhập trên mỗi cổ phiếu (EPS).<br></br><b>Công thức "
              u"tính:</b><br> P/E= Giá cổ phiếu/ Thu nhập trên cổ phiếu")}},
        {QStringLiteral("pb"),
         {QStringLiteral(u""),
          QStringLiteral(u"<b>P/B: (Price to book)</b> là tỷ lệ được sử dụng để so sánh giá của "
                         u"một cổ phiếu với giá trị sổ sách của nó. <br></br> <b>Công thức "
                         u"tính:</b><br> P/B= Giá cổ phiếu/ Giá trị sổ sách cổ phiếu.")}},
        {QStringLiteral("eps"),
         {QStringLiteral(u""),
          QStringLiteral(u"<b>EPS:</b> là viết tắt của Earning per share. EPS thể hiện thu nhập "
                         u"trên mỗi cổ phiếu bằng cách lấy lợi nhuận sau thuế của công ty  chia "
                         u"cho số lượng cổ phiếu phổ thông đang lưu hành ở trên thị trường.")}},
        {QStringLiteral("market_cap"),
         {QStringLiteral(u""),
          QStringLiteral(u"<b>Vốn hóa:</b> là giá trị thị trường của tổng lượng cổ phiếu đang lưu "
                         u"hành của công ty. Vốn hóa được tính bằng giá trị mỗi cổ phiếu nhân với "
                         u"số lượng cổ phiếu đang lưu hành")}},
        {QStringLiteral("revenue"),
         {QStringLiteral(u""),
          QStringLiteral(
              u"<b>Doanh thu:</b> Là phần tiền công ty tạo ra từ việc kinh doanh. Trong kinh tế "
              u"học, doanh thu được xác định bằng giá bán trung bình nhân với sản lượng")}},
        {QStringLiteral("profit"),
         {QStringLiteral(u""), QStringLiteral(u"<b>Lợi nhuận:</b> là phần tiền công ty thu về từ "
                                              u"doanh thu sau khi đã trừ đi các chi phí.")}},
        {QStringLiteral("statistics"),
         {QStringLiteral(u""),
          QStringLiteral(
              u"Bao gồm ba mốc giá quan trọng của cổ phiếu: Sàn, Tham chiếu, Trần. <br></br> "
              u"<b>Giá sàn:</b> Mức giá thấp nhất mà bạn có thể mua/bán trong ngày giao dịchSàn "
              u"HOSE, Giá sàn là mức giá giảm -7% so với Giá tham chiếu;Sàn HNX, Giá sàn là mức "
              u"giá giảm -10% so với Giá tham chiếu;Sàn UPCOM sẽ là mức giảm -15% so với Giá bình "
              u"quân phiên giao dịch liền trước. <br></br><b>Giá tham chiếu:</b> Là mức giá đóng "
              u"cửa tại phiên giao dịch gần nhất trước đó (trừ các trường hợp đặc biệt). Giá tham "
              u"chiếu được lấy làm cơ sở để tính toán Giá trần và Giá sàn. Riêng sàn UPCOM, Giá "
              u"tham chiếu được tính bằng Giá bình quân của phiên giao dịch gần nhất. "
              u"<br></br><b>Giá trần:</b>: Mức giá cao nhất mua/bán chứng khoán trong ngày giao "
              u"dịch. Sàn HOSE, Giá trần là mức giá tăng +7% so với Giá tham chiếu;Sàn HNX, Giá "
              u"trần là mức giá tăng +10% so với Giá tham chiếu;Sàn UPCOM sẽ là mức tăng +15% so "
              u"với Giá bình quân phiên giao dịch liền trước.")}},
        {QStringLiteral("order_books"),
         {QStringLiteral(u""),
          QStringLiteral(
              u"Thể hiện giá và khối lượng của lệnh chờ được giao dịch ở trên thị trường. Sổ lệnh "
              u"thể hiện ba mức giá bán thấp nhất, ba mức giá bán cao nhất đang có ở trên thị "
              u"trường. Lệnh thị trường mua sẽ được khớp với giá bán tốt nhất, lệnh thị trường bán "
              u"sẽ được khớp với giá mua tốt nhất trên thị trường.")}},
        {QStringLiteral("trade_volume"),
         {QStringLiteral(u""),
          QStringLiteral(u"Là tổng số lượng cổ phiếu và chứng chỉ quỹ được giao dịch tính tới thời "
                         u"điểm hiện tại. Đơn vị: 1.000.")}},
        {QStringLiteral("basic_analyze"),
         {QStringLiteral(u""), QStringLiteral(u"Tổng hợp 5 chỉ số quan trong của doanh nghiêp, "
                                              u"ngành để đánh giá tình trạng của doanh nghiệp")}},
        {QStringLiteral("technical_indicator"),
         {QStringLiteral(u""),
          QStringLiteral(
              u"Bao gồm hai nhóm tín hiệu kĩ thuật quan trọng: Dao động và Trung bình trượt "
              u"<br></br><b>Dao động:</b> là chỉ báo nhanh, đo lường sức mạnh và đà của một xu "
              u"hướng để dự đoán xu hướng sắp tới. Chỉ báo này cũng có thể cảnh báo tài sản đang ở "
              u"trong tình trạng quá mua hay quá bán, qua đấy đưa ra tín hiệu xu hướng sắp tới có "
              u"thể bị đảo chiều hoặc đi ngang<br></br><b>Đường trung bình trượt:</b> là chỉ báo "
              u"chậm, thường được dùng để phân tích và xác định hoặc xác nhận một xu hướng. Chỉ "
              u"báo này tính toán dựa trên giá trung bình của tài sản trong những khoảng thời gian "
              u"nhất định nhằm đánh giá về xu hướng cũng như trạng thái hiện tại của tài sản.")}},
        {QStringLiteral("fair_value"),
         {QStringLiteral(u""),
          QStringLiteral(
              u"<b>Giá trị hợp lí:</b> Tổng hợp định giá từ các công ty chứng khoán hàng đầu ở "
              u"Việt Nam. Giá được đưa ra dựa trên mức giá kì vọng từ các công ty chứng khoán.")}},
        {QStringLiteral("trade_signal"),
         {QStringLiteral(u""),
          QStringLiteral(u"<b>Tín hiệu giao dịch:</b> dựa trên dữ liệu lịch sử giá của cổ phiếu và "
                         u"các mô hình kĩ thuật để đưa ra chỉ báo tham khảo")}},
    };
    return table;
}

QString indicatorMeaningDescription(const QString &key)
{
    for (const auto &[name, entry] : indicatorMeaningV2())
        if (name == key)
            return entry.description;
    return {};
}

const QStringList &stockIndicatorSheetKeys()
{
    static const QStringList keys{QStringLiteral("pe"),         QStringLiteral("pb"),
                                  QStringLiteral("eps"),        QStringLiteral("market_cap"),
                                  QStringLiteral("revenue"),    QStringLiteral("profit"),
                                  QStringLiteral("fair_value"), QStringLiteral("trade_signal")};
    return keys;
}

} // namespace tovra::market
