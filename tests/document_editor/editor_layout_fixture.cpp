/*
 * Builds a document with the real selection styler, presenter and layout widget, so tests can
 * check what is drawn. Each part is made from the ones before it, which fixes the order of the
 * members. The widget is shown alone at full height or inside a scroll window, and events are then
 * pumped so that posted layout work runs. Scrolling pumps events too, but setting a selection does
 * not, so a test that looks at the widget afterwards calls settle itself.
 */
#include "editor_layout_fixture.h"

#include "document_editor/ui/default_component_builders.h"
#include "document_editor/ui/single_column_document_layout.h"

#include <QApplication>
#include <QScrollBar>

namespace tovra::document_editor::test {

std::shared_ptr<const Stylesheet> testStylesheet()
{
    TextStyle base;
    base.fontSize = 16.0;
    base.lineHeight = 1.5;
    base.color = QColor(0x22, 0x31, 0x3F);
    // The rule keeps its own copy of base, because the stylesheet runs it after this function has
    // returned.
    const StyleRule everyBlock{BlockSelector::all(), [base](const auto &, const auto &) {
                                   return StyleMap{
                                       {kTextStyleKey, base},
                                       {kPaddingKey, CascadingPadding::symmetric(16.0, 4.0)}};
                               }};
    const InlineTextStyler inlineStyler = [](const AttributionSet &attributions,
                                             const TextStyle &style) {
        TextStyle result = style;
        for (const Attribution &attribution : attributions) {
            if (attribution == boldAttribution())
                result.fontWeight = 700;
            else if (attribution == italicsAttribution())
                result.italic = true;
            else if (attribution.id == QLatin1String("hashtag"))
                result.color = QColor(0x2F, 0x8B, 0xCB);
        }
        return result;
    };
    return std::make_shared<const Stylesheet>(Stylesheet{{everyBlock}, inlineStyler});
}

LayoutFixture::LayoutFixture(QList<DocumentNodePtr> nodes, int width)
    : LayoutFixture(std::move(nodes), width, 0)
{}

LayoutFixture::LayoutFixture(QList<DocumentNodePtr> nodes, int width, int viewportHeight)
    : document(std::move(nodes))
    , selectionStyler(std::make_shared<SingleColumnLayoutSelectionStyler>(
          document, composer.selectionNotifier()))
    , presenter(std::make_unique<SingleColumnLayoutPresenter>(
          document, defaultComponentBuilders(),
          StylePhases{std::make_shared<SingleColumnStylesheetStyler>(testStylesheet()),
                      std::make_shared<SingleColumnLayoutCustomComponentStyler>(),
                      selectionStyler}))
    , layout(std::make_unique<SingleColumnDocumentLayout>(*presenter, defaultComponentBuilders()))
{
    // A height of 0, which the two-argument constructor passes on, means no scroll window: the
    // layout is then a window of its own.
    if (viewportHeight > 0) {
        viewport = std::make_unique<QScrollArea>();
        viewport->setFrameShape(QFrame::NoFrame);
        viewport->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        viewport->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        viewport->setWidgetResizable(true);
        viewport->setWidget(layout.get());
        viewport->resize(width, viewportHeight);
        viewport->show();
    } else {
        // No scroll area sizes the widget here, so it gets the full height its content needs at
        // this width.
        layout->resize(width, layout->heightForWidth(width));
        layout->show();
    }
    settle();
}

LayoutFixture::~LayoutFixture()
{
    // The window hands the layout back: it is this fixture's to delete.
    if (viewport)
        (void)viewport->takeWidget();
    viewport.reset();
    // The layout was built on the presenter, so it goes before the presenter is disposed.
    layout.reset();
    presenter->dispose();
}

void LayoutFixture::select(const DocumentPosition &base, const DocumentPosition &extent)
{
    composer.setSelection(DocumentSelection{base, extent});
}

void LayoutFixture::scrollTo(int y)
{
    // Needs a fixture built with a positive viewportHeight, as there is no viewport otherwise. The
    // scroll bar limits y to its range.
    viewport->verticalScrollBar()->setValue(y);
    settle();
}

void LayoutFixture::settle()
{
    // Handling one event can post another, such as a resize that asks for a new layout, so the
    // queue is run more than once.
    for (int i = 0; i < 3; ++i)
        QApplication::processEvents();
}

} // namespace tovra::document_editor::test
