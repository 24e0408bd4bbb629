#pragma once

#include "features/ekyc/document_capture/domain/utils_scanner.h"

#include <QImage>
#include <QObject>

#include <functional>
#include <optional>

namespace tovra {
class FaceDetector;
class TextRecognizer;
} // namespace tovra

namespace tovra::ekyc {

/// Analyses the camera's frames one at a time for one card side and arms the automatic capture
/// when a frame shows that side; frames arriving during an analysis are dropped.
class DocumentFrameLoop final : public QObject
{
    Q_OBJECT

public:
    using KindProvider = std::function<std::optional<account::DocumentType>()>;

    /// The recogniser and detector outlive the loop.
    DocumentFrameLoop(bool isFront, TextRecognizer &recognizer, FaceDetector &detector,
                      KindProvider kind, int sensorOrientation = 0, QObject *parent = nullptr);

    [[nodiscard]] bool isFront() const { return m_isFront; }
    [[nodiscard]] bool isProcessing() const { return m_isProcessing; }
    [[nodiscard]] bool isStopped() const { return m_isStopped; }
    [[nodiscard]] bool detected() const { return m_detected; }
    [[nodiscard]] int missCount() const { return m_missCount; }
    [[nodiscard]] const std::optional<ExtractFrontOutPut> &frontOutput() const
    {
        return m_frontOutput;
    }
    [[nodiscard]] const std::optional<ExtractBackOutPut> &backOutput() const
    {
        return m_backOutput;
    }

    void imageListener(const QImage &frame);
    /// Pauses analysis while a picture is taken.
    void setStopped(bool stopped) { m_isStopped = stopped; }
    /// After a retake: live again and disarmed; the count and outputs stay.
    void resume();

    /// The arming rule for one analysed frame.
    void applyAnalysis(bool accepted);

    [[nodiscard]] static bool acceptFront(bool faceFound, const ExtractFrontOutPut &output);
    [[nodiscard]] static bool acceptBack(bool faceFound, const ExtractBackOutPut &output);

Q_SIGNALS:
    /// `detected` changed.
    void refreshed();
    /// One frame's analysis is over and the next may start.
    void frameDone();

private:
    [[nodiscard]] QCoro::Task<> analyse(QImage frame);
    /// The side's output when the frame shows it.
    [[nodiscard]] QCoro::Task<std::optional<ExtractFrontOutPut>> analyseFront(QImage frame);
    [[nodiscard]] QCoro::Task<std::optional<ExtractBackOutPut>> analyseBack(QImage frame);

    bool m_isFront;
    TextRecognizer &m_recognizer;
    FaceDetector &m_detector;
    KindProvider m_kind;
    int m_sensorOrientation;
    bool m_isProcessing = false;
    bool m_isStopped = false;
    bool m_detected = false;
    int m_missCount = 0;
    std::optional<ExtractFrontOutPut> m_frontOutput;
    std::optional<ExtractBackOutPut> m_backOutput;
};

} // namespace tovra::ekyc
