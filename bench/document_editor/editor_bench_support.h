#pragma once

#include "bench_screen.h"
#include "document_editor/attributed/attributed_text.h"
#include "document_editor/core/mutable_document.h"
#include "document_editor/core/stylesheet.h"

#include <QList>
#include <QObject>
#include <QPointer>

#include <memory>

class QWidget;

namespace tovra::document_editor {
class SuperEditor;
struct DocumentPosition;
} // namespace tovra::document_editor

namespace tovra::document_editor::bench {

/// 14 px text with 1.5 line height, padded 16 on every side; bold drawn bold.
[[nodiscard]] std::shared_ptr<const Stylesheet> benchStylesheet();
/// The benchmarks' document: paragraphs of a market note, each with its first six characters
/// bold and ending in a hashtag; keystrokes go to the middle one.
inline constexpr int kParagraphs = 200;
inline constexpr int kEditedParagraph = 100;
[[nodiscard]] QList<DocumentNodePtr> benchParagraphs(int count = kParagraphs);

/// The phone's screen the rows run at, as a person holds it.
inline constexpr int kScreenWidth = 540;
inline constexpr int kScreenHeight = 1080;

/// The paint events the widgets of one window receive, and the area they were asked to paint.
class PaintCounter final : public QObject
{
public:
    explicit PaintCounter(const QWidget &window);
    ~PaintCounter() override;

    void reset() { events = pixels = 0; }
    long events = 0;
    long pixels = 0;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QPointer<const QWidget> m_window;
};

using tovra::bench::defaultPlatform;
using tovra::bench::screenProblem;

/// Runs the event loop for `ms`, as a person waits.
void waitMs(int ms);
/// The CPU time this process has used so far.
[[nodiscard]] double processCpuSeconds();
/// Scrolls the editor as far as a person would to see the caret at `position` in the middle of
/// the viewport, then lets the layout settle; false when the caret is still out of view.
[[nodiscard]] bool scrollCaretIntoView(SuperEditor &control, const DocumentPosition &position);

} // namespace tovra::document_editor::bench
