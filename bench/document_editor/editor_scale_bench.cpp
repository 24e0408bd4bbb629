// The assembled editor control at 1,000, 10,000 and 50,000 paragraphs, each figure beside a
// QTextEdit holding the same text, run in turn in this program:
// - a keystroke as a user types it (a letter and a Backspace in turn, in the middle paragraph),
//   the events it posted included;
// - pasting 200 paragraphs from the clipboard with the shortcut, into the middle paragraph;
// - opening a document: building the control, showing it and running what that posted.
// Goals: a keystroke under 0.5 ms at 1,000 paragraphs and at most twice QTextEdit's, growing
// no faster than the document; a paste of 200 paragraphs into 1,000 under 50 ms; opening
// 1,000 paragraphs under 50 ms.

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

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QTextBlock>
#include <QTextEdit>

#include <string>

namespace {

using namespace tovra::document_editor;
using namespace tovra::document_editor::bench;

constexpr int kPastedParagraphs = 200;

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
        control->resize(360, 640);
        control->show();
        control->activateWindow();
        control->setFocus();
        QApplication::processEvents();
        return control;
    }

    void placeCaret()
    {
        composer.setSelection(
            DocumentSelection::collapsed(DocumentPosition{middle()->id(), TextNodePosition{10}}));
        QApplication::processEvents();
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
    edit->resize(360, 640);
    edit->show();
    edit->activateWindow();
    edit->setFocus();
    QApplication::processEvents();
    return edit;
}

void placeTextEditCaret(QTextEdit &edit, int paragraphs)
{
    QTextCursor cursor(edit.document()->findBlockByNumber(paragraphs / 2));
    cursor.movePosition(QTextCursor::Right, QTextCursor::MoveAnchor, 10);
    edit.setTextCursor(cursor);
    QApplication::processEvents();
}

void editorKeystroke(benchmark::State &state, int paragraphs)
{
    EditorUnderTest under(paragraphs);
    auto control = under.open();
    under.placeCaret();
    bool insert = true;
    for (auto _ : state) {
        typeOrDelete(*control, insert);
        insert = !insert;
    }
}

void textEditKeystroke(benchmark::State &state, int paragraphs)
{
    auto edit = openTextEdit(paragraphs);
    placeTextEditCaret(*edit, paragraphs);
    bool insert = true;
    for (auto _ : state) {
        typeOrDelete(*edit, insert);
        insert = !insert;
    }
}

void editorPaste(benchmark::State &state, int paragraphs)
{
    EditorUnderTest under(paragraphs);
    auto control = under.open();
    const AttributedText original = static_cast<ParagraphNode &>(*under.middle()).text();
    under.placeCaret();
    QApplication::clipboard()->setText(pastedParagraphs(QStringLiteral("\n\n")));
    for (auto _ : state) {
        sendKey(*control, Qt::Key_V, QString(), Qt::ControlModifier);
        state.PauseTiming();
        if (under.document.nodes().size() != paragraphs + kPastedParagraphs) {
            state.SkipWithError("the paste did not reach the document");
            break;
        }
        under.undoPaste(original);
        state.ResumeTiming();
    }
}

void textEditPaste(benchmark::State &state, int paragraphs)
{
    auto edit = openTextEdit(paragraphs);
    placeTextEditCaret(*edit, paragraphs);
    QApplication::clipboard()->setText(pastedParagraphs(QStringLiteral("\n")));
    for (auto _ : state) {
        const int start = edit->textCursor().position();
        sendKey(*edit, Qt::Key_V, QString(), Qt::ControlModifier);
        state.PauseTiming();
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
                  benchmark::TimeUnit unit)
{
    const std::string row = name + "/" + std::to_string(paragraphs);
    benchmark::RegisterBenchmark(row.c_str(), figure, paragraphs)->Unit(unit);
    benchmark::RegisterBenchmark((row + "~qtextedit").c_str(), peer, paragraphs)->Unit(unit);
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    for (const int paragraphs : {1000, 10000, 50000})
        registerPair("editor_control_keystroke", paragraphs, editorKeystroke, textEditKeystroke,
                     benchmark::kMicrosecond);
    for (const int paragraphs : {1000, 50000})
        registerPair("editor_control_paste_200", paragraphs, editorPaste, textEditPaste,
                     benchmark::kMillisecond);
    registerPair("editor_control_open", 1000, editorOpen, textEditOpen, benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
