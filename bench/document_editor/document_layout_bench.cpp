// One keystroke's re-layout in a document of 200 paragraphs on the phone's screen, the edited
// paragraph in view: a typed or deleted character reaches the node, the presenter restyles its
// view models, the single-column layout rebuilds what changed and the screen is painted. The
// counter "relaid" is the number of blocks whose text was laid out again (goal: 1); a row that
// laid nothing out fails. It runs on a real screen (an X display): offscreen or minimal it fails
// and says so. The presenter alone, which draws nothing, is measured beside it anywhere.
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
#include <QElapsedTimer>
#include <QScrollArea>
#include <QScrollBar>
#include <QWindow>

namespace {

using namespace tovra::document_editor;
using namespace tovra::document_editor::bench;

void BM_DocumentLayoutKeystroke(benchmark::State &state)
{
    if (const std::string problem = screenProblem(); !problem.empty()) {
        state.SkipWithError(problem.c_str());
        return;
    }
    const QList<DocumentNodePtr> nodes = benchParagraphs();
    MutableDocument document(nodes);
    DocumentComposer composer;
    auto selection =
        std::make_shared<SingleColumnLayoutSelectionStyler>(document, composer.selectionNotifier());
    SingleColumnLayoutPresenter presenter(
        document, defaultComponentBuilders(),
        {std::make_shared<SingleColumnStylesheetStyler>(benchStylesheet()),
         std::make_shared<SingleColumnLayoutCustomComponentStyler>(), selection});
    QScrollArea screen;
    screen.setWidgetResizable(true);
    screen.setFrameShape(QFrame::NoFrame);
    auto *layout = new SingleColumnDocumentLayout(presenter, defaultComponentBuilders());
    screen.setWidget(layout);
    screen.resize(kScreenWidth, kScreenHeight);
    screen.show();
    // A real screen maps the window a while after it is shown: nothing is drawn before.
    const auto exposed = [&] {
        return screen.windowHandle() != nullptr && screen.windowHandle()->isExposed();
    };
    for (int waited = 0; !exposed() && waited < 5000; waited += 10)
        waitMs(10);
    if (!exposed()) {
        state.SkipWithError("the window did not reach the screen");
        delete screen.takeWidget();
        presenter.dispose();
        return;
    }
    // The edited paragraph in the middle of the screen, where a person types it; blocks drawn
    // for the first time learn their height, so a few rounds.
    for (int round = 0; round < 4; ++round) {
        const QRectF edited = layout->blockRect(nodes[kEditedParagraph]->id());
        screen.verticalScrollBar()->setValue(int(edited.center().y()) - kScreenHeight / 2);
        QApplication::processEvents();
        waitMs(20);
    }

    const auto passes = [&] {
        long total = 0;
        for (const DocumentNodePtr &node : document.nodes())
            total +=
                dynamic_cast<TextComponent &>(*layout->blockControl(node->id())).layoutPassCount();
        return total;
    };
    auto &edited = static_cast<ParagraphNode &>(*document.getNodeAt(kEditedParagraph));
    // The scroll's own frames drawn first, so that a keystroke's frame is its own.
    waitMs(200);
    const long before = passes();
    PaintCounter paints(screen);
    bool insert = true;
    for (auto _ : state) {
        // Typing and deleting in turn keeps the paragraph's length steady.
        paints.reset();
        edited.setText(insert ? edited.text().insertString(QStringLiteral("a"), 10)
                              : edited.text().removeRegion(10, 11));
        insert = !insert;
        // What a person sees: the changed block painted, its text laid out for it. A real screen
        // paints at its next frame, so the events run until then (the wait costs no CPU time).
        QElapsedTimer waited;
        waited.start();
        while (paints.events == 0 && waited.elapsed() < 1000)
            QApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
    }
    const long relaid = passes() - before;
    state.counters["relaid"] = double(relaid) / double(state.iterations());
    if (relaid == 0)
        state.SkipWithError("no block was laid out again");
    delete screen.takeWidget();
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
    defaultPlatform();
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
