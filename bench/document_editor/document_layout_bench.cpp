// One keystroke's re-layout in a document of 200 paragraphs: a typed or deleted character
// reaches the node, the presenter restyles its view models and the single-column layout
// rebuilds what changed. The counter "relaid" is the number of blocks whose text was laid out
// again (goal: 1). The presenter alone is measured beside it.
// Goal: under 2 ms per keystroke, layout included.

#include "document_editor/core/document_composer.h"
#include "document_editor/core/mutable_document.h"
#include "document_editor/core/stylesheet.h"
#include "document_editor/default_editor/layout_single_column/single_column_layout_presenter.h"
#include "document_editor/default_editor/layout_single_column/single_column_style_phases.h"
#include "document_editor/default_editor/text_node.h"
#include "document_editor/ui/default_component_builders.h"
#include "document_editor/ui/single_column_document_layout.h"
#include "document_editor/ui/text_component.h"
#include "editor_bench_support.h"

#include <benchmark/benchmark.h>

#include <QApplication>

namespace {

using namespace tovra::document_editor;
using namespace tovra::document_editor::bench;

void BM_DocumentLayoutKeystroke(benchmark::State &state)
{
    const QList<DocumentNodePtr> nodes = benchParagraphs();
    MutableDocument document(nodes);
    DocumentComposer composer;
    auto selection =
        std::make_shared<SingleColumnLayoutSelectionStyler>(document, composer.selectionNotifier());
    SingleColumnLayoutPresenter presenter(
        document, defaultComponentBuilders(),
        {std::make_shared<SingleColumnStylesheetStyler>(benchStylesheet()),
         std::make_shared<SingleColumnLayoutCustomComponentStyler>(), selection});
    auto layout =
        std::make_unique<SingleColumnDocumentLayout>(presenter, defaultComponentBuilders());
    layout->resize(360, layout->heightForWidth(360));
    layout->show();
    QApplication::processEvents();

    const auto passes = [&] {
        long total = 0;
        for (const DocumentNodePtr &node : document.nodes())
            total +=
                dynamic_cast<TextComponent &>(*layout->blockControl(node->id())).layoutPassCount();
        return total;
    };
    auto &edited = static_cast<ParagraphNode &>(*document.getNodeAt(kEditedParagraph));
    const long before = passes();
    bool insert = true;
    for (auto _ : state) {
        // Typing and deleting in turn keeps the paragraph's length steady.
        edited.setText(insert ? edited.text().insertString(QStringLiteral("a"), 10)
                              : edited.text().removeRegion(10, 11));
        insert = !insert;
        benchmark::DoNotOptimize(layout->blockRect(edited.id()));
    }
    state.counters["relaid"] = double(passes() - before) / double(state.iterations());
    layout.reset();
    presenter.dispose();
}
BENCHMARK(BM_DocumentLayoutKeystroke)->Unit(benchmark::kMicrosecond);

void BM_PresenterKeystroke(benchmark::State &state)
{
    const QList<DocumentNodePtr> nodes = benchParagraphs();
    MutableDocument document(nodes);
    DocumentComposer composer;
    auto selection =
        std::make_shared<SingleColumnLayoutSelectionStyler>(document, composer.selectionNotifier());
    SingleColumnLayoutPresenter presenter(
        document, defaultComponentBuilders(),
        {std::make_shared<SingleColumnStylesheetStyler>(benchStylesheet()),
         std::make_shared<SingleColumnLayoutCustomComponentStyler>(), selection});
    auto &edited = static_cast<ParagraphNode &>(*document.getNodeAt(kEditedParagraph));
    bool insert = true;
    for (auto _ : state) {
        edited.setText(insert ? edited.text().insertString(QStringLiteral("a"), 10)
                              : edited.text().removeRegion(10, 11));
        insert = !insert;
        presenter.updateViewModel();
    }
    presenter.dispose();
}
BENCHMARK(BM_PresenterKeystroke)->Unit(benchmark::kMicrosecond);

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
