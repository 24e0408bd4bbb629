#!/usr/bin/env python3
"""Writes the sandbox's little course: sandbox/fixtures/documents_education.json (parts,
chapters with their HTML pages, the demo user's progress) and narration.tsv (the text each
article's narration reads, for make_narration.sh). Run from the repository's root."""
import json

IMG = "https://firebasestorage.googleapis.com/v0/b/tovra.appspot.com/o/education%2Fimages%2F{}?alt=media"


def img(name, alt):
    return '<p><img src="{}" alt="{}" width="320"/></p>'.format(IMG.format(name), alt)


def quiz(questions):
    pages = []
    for n, (question, options, correct) in enumerate(questions, 1):
        items = "".join("<li><b>{}</b></li>".format(o) if i == correct else "<li>{}</li>".format(o)
                        for i, o in enumerate(options))
        pages.append({"id": "q{}".format(n), "title": "", "content": "<p>{}</p><ul>{}</ul>".format(question, items)})
    return pages


PARTS = [
    ("Bắt đầu hành trình đầu tư", [
        ("edu-s1-c1", "Đầu tư là gì?", "Để đồng tiền làm việc cho bạn",
         "Đầu tư là dùng tiền hôm nay để có nhiều tiền hơn trong tương lai.",
         [("Tiết kiệm và đầu tư khác nhau thế nào?",
           "<p>Tiết kiệm là <b>giữ tiền an toàn</b>, còn đầu tư là <b>đặt tiền vào tài sản</b> có thể tăng giá trị theo thời gian: cổ phiếu, trái phiếu, chứng chỉ quỹ hay bất động sản.</p>"
           "<p>Lạm phát làm đồng tiền mất giá mỗi năm. Nếu chỉ giữ tiền mặt, sức mua của bạn sẽ giảm dần.</p>"),
          ("Ba câu hỏi trước khi bắt đầu",
           "<ul><li>Mục tiêu của bạn là gì và cần bao lâu?</li><li>Bạn chịu được mức giảm giá bao nhiêu?</li><li>Bạn đã có quỹ dự phòng từ 3 đến 6 tháng chi tiêu chưa?</li></ul>")]),
        ("edu-s1-c2", "Lãi suất kép", "Sức mạnh của thời gian",
         "Lãi suất kép là lãi sinh ra từ cả tiền gốc và tiền lãi của những kỳ trước.",
         [("Lãi sinh lãi",
           "<p>Với lãi suất kép, tiền lãi của mỗi năm được cộng vào vốn để tiếp tục sinh lãi.</p>"
           + img("compound_interest.png", "Lãi suất kép theo thời gian") +
           "<table><tr><th>Năm</th><th>Vốn 10 triệu, lãi 8%/năm</th></tr><tr><td>1</td><td>10,8 triệu</td></tr><tr><td>5</td><td>14,7 triệu</td></tr><tr><td>10</td><td>21,6 triệu</td></tr><tr><td>20</td><td>46,6 triệu</td></tr></table>"),
          ("Bắt đầu sớm",
           "<p>Người bắt đầu sớm 10 năm thường có kết quả tốt hơn người góp nhiều tiền hơn nhưng bắt đầu muộn. <b>Thời gian là đồng minh lớn nhất</b> của nhà đầu tư.</p>")]),
        ("edu-s1-quiz", "Quiz", "", None,
         quiz([("Đầu tư khác tiết kiệm ở điểm nào?", ["Không có rủi ro", "Đặt tiền vào tài sản có thể tăng giá trị", "Luôn có lãi cố định"], 1),
               ("Lãi suất kép tính lãi trên phần nào?", ["Chỉ tiền gốc", "Tiền gốc và tiền lãi đã có", "Chỉ tiền lãi"], 1),
               ("Trước khi đầu tư, bạn nên có gì?", ["Quỹ dự phòng", "Khoản vay lớn", "Một mã cổ phiếu được mách"], 0)])),
    ]),
    ("Thị trường chứng khoán", [
        ("edu-s2-c1", "Cổ phiếu là gì?", "Trở thành người chủ của doanh nghiệp",
         "Cổ phiếu là một phần quyền sở hữu doanh nghiệp.",
         [("Sở hữu một phần doanh nghiệp",
           "<p>Khi mua cổ phiếu, bạn trở thành <b>cổ đông</b>: được chia cổ tức khi doanh nghiệp có lãi và hưởng lợi khi giá cổ phiếu tăng.</p>"
           + img("candles.png", "Biến động giá cổ phiếu")),
          ("Giá cổ phiếu thay đổi vì sao?",
           "<p>Giá phản ánh kỳ vọng của người mua và người bán về lợi nhuận tương lai của doanh nghiệp, cùng với tin tức kinh tế và tâm lý thị trường.</p>")]),
        ("edu-s2-c2", "Ba sàn giao dịch", "HOSE, HNX và UPCoM",
         "Việt Nam có ba sàn giao dịch cổ phiếu: HOSE, HNX và UPCoM.",
         [("Các sàn giao dịch",
           "<table><tr><th>Sàn</th><th>Biên độ giá</th></tr><tr><td>HOSE</td><td>±7%</td></tr><tr><td>HNX</td><td>±10%</td></tr><tr><td>UPCoM</td><td>±15%</td></tr></table>"
           "<p>Cổ phiếu lớn và thanh khoản cao thường niêm yết trên HOSE.</p>")]),
        ("edu-s2-quiz", "Quiz", "", None,
         quiz([("Mua cổ phiếu nghĩa là gì?", ["Cho doanh nghiệp vay tiền", "Sở hữu một phần doanh nghiệp", "Gửi tiết kiệm"], 1),
               ("Biên độ giá của sàn HOSE là bao nhiêu?", ["±7%", "±10%", "±15%"], 0)])),
    ]),
    ("Xây dựng danh mục", [
        ("edu-s3-c1", "Đa dạng hóa danh mục", "Đừng bỏ tất cả trứng vào một giỏ",
         "Đa dạng hóa giúp giảm rủi ro khi một khoản đầu tư đi xuống.",
         [("Chia nhỏ rủi ro",
           "<p>Phân bổ vốn vào nhiều ngành và nhiều loại tài sản giúp danh mục ổn định hơn.</p>"
           + img("diversification.png", "Phân bổ danh mục theo ngành"))]),
        ("edu-s3-c2", "Danh sách theo dõi", "Theo dõi trước khi mua",
         "Danh sách theo dõi giúp bạn quan sát cổ phiếu trước khi quyết định mua.",
         [("Tạo danh sách đầu tiên",
           "<p>Chọn 5 đến 10 mã bạn hiểu rõ, theo dõi giá và tin tức của chúng mỗi tuần, ghi lại lý do bạn quan tâm.</p>")]),
        ("edu-s3-quiz", "Quiz", "", None,
         quiz([("Đa dạng hóa giúp gì?", ["Tăng rủi ro", "Giảm rủi ro của danh mục", "Đảm bảo có lãi"], 1),
               ("Danh sách theo dõi dùng để làm gì?", ["Quan sát cổ phiếu trước khi mua", "Đặt lệnh tự động", "Vay tiền"], 0)])),
    ]),
    ("Giao dịch đầu tiên", [
        ("edu-s4-c1", "Lệnh mua và lệnh bán", "Đặt lệnh đúng cách",
         "Lệnh giới hạn cho phép bạn chọn mức giá mua hoặc bán.",
         [("Các loại lệnh",
           "<p><b>Lệnh giới hạn (LO)</b> khớp ở mức giá bạn chọn hoặc tốt hơn. <b>Lệnh thị trường</b> khớp ngay ở giá tốt nhất hiện có.</p>")]),
        ("edu-s4-c2", "Phí và thuế giao dịch", "Tính đúng chi phí",
         "Mỗi giao dịch có phí môi giới, và khi bán có thêm thuế.",
         [("Chi phí của một giao dịch",
           "<table><tr><th>Khoản</th><th>Mức</th></tr><tr><td>Phí giao dịch</td><td>0,25%</td></tr><tr><td>Thuế khi bán</td><td>0,1%</td></tr></table>")]),
        ("edu-s4-quiz", "Quiz", "", None,
         quiz([("Lệnh LO khớp ở giá nào?", ["Giá bạn chọn hoặc tốt hơn", "Bất kỳ giá nào", "Giá đóng cửa hôm trước"], 0),
               ("Thuế khi bán cổ phiếu là bao nhiêu?", ["0,1%", "1%", "10%"], 0)])),
    ]),
    ("Quản lý rủi ro", [
        ("edu-s5-c1", "Khẩu vị rủi ro", "Hiểu mình trước khi đầu tư",
         "Khẩu vị rủi ro là mức biến động bạn chấp nhận được.",
         [("Bạn là nhà đầu tư nào?",
           "<p>Nhà đầu tư thận trọng ưu tiên giữ vốn; nhà đầu tư mạo hiểm chấp nhận biến động lớn để tìm lợi nhuận cao.</p>")]),
        ("edu-s5-c2", "Kỷ luật đầu tư", "Có kế hoạch và giữ kế hoạch",
         "Kỷ luật giúp bạn tránh quyết định theo cảm xúc.",
         [("Giữ kế hoạch",
           "<ul><li>Đặt mức cắt lỗ trước khi mua.</li><li>Đầu tư định kỳ một số tiền cố định.</li><li>Không vay để đầu tư khi mới bắt đầu.</li></ul>")]),
        ("edu-s5-quiz", "Quiz", "", None,
         quiz([("Khẩu vị rủi ro là gì?", ["Mức biến động bạn chấp nhận được", "Lợi nhuận chắc chắn", "Phí giao dịch"], 0),
               ("Điều nào thể hiện kỷ luật đầu tư?", ["Mua theo tin đồn", "Đặt mức cắt lỗ trước khi mua", "Vay nhiều để mua"], 1)])),
    ]),
]

documents = []
narration = []
flat = [chapter for _, chapters in PARTS for chapter in chapters]
for index, (title, chapters) in enumerate(PARTS):
    documents.append({"path": "education_chapters/part-{}".format(index + 1), "fields": {
        "id": "part-{}".format(index + 1), "title": title, "chapter_index": index,
        "sections": [{"id": c[0], "title": c[1], "subtitle": c[2],
                      "no_pages": len(c[4]) if c[1] == "Quiz" else len(c[4])} for c in chapters]}})
for n, (cid, title, subtitle, speech, pages) in enumerate(flat):
    if title == "Quiz":
        page_list = pages
    else:
        page_list = [{"id": "{}-p{}".format(cid, i + 1), "title": t, "content": c} for i, (t, c) in enumerate(pages)]
        narration.append("{}\t{} {}. {}".format(cid, title, subtitle, speech))
    fields = {"id": cid, "title": title, "no_pages": len(page_list), "pages": page_list}
    if n + 1 < len(flat):
        fields["next_section_id"] = flat[n + 1][0]
    documents.append({"path": "education_sections/" + cid, "fields": fields})
demo = "users/demo0000000000000000000001/user_education_sections/"
for cid in ("edu-s1-c1", "edu-s1-c2"):
    documents.append({"path": demo + cid, "fields": {"id_section": cid, "current_page": 0, "is_done": True}})

with open("sandbox/fixtures/documents_education.json", "w", encoding="utf-8") as out:
    json.dump(documents, out, ensure_ascii=False, indent=1)
    out.write("\n")
with open("tools/education_media/narration.tsv", "w", encoding="utf-8") as out:
    out.write("\n".join(narration) + "\n")
