// One keystroke (insertion, then the typed-prefix check the input method runs after it) and one
// paste of three paragraphs, in documents of 1,000 and 50,000 characters.
// Goal: a keystroke under 0.5 ms at 1,000 characters.

#include "document_editor/core/document_composer.h"
#include "document_editor/core/document_editor.h"
#include "document_editor/core/mutable_document.h"
#include "document_editor/default_editor/common_editor_operations.h"
#include "document_editor/default_editor/editor_clipboard.h"
#include "document_editor/default_editor/image_url_check.h"
#include "document_editor/default_editor/text_node.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>

namespace {

using namespace tovra::document_editor;

constexpr int kParagraphLength = 500;

// Answers a read at once, as a clipboard that already holds its text would.
class ImmediateClipboard final : public EditorClipboard
{
public:
    void setPlainText(const QString &text) override { m_text = text; }
    void readPlainText(std::function<void(std::optional<QString>)> done) override { done(m_text); }

private:
    QString m_text = QStringLiteral("first pasted paragraph\n\nsecond one\n\nthird one");
};

class NoImages final : public ImageUrlCheck
{
public:
    void isImage(const QString &, std::function<void(bool)> done) override { done(false); }
};

// Paragraphs of prose with a bold word every few words.
AttributedText benchParagraph()
{
    QString text;
    while (text.size() < kParagraphLength)
        text += QStringLiteral("Cổ phiếu ngân hàng tăng mạnh trong phiên sáng nay. ");
    text.truncate(kParagraphLength);
    AttributedText attributed(text);
    for (int start = 0; start + 8 < kParagraphLength; start += 60)
        attributed.addAttribution(boldAttribution(), SpanRange{start, start + 7});
    return attributed;
}

struct BenchEditor
{
    explicit BenchEditor(int characters)
    {
        QList<DocumentNodePtr> nodes;
        for (int i = 0; i < characters / kParagraphLength; ++i)
            nodes.append(std::make_shared<ParagraphNode>(QStringLiteral("p%1").arg(i), original));
        document = std::make_unique<MutableDocument>(nodes);
        editor = std::make_unique<DocumentEditor>(*document);
        ops = std::make_unique<CommonEditorOperations>(
            *editor, composer, [] { return nullptr; }, std::make_shared<ImmediateClipboard>(),
            std::make_shared<NoImages>());
        middle = std::static_pointer_cast<ParagraphNode>(nodes[nodes.size() / 2]);
        document->addListener([] {});
    }

    void resetMiddle()
    {
        // Paste adds nodes after the middle one; drop them and restore its text.
        // Seeded ids start with "p", made ones are UUIDs in hexadecimal digits.
        for (auto next = document->getNodeAfter(*middle);
             next && !next->id().startsWith(QLatin1Char('p'));
             next = document->getNodeAfter(*middle))
            document->deleteNode(*next);
        middle->setText(original);
        composer.setSelection(DocumentSelection::collapsed(
            DocumentPosition{middle->id(), TextNodePosition{kParagraphLength / 2}}));
    }

    AttributedText original = benchParagraph();
    std::unique_ptr<MutableDocument> document;
    std::unique_ptr<DocumentEditor> editor;
    DocumentComposer composer;
    std::unique_ptr<CommonEditorOperations> ops;
    std::shared_ptr<ParagraphNode> middle;
};

void BM_DocumentEditorKeystroke(benchmark::State &state)
{
    BenchEditor bench(int(state.range(0)));
    bench.composer.preferences().addStyles({boldAttribution()});
    int typed = 0;
    bench.resetMiddle();
    for (auto _ : state) {
        bench.ops->insertPlainText(QStringLiteral("a"));
        bench.ops->convertParagraphByPatternMatching(bench.middle->id());
        if (++typed == 50) {
            state.PauseTiming();
            bench.resetMiddle();
            typed = 0;
            state.ResumeTiming();
        }
    }
}
BENCHMARK(BM_DocumentEditorKeystroke)->Arg(1000)->Arg(50000)->Unit(benchmark::kMicrosecond);

void BM_DocumentEditorPaste(benchmark::State &state)
{
    BenchEditor bench(int(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        bench.resetMiddle();
        state.ResumeTiming();
        bench.ops->paste();
    }
}
BENCHMARK(BM_DocumentEditorPaste)->Arg(1000)->Arg(50000)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
