#include "editor_bench_support.h"

#include "document_editor/attributed/attribution.h"
#include "document_editor/default_editor/text_node.h"

namespace tovra::document_editor::bench {

std::shared_ptr<const Stylesheet> benchStylesheet()
{
    TextStyle base;
    base.fontSize = 14.0;
    base.lineHeight = 1.5;
    base.color = QColor(0x22, 0x31, 0x3F);
    const StyleRule everyBlock{
        BlockSelector::all(), [base](const auto &, const auto &) {
            return StyleMap{{kTextStyleKey, base}, {kPaddingKey, CascadingPadding::all(16.0)}};
        }};
    const InlineTextStyler styler = [](const AttributionSet &attributions, const TextStyle &style) {
        TextStyle result = style;
        if (attributions.contains(boldAttribution()))
            result.fontWeight = 700;
        return result;
    };
    return std::make_shared<const Stylesheet>(Stylesheet{{everyBlock}, styler});
}

QList<DocumentNodePtr> benchParagraphs(int count)
{
    QList<DocumentNodePtr> nodes;
    for (int i = 0; i < count; ++i) {
        AttributedText text(QStringLiteral("Đoạn %1: cổ phiếu ngân hàng tăng mạnh trong phiên "
                                           "sáng, thanh khoản cải thiện và khối ngoại mua ròng "
                                           "#VNM.")
                                .arg(i));
        text.addAttribution(boldAttribution(), SpanRange{0, 6});
        nodes.append(std::make_shared<ParagraphNode>(QStringLiteral("p%1").arg(i), text));
    }
    return nodes;
}

} // namespace tovra::document_editor::bench
