// One keystroke through the assembled editor control, as a user types it: the key event reaches
// the control, the input-method client turns it into a delta, the document changes, the
// presenter and the layout follow, and the events the change posted (caret, input-method
// update, repaint) run. A letter and a Backspace in turn, in the middle paragraph of 200, on
// the phone's screen with the caret in view. The counter "relaid" is the number of blocks laid
// out again per keystroke (goal: 1), "paints" and "painted_px" the paint events and their area
// per keystroke; a row that laid out or painted nothing fails.
// Goal: under 2 ms per keystroke.

#include "document_editor/control/super_editor_defaults.h"
#include "document_editor/core/document_composer.h"
#include "document_editor/core/document_editor.h"
#include "document_editor/core/mutable_document.h"
#include "document_editor/core/stylesheet.h"
#include "document_editor/default_editor/text_node.h"
#include "document_editor/input/keyboard_actions.h"
#include "document_editor/ui/default_component_builders.h"
#include "document_editor/ui/single_column_document_layout.h"
#include "document_editor/ui/super_editor.h"
#include "document_editor/ui/text_component.h"
#include "editor_bench_support.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QKeyEvent>

namespace {

using namespace tovra::document_editor;
using namespace tovra::document_editor::bench;

void BM_EditorControlKeystroke(benchmark::State &state)
{
    if (const std::string problem = screenProblem(); !problem.empty()) {
        state.SkipWithError(problem.c_str());
        return;
    }
    const QList<DocumentNodePtr> nodes = benchParagraphs();
    MutableDocument document(nodes);
    DocumentEditor editor(document);
    DocumentComposer composer;
    SuperEditor::Args args;
    args.editor = &editor;
    args.composer = &composer;
    args.stylesheet = benchStylesheet();
    args.componentBuilders = defaultComponentBuilders();
    args.keyboardActions = defaultImeKeyboardActions();
    args.parts = defaultSuperEditorParts();
    auto control = std::make_unique<SuperEditor>(std::move(args));
    control->resize(kScreenWidth, kScreenHeight);
    control->show();
    control->activateWindow();
    control->setFocus();
    QApplication::processEvents();
    const QString edited = nodes[kEditedParagraph]->id();
    const DocumentPosition caret{edited, TextNodePosition{10}};
    composer.setSelection(DocumentSelection::collapsed(caret));
    QApplication::processEvents();
    if (!scrollCaretIntoView(*control, caret)) {
        state.SkipWithError("the caret is not in view");
        return;
    }

    const auto passes = [&] {
        long total = 0;
        for (const DocumentNodePtr &node : document.nodes())
            total +=
                dynamic_cast<TextComponent &>(*control->documentLayout().blockControl(node->id()))
                    .layoutPassCount();
        return total;
    };
    const long before = passes();
    PaintCounter paints(*control);
    bool insert = true;
    for (auto _ : state) {
        QKeyEvent key(QEvent::KeyPress, insert ? Qt::Key_A : Qt::Key_Backspace, Qt::NoModifier,
                      insert ? QStringLiteral("a") : QString());
        QApplication::sendEvent(control.get(), &key);
        insert = !insert;
        QApplication::processEvents();
        benchmark::DoNotOptimize(control->documentLayout().blockRect(edited));
    }
    const long relaid = passes() - before;
    const double keystrokes = double(state.iterations());
    state.counters["relaid"] = double(relaid) / keystrokes;
    state.counters["paints"] = double(paints.events) / keystrokes;
    state.counters["painted_px"] = double(paints.pixels) / keystrokes;
    if (relaid == 0 || paints.events == 0)
        state.SkipWithError("the keystrokes laid out or painted nothing");
    control.reset();
}
BENCHMARK(BM_EditorControlKeystroke)->Unit(benchmark::kMicrosecond);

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
