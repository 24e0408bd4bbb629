/*
 * Checks how a shown SuperEditor keeps its composer, caret overlay and layout presenter in step
 * with selection, focus and document. The tests build an EditorWidget, which wires a document,
 * editor and composer into a live control, then change the composer's selection or the control's
 * focus and read the result back. LayoutFixture::settle() stands between a change of focus and the
 * check that depends on it. The last test saves a picture of a mixed document and compares it with
 * nothing.
 */
#include "document_editor/core/document_editor.h"
#include "document_editor/ui/default_component_builders.h"
#include "document_editor/ui/single_column_document_layout.h"
#include "document_editor/ui/super_editor.h"
#include "editor_layout_fixture.h"
#include "editor_test_fixture.h"
#include "support/screenshot_folder.h"

#include <QApplication>

#include <gtest/gtest.h>

namespace tovra::document_editor::test {
namespace {

struct EditorWidget
{
    explicit EditorWidget(QList<DocumentNodePtr> nodes,
                          DocumentGestureMode mode = DocumentGestureMode::mouse)
        : document(std::move(nodes))
    {
        SuperEditor::Args args;
        args.editor = &editor;
        args.composer = &composer;
        args.stylesheet = testStylesheet();
        args.gestureMode = mode;
        args.componentBuilders = defaultComponentBuilders();
        // Focus puts a caret into a document without a selection, so the tests decide themselves
        // when it arrives.
        args.autofocus = false;
        control = std::make_unique<SuperEditor>(std::move(args));
        control->resize(360, 480);
        control->show();
        LayoutFixture::settle();
    }

    // Members are destroyed in reverse order, so the control goes first, while the editor and
    // composer it was given still exist. The editor is built on the document, which therefore
    // stands before it.
    MutableDocument document;
    DocumentEditor editor{document};
    DocumentComposer composer;
    std::unique_ptr<SuperEditor> control;
};

AttributedText styled(const QString &text, const QList<Span> &spans)
{
    return textOf(text, spans);
}

TEST(SuperEditor, ShowsTheCaretOnlyWhenFocusedInMouseMode)
{
    for (const auto mode :
         {DocumentGestureMode::mouse, DocumentGestureMode::iOS, DocumentGestureMode::android}) {
        EditorWidget w({paragraph("a", "x")}, mode);
        // Qt gives keyboard focus only within the active window, so the window is activated first.
        w.control->activateWindow();
        w.control->setFocus();
        LayoutFixture::settle();
        EXPECT_EQ(w.control->shouldDocumentShowCaret(), mode == DocumentGestureMode::mouse);
        w.control->clearFocus();
        LayoutFixture::settle();
        EXPECT_FALSE(w.control->shouldDocumentShowCaret());
    }
}

TEST(SuperEditor, TypingStylesFollowTheCharacterBeforeTheCaret)
{
    EditorWidget w({std::make_shared<ParagraphNode>("a", styled("ab", {{"bold", 1, 1}})),
                    std::make_shared<ParagraphNode>("b", styled("xy", {{"bold", 0, 0}})),
                    paragraph("e", "")});
    struct Case
    {
        DocumentPosition caret;
        AttributionSet expected;
    };
    // Offsets are caret positions: in "xy" with a bold x, offset 1 stands after x and gives bold,
    // offset 2 after y and gives nothing. Since these two cases run in turn, they also show that
    // the earlier styles are cleared.
    const Case cases[] = {{at("a", 2), {boldAttribution()}},
                          {at("a", 0), {boldAttribution()}},
                          {at("b", 1), {boldAttribution()}},
                          {at("b", 2), {}},
                          {at("e", 0), {}}};
    for (const Case &testCase : cases) {
        w.composer.setSelection(DocumentSelection::collapsed(testCase.caret));
        EXPECT_EQ(w.composer.preferences().styles(), testCase.expected)
            << testCase.caret.toString().toStdString();
    }
    // Moving only the base keeps the styles the user toggled.
    w.composer.setSelection(DocumentSelection::collapsed(at("a", 1)));
    // The caret after the plain "a" left no styles, so the toggle leaves italics alone. The next
    // selection keeps the extent at 1; styles taken from the text again would lose the italics.
    w.composer.preferences().toggleStyles({italicsAttribution()});
    w.composer.setSelection(DocumentSelection{at("a", 0), at("a", 1)});
    EXPECT_EQ(w.composer.preferences().styles(), AttributionSet{italicsAttribution()});
}

TEST(SuperEditor, FocusRestoresTheLastSelectionOrPutsTheCaretAtTheEnd)
{
    EditorWidget w({paragraph("a", "Cổ phiếu"), paragraph("b", "Cuối")});
    w.control->activateWindow();
    w.control->setFocus();
    LayoutFixture::settle();
    EXPECT_EQ(w.composer.selection(), DocumentSelection::collapsed(at("b", 4)));

    w.composer.setSelection(DocumentSelection{at("a", 1), at("a", 3)});
    w.control->clearFocus();
    // Cleared after the focus has gone, so the composer holds nothing when focus returns and the
    // control has to bring back the range it remembered.
    w.composer.clearSelection();
    w.control->setFocus();
    LayoutFixture::settle();
    EXPECT_EQ(w.composer.selection(), (DocumentSelection{at("a", 1), at("a", 3)}));

    // A selection already present when focus arrives stays.
    w.control->clearFocus();
    // Differs from the remembered range 1..3, so a restore that overwrote it would fail the check
    // below.
    w.composer.setSelection(DocumentSelection::collapsed(at("a", 2)));
    w.control->setFocus();
    LayoutFixture::settle();
    EXPECT_EQ(w.composer.selection(), DocumentSelection::collapsed(at("a", 2)));
}

TEST(SuperEditor, TheCaretStandsAtTheExtentAndMovesWithTheText)
{
    EditorWidget w({paragraph("a", "Cổ phiếu ngân hàng"), paragraph("b", "Cuối")});
    // Base and extent differ, so a caret drawn at the base would not match the rectangle for
    // offset 5.
    w.composer.setSelection(DocumentSelection{at("a", 0), at("a", 5)});
    LayoutFixture::settle();
    const CaretDocumentOverlay &overlay = *w.control->caretOverlay();
    ASSERT_TRUE(overlay.caretRect());
    EXPECT_EQ(*overlay.caretRect(), *w.control->documentLayout().getRectForPosition(at("a", 5)));
    EXPECT_TRUE(overlay.blinkController().isVisible());
    w.composer.clearSelection();
    LayoutFixture::settle();
    EXPECT_FALSE(overlay.caretRect());
    EXPECT_FALSE(overlay.blinkController().isBlinking());
}

TEST(SuperEditor, NewEditorClearsTheSelectionAndRebuildsThePresenter)
{
    // The document the control is moved to outlives the control, as an editor's document does.
    MutableDocument other({paragraph("z", "hai")});
    DocumentEditor otherEditor(other);
    EditorWidget w({paragraph("a", "một")});
    w.composer.setSelection(DocumentSelection::collapsed(at("a", 1)));
    // Kept to compare addresses; it must not be dereferenced after setEditor(), which replaces the
    // presenter.
    SingleColumnLayoutPresenter *before = &w.control->layoutPresenter();
    w.control->setEditor(otherEditor);
    EXPECT_FALSE(w.composer.selection());
    EXPECT_NE(&w.control->layoutPresenter(), before);
    EXPECT_TRUE(w.control->documentLayout().getComponentByNodeId("z"));
}

TEST(SuperEditor, Screenshot)
{
    auto hashtags = paragraph("h", "Theo dõi #VNM và #FPT trong tuần này");
    // Span ends are inclusive: 0..9 covers "Thị trường" and 30..40 covers "thanh khoản".
    EditorWidget w({std::make_shared<ParagraphNode>(
                        "p", styled("Thị trường hôm nay tăng mạnh, thanh khoản cải thiện rõ.",
                                    {{"bold", 0, 9}, {"italics", 30, 40}})),
                    hashtags, ListItemNode::unordered("u1", AttributedText("Ngân hàng dẫn dắt")),
                    ListItemNode::unordered("u2", AttributedText("Chứng khoán hồi phục")),
                    ListItemNode::ordered("o1", AttributedText("Mua VNM")),
                    ListItemNode::ordered("o2", AttributedText("Giữ FPT")),
                    std::make_shared<HorizontalRuleNode>("hr"),
                    paragraph("e", "Chúc nhà đầu tư thành công!")});
    w.control->setFocus();
    // Runs from the # of "#VNM" to the end of "Ngân hàng", so the picture shows a selection that
    // crosses from a paragraph into a list item.
    w.composer.setSelection(DocumentSelection{at("h", 9), at("u1", 9)});
    LayoutFixture::settle();
    const QImage shot = w.control->grab().toImage();
    EXPECT_TRUE(
        shot.save(tovra::test::screenshotFolder() + QStringLiteral("/document_editor.png")));
}

} // namespace
} // namespace tovra::document_editor::test
