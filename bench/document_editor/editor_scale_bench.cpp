// The assembled editor control at 1,000, 10,000 and 50,000 paragraphs, each figure beside a
// QTextEdit holding the same text, run in turn in this program, both filling the phone's screen
// with the caret in view, where a person who types sees it:
// - a keystroke as a user types it (a letter and a Backspace in turn, in the middle paragraph),
//   the events it posted and the painting included; the counters "paints" and "painted_px" are
//   the paint events and the area they cover per keystroke;
// - the control left alone with its caret blinking, as a share of a core;
// - pasting 200 paragraphs from the clipboard with the shortcut, into the middle paragraph;
// - opening a document: building the control, showing it and running what that posted.
// A row whose control painted nothing measured nothing a person sees, and fails.
// Goals (bench/goals.tsv): a keystroke at most twice QTextEdit's; at rest at most 0.1 % of a
// core; a paste at most twice QTextEdit's; opening 1,000 paragraphs under 50 ms and at most
// 1.5 times QTextEdit's.

#include "document_editor/control/super_editor_defaults.h"
#include "document_editor/core/document_composer.h"
#include "document_editor/core/document_editor.h"
#include "document_editor/core/mutable_document.h"
#include "document_editor/default_editor/text_node.h"
#include "document_editor/input/keyboard_actions.h"
#include "document_editor/ui/default_component_builders.h"
#include "document_editor/ui/single_column_document_layout.h"
#include "document_editor/ui/super_editor.h"
#include "editor_bench_support.h"

#include <benchmark/benchmark.h>

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QTextBlock>
#include <QTextEdit>

#include <string>

namespace {

using namespace tovra::document_editor;
using namespace tovra::document_editor::bench;

constexpr int kPastedParagraphs = 200;
constexpr int kIdleMs = 2000;

QString pastedParagraphs(const QString &separator)
{
    QStringList paragraphs;
    for (int i = 0; i < kPastedParagraphs; ++i)
        paragraphs.append(
            QStringLiteral("Đoạn dán %1: thanh khoản cải thiện, khối ngoại mua ròng.").arg(i));
    return paragraphs.join(separator);
}

void sendKey(QWidget &target, int key, const QString &text,
             Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
    QApplication::sendEvent(&target, &press);
    QApplication::processEvents();
}

void typeOrDelete(QWidget &target, bool insert)
{
    sendKey(target, insert ? Qt::Key_A : Qt::Key_Backspace,
            insert ? QStringLiteral("a") : QString());
}

void showOnScreen(QWidget &widget)
{
    widget.resize(kScreenWidth, kScreenHeight);
    widget.show();
    widget.activateWindow();
    widget.setFocus();
    QApplication::processEvents();
}

struct EditorUnderTest
{
    explicit EditorUnderTest(int paragraphs)
        : nodes(benchParagraphs(paragraphs)), document(nodes), editor(document)
    {}

    std::unique_ptr<SuperEditor> open()
    {
        SuperEditor::Args args;
        args.editor = &editor;
        args.composer = &composer;
        args.stylesheet = benchStylesheet();
        args.componentBuilders = defaultComponentBuilders();
        args.keyboardActions = defaultImeKeyboardActions();
        args.parts = defaultSuperEditorParts();
        auto control = std::make_unique<SuperEditor>(std::move(args));
        showOnScreen(*control);
        return control;
    }

    [[nodiscard]] DocumentPosition caret() const
    {
        return DocumentPosition{middle()->id(), TextNodePosition{10}};
    }

    void placeCaret()
    {
        composer.setSelection(DocumentSelection::collapsed(caret()));
        QApplication::processEvents();
    }

    // The caret in the middle paragraph, scrolled into view as a person brings it there.
    bool placeCaretInView(SuperEditor &control)
    {
        placeCaret();
        return scrollCaretIntoView(control, caret());
    }

    [[nodiscard]] DocumentNodePtr middle() const { return nodes[nodes.size() / 2]; }

    // Drops what a paste added after the middle paragraph and gives it back its text.
    void undoPaste(const AttributedText &original)
    {
        const QString kept = nodes[nodes.size() / 2 + 1]->id();
        placeCaret();
        editor.executeCommand(EditorCommandFunction([&](MutableDocument &, auto &transaction) {
            for (auto next = document.getNodeAfter(*middle()); next && next->id() != kept;
                 next = document.getNodeAfter(*middle()))
                transaction.deleteNode(*next);
            static_cast<ParagraphNode &>(*middle()).setText(original);
        }));
        QApplication::processEvents();
    }

    QList<DocumentNodePtr> nodes;
    MutableDocument document;
    DocumentEditor editor;
    DocumentComposer composer;
};

// A QTextEdit with the same paragraphs, the first six characters of each bold.
std::unique_ptr<QTextEdit> openTextEdit(int paragraphs)
{
    auto edit = std::make_unique<QTextEdit>();
    QTextCursor cursor(edit->document());
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    const QList<DocumentNodePtr> nodes = benchParagraphs(paragraphs);
    for (qsizetype i = 0; i < nodes.size(); ++i) {
        const QString text = static_cast<const ParagraphNode &>(*nodes[i]).text().text();
        if (i > 0)
            cursor.insertBlock();
        cursor.insertText(text.left(6), bold);
        cursor.insertText(text.mid(6), QTextCharFormat());
    }
    showOnScreen(*edit);
    return edit;
}

// Setting the cursor scrolls it into view, as the editor's caret is. The text is laid out to
// its end first, as it is once a person has waited a moment: QTextEdit lays out the rest of a
// long text in the background, and the rows would time that.
void placeTextEditCaret(QTextEdit &edit, int paragraphs)
{
    QTextDocument &document = *edit.document();
    benchmark::DoNotOptimize(document.documentLayout()->blockBoundingRect(document.lastBlock()));
    QTextCursor cursor(edit.document()->findBlockByNumber(paragraphs / 2));
    cursor.movePosition(QTextCursor::Right, QTextCursor::MoveAnchor, 10);
    edit.setTextCursor(cursor);
    edit.ensureCursorVisible();
    QApplication::processEvents();
}

// Per keystroke, or per second at rest: what the control painted.
void reportPaints(benchmark::State &state, const PaintCounter &paints, double per)
{
    state.counters["paints"] = double(paints.events) / per;
    state.counters["painted_px"] = double(paints.pixels) / per;
}

void keystrokes(benchmark::State &state, QWidget &target)
{
    PaintCounter paints(target);
    bool insert = true;
    for (auto _ : state) {
        typeOrDelete(target, insert);
        insert = !insert;
    }
    reportPaints(state, paints, double(state.iterations()));
    if (paints.events == 0)
        state.SkipWithError("the keystrokes painted nothing");
}

void editorKeystroke(benchmark::State &state, int paragraphs)
{
    EditorUnderTest under(paragraphs);
    auto control = under.open();
    if (!under.placeCaretInView(*control)) {
        state.SkipWithError("the caret is not in view");
        return;
    }
    keystrokes(state, *control);
}

void textEditKeystroke(benchmark::State &state, int paragraphs)
{
    auto edit = openTextEdit(paragraphs);
    placeTextEditCaret(*edit, paragraphs);
    keystrokes(state, *edit);
}

// The share of a core the control takes while it sits with its caret blinking.
void idle(benchmark::State &state, QWidget &target)
{
    waitMs(kIdleMs / 4);
    PaintCounter paints(target);
    double seconds = 0.0;
    double cpu = 0.0;
    for (auto _ : state) {
        const double before = processCpuSeconds();
        waitMs(kIdleMs);
        cpu += processCpuSeconds() - before;
        seconds += kIdleMs / 1000.0;
    }
    state.counters["unit:%core"] = 100.0 * cpu / seconds;
    reportPaints(state, paints, seconds);
    if (paints.events == 0)
        state.SkipWithError("the caret did not blink");
}

void editorIdle(benchmark::State &state, int paragraphs)
{
    EditorUnderTest under(paragraphs);
    auto control = under.open();
    if (!under.placeCaretInView(*control)) {
        state.SkipWithError("the caret is not in view");
        return;
    }
    idle(state, *control);
}

void textEditIdle(benchmark::State &state, int paragraphs)
{
    auto edit = openTextEdit(paragraphs);
    placeTextEditCaret(*edit, paragraphs);
    idle(state, *edit);
}

// A paste is done once a person sees it: the events run until the control painted.
void untilPainted(const PaintCounter &paints)
{
    QElapsedTimer waited;
    waited.start();
    while (paints.events == 0 && waited.elapsed() < 1000)
        QApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
}

void editorPaste(benchmark::State &state, int paragraphs)
{
    EditorUnderTest under(paragraphs);
    auto control = under.open();
    const AttributedText original = static_cast<ParagraphNode &>(*under.middle()).text();
    if (!under.placeCaretInView(*control)) {
        state.SkipWithError("the caret is not in view");
        return;
    }
    QApplication::clipboard()->setText(pastedParagraphs(QStringLiteral("\n\n")));
    PaintCounter paints(*control);
    for (auto _ : state) {
        sendKey(*control, Qt::Key_V, QString(), Qt::ControlModifier);
        untilPainted(paints);
        state.PauseTiming();
        if (under.document.nodes().size() != paragraphs + kPastedParagraphs) {
            state.SkipWithError("the paste did not reach the document");
            break;
        }
        if (paints.events == 0) {
            state.SkipWithError("the paste painted nothing");
            break;
        }
        paints.reset();
        under.undoPaste(original);
        QApplication::processEvents();
        paints.reset();
        state.ResumeTiming();
    }
}

void textEditPaste(benchmark::State &state, int paragraphs)
{
    auto edit = openTextEdit(paragraphs);
    placeTextEditCaret(*edit, paragraphs);
    QApplication::clipboard()->setText(pastedParagraphs(QStringLiteral("\n")));
    PaintCounter paints(*edit);
    for (auto _ : state) {
        const int start = edit->textCursor().position();
        sendKey(*edit, Qt::Key_V, QString(), Qt::ControlModifier);
        untilPainted(paints);
        state.PauseTiming();
        paints.reset();
        QTextCursor pasted = edit->textCursor();
        pasted.setPosition(start, QTextCursor::KeepAnchor);
        pasted.removeSelectedText();
        edit->setTextCursor(pasted);
        QApplication::processEvents();
        state.ResumeTiming();
    }
}

void editorOpen(benchmark::State &state, int paragraphs)
{
    EditorUnderTest under(paragraphs);
    for (auto _ : state) {
        auto control = under.open();
        state.PauseTiming();
        if (under.editor.document().nodes().isEmpty() || control->documentLayout().height() == 0)
            state.SkipWithError("the document was not laid out");
        control.reset();
        QApplication::processEvents();
        state.ResumeTiming();
    }
}

void textEditOpen(benchmark::State &state, int paragraphs)
{
    for (auto _ : state) {
        auto edit = openTextEdit(paragraphs);
        state.PauseTiming();
        edit.reset();
        QApplication::processEvents();
        state.ResumeTiming();
    }
}

// The figure, then its QTextEdit peer, so that the two run in turn.
template<typename Figure, typename Peer>
void registerPair(const std::string &name, int paragraphs, Figure figure, Peer peer,
                  benchmark::TimeUnit unit, int iterations = 0)
{
    const std::string row = name + "/" + std::to_string(paragraphs);
    // Every row carries every counter: the CSV's columns are fixed at its first row. A negative
    // unit counter says the row's figure is not in that unit.
    const auto withCounters = [](auto measure) {
        return [measure](benchmark::State &state, int count) {
            state.counters["paints"] = 0;
            state.counters["painted_px"] = 0;
            state.counters["unit:%core"] = -1;
            if (const std::string problem = screenProblem(); !problem.empty()) {
                state.SkipWithError(problem.c_str());
                return;
            }
            measure(state, count);
        };
    };
    auto *mine =
        benchmark::RegisterBenchmark(row.c_str(), withCounters(figure), paragraphs)->Unit(unit);
    auto *theirs =
        benchmark::RegisterBenchmark((row + "~qtextedit").c_str(), withCounters(peer), paragraphs)
            ->Unit(unit);
    if (iterations > 0) {
        mine->Iterations(iterations);
        theirs->Iterations(iterations);
    }
}

} // namespace

int main(int argc, char **argv)
{
    defaultPlatform();
    QApplication application(argc, argv);
    for (const int paragraphs : {1000, 10000, 50000})
        registerPair("editor_control_keystroke", paragraphs, editorKeystroke, textEditKeystroke,
                     benchmark::kMicrosecond);
    for (const int paragraphs : {1000, 10000})
        registerPair("editor_control_idle", paragraphs, editorIdle, textEditIdle,
                     benchmark::kMillisecond, 2);
    for (const int paragraphs : {1000, 10000, 50000})
        registerPair("editor_control_paste_200", paragraphs, editorPaste, textEditPaste,
                     benchmark::kMillisecond);
    for (const int paragraphs : {1000, 50000})
        registerPair("editor_control_open", paragraphs, editorOpen, textEditOpen,
                     benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
