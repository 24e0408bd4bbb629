/*
 * Decides from live frames whether the wanted card side is in view. `imageListener` starts
 * `analyse`, which runs face detection and text reading together, stores an accepted output and
 * passes the verdict to `applyAnalysis`. `m_isProcessing` stays set from the start until just
 * before `frameDone`, so one loop never has two analyses running.
 */
#include "features/ekyc/document_capture/domain/document_frame_loop.h"

#include "core/debug_log.h"
#include "core/launch.h"

#include <QPointer>
#include <QTimer>

#include <QCoroTimer>

namespace tovra::ekyc {

DocumentFrameLoop::DocumentFrameLoop(bool isFront, TextRecognizer &recognizer,
                                     FaceDetector &detector, KindProvider kind,
                                     int sensorOrientation, QObject *parent)
    : QObject(parent)
    , m_isFront(isFront)
    , m_recognizer(recognizer)
    , m_detector(detector)
    , m_kind(std::move(kind))
    , m_sensorOrientation(sensorOrientation)
{}

bool DocumentFrameLoop::acceptFront(bool faceFound, const ExtractFrontOutPut &output)
{
    if (!faceFound || !output.id)
        return false;
    // A `cmnd` front passes on face and number alone; any other kind, or none, also needs a birth
    // date.
    return output.documentType == account::DocumentType::cmnd || output.birthDay.has_value();
}

bool DocumentFrameLoop::acceptBack(bool faceFound, const ExtractBackOutPut &output)
{
    // A face suggests the front is showing, so it rejects the frame even when a date was read.
    return !faceFound && output.created.has_value();
}

void DocumentFrameLoop::imageListener(const QImage &frame)
{
    if (m_isProcessing || m_isStopped)
        return;
    // Set before the launch, because the task already runs up to its first suspension inside that
    // call.
    m_isProcessing = true;
    launch(this, analyse(frame));
}

void DocumentFrameLoop::resume()
{
    m_isStopped = false;
    m_detected = false;
}

void DocumentFrameLoop::applyAnalysis(bool accepted)
{
    if (m_detected && !accepted) {
        // Tested before counting: from 0, four misses raise the count to 4 and the fifth disarms.
        // Accepted frames in between do not lower the count, so the misses need not be
        // consecutive.
        if (m_missCount > 3) {
            m_missCount = 0;
            m_detected = false;
            Q_EMIT refreshed();
        } else {
            ++m_missCount;
        }
    }
    if (!m_detected && accepted) {
        m_detected = true;
        if (m_isFront)
            m_missCount = 0;
        Q_EMIT refreshed();
    }
}

QCoro::Task<std::optional<ExtractFrontOutPut>> DocumentFrameLoop::analyseFront(QImage frame)
{
    const std::optional<account::DocumentType> kind = m_kind ? m_kind() : std::nullopt;
    // Both run at once on the same frame.
    auto face = UtilsScanner::extractFaceFromCamera(m_detector, frame, m_sensorOrientation);
    auto text =
        UtilsScanner::extractFrontFromCamera(m_recognizer, frame, m_sensorOrientation, kind);
    // The loop may be gone from here on (its page closed): no member is touched.
    const bool faceFound = co_await std::move(face);
    const ExtractFrontOutPut output = co_await std::move(text);
    if (!acceptFront(faceFound, output))
        co_return std::nullopt;
    co_return output;
}

QCoro::Task<std::optional<ExtractBackOutPut>> DocumentFrameLoop::analyseBack(QImage frame)
{
    // An empty provider counts as no kind. As for the front, members are read only before the
    // first `co_await`.
    const std::optional<account::DocumentType> kind = m_kind ? m_kind() : std::nullopt;
    auto face = UtilsScanner::extractFaceFromCamera(m_detector, frame, m_sensorOrientation);
    auto text = UtilsScanner::extractBackFromCamera(m_recognizer, frame, m_sensorOrientation, kind);
    const bool faceFound = co_await std::move(face);
    const ExtractBackOutPut output = co_await std::move(text);
    if (!acceptBack(faceFound, output))
        co_return std::nullopt;
    co_return output;
}

QCoro::Task<> DocumentFrameLoop::analyse(QImage frame)
{
    // Becomes null if the loop is deleted during an await, so it is checked after each one before
    // members are used.
    const QPointer<DocumentFrameLoop> self(this);
    std::optional<ExtractFrontOutPut> front;
    std::optional<ExtractBackOutPut> back;
    try {
        if (m_isFront) {
            auto analysis = analyseFront(frame);
            front = co_await std::move(analysis);
        } else {
            auto analysis = analyseBack(frame);
            back = co_await std::move(analysis);
        }
    } catch (const std::exception &error) {
        // An unreadable frame or a failing recogniser counts as a rejected frame; the loop
        // must go on either way.
        debugLog(QStringLiteral("frame analysis failed: ") + QString::fromUtf8(error.what()));
    }
    if (!self)
        co_return;
    // A rejected frame leaves the last accepted output in place.
    if (front)
        m_frontOutput = front;
    if (back)
        m_backOutput = back;
    applyAnalysis(front || back);
    // Gives the event loop a turn before the next frame is admitted, even if the analysis finished
    // without suspending.
    co_await QCoro::sleepFor(std::chrono::milliseconds(0));
    if (!self)
        co_return;
    m_isProcessing = false;
    Q_EMIT frameDone();
}

} // namespace tovra::ekyc
