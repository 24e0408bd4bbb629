// One typed letter through the input method path: the delta from the platform, its mapping
// onto the document, the insertion and the new image sent back; with the caret in the middle
// paragraph of documents of 200 and 5,000 paragraphs.
// Goal: a keystroke under 0.2 ms at 200 paragraphs. The document looks nodes up by a linear
// scan, so the cost grows with the number of paragraphs.

#include "document_editor/core/document_composer.h"
#include "document_editor/core/document_editor.h"
#include "document_editor/core/edit_context.h"
#include "document_editor/core/mutable_document.h"
#include "document_editor/default_editor/common_editor_operations.h"
#include "document_editor/default_editor/editor_clipboard.h"
#include "document_editor/default_editor/image_url_check.h"
#include "document_editor/default_editor/text_node.h"
#include "document_editor/input/document_ime_interactor.h"
#include "document_editor/input/input_method_deltas.h"
#include "document_editor/input/software_keyboard_handler.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QWidget>

namespace {

using namespace tovra::document_editor;

class NoClipboard final : public EditorClipboard
{
public:
    void setPlainText(const QString &) override {}
    void readPlainText(std::function<void(std::optional<QString>)> done) override
    {
        done(std::nullopt);
    }
};

class NoImages final : public ImageUrlCheck
{
public:
    void isImage(const QString &, std::function<void(bool)> done) override { done(false); }
};

// The platform side costs nothing here; only the editor's work is measured.
class SilentConnection final : public TextInputConnection
{
public:
    void open(const TextInputConfiguration &) override {}
    bool isCurrent() const override { return true; }
    void show() override {}
    void setEditingState(const TextEditingValue &) override {}
    void updateConfiguration(const TextInputConfiguration &) override {}
    void resetComposition() override {}
    void close() override {}
};

void BM_ImeKeystroke(benchmark::State &state)
{
    const int paragraphs = int(state.range(0));
    const QString prose =
        QStringLiteral("Cổ phiếu ngân hàng tăng mạnh trong phiên sáng nay. ").repeated(4);
    QList<DocumentNodePtr> nodes;
    for (int i = 0; i < paragraphs; ++i)
        nodes.append(
            std::make_shared<ParagraphNode>(QStringLiteral("p%1").arg(i), AttributedText(prose)));
    MutableDocument document(nodes);
    DocumentEditor editor(document);
    DocumentComposer composer;
    CommonEditorOperations ops(
        editor, composer, [] { return nullptr; }, std::make_shared<NoClipboard>(),
        std::make_shared<NoImages>());
    SoftwareKeyboardHandler handler(editor, composer, ops);
    const EditContext context{editor, [] { return nullptr; }, composer, ops};
    QWidget host;
    DocumentImeInteractor interactor(&host, context, handler, {}, nullptr, false,
                                     std::make_unique<SilentConnection>());
    const auto middle = std::static_pointer_cast<ParagraphNode>(nodes[paragraphs / 2]);
    const auto reset = [&] {
        middle->setText(AttributedText(prose));
        composer.setSelection(DocumentSelection::collapsed(
            DocumentPosition{middle->id(), TextNodePosition{int(prose.size() / 2)}}));
    };
    reset();
    int typed = 0;
    for (auto _ : state) {
        const auto deltas =
            deltasForInputMethodEdit(interactor.currentTextEditingValue(), {QStringLiteral("a")});
        interactor.updateEditingValueWithDeltas(deltas);
        if (++typed == 50) {
            state.PauseTiming();
            reset();
            typed = 0;
            state.ResumeTiming();
        }
    }
}
BENCHMARK(BM_ImeKeystroke)->Arg(200)->Arg(5000)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
