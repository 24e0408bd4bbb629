#pragma once

#include "features/account/data/document_type.h"

#include <QCoroTask>
#include <QImage>
#include <QString>

#include <optional>

namespace tovra {
class FaceDetector;
class TextRecognizer;
} // namespace tovra

namespace tovra::ekyc {

/// What the device read off a card front; texts exactly as matched.
struct ExtractFrontOutPut
{
    std::optional<account::DocumentType> documentType;
    std::optional<QString> id;
    std::optional<QString> birthDay;
    std::optional<QString> expiry;

    bool operator==(const ExtractFrontOutPut &) const = default;
};

/// What the device read off a card back: the issue date or year as matched.
struct ExtractBackOutPut
{
    std::optional<account::DocumentType> documentType;
    std::optional<QString> created;

    bool operator==(const ExtractBackOutPut &) const = default;
};

/// The on-device reading of identity cards. Every rule works on the recognised words joined
/// without separators, so a number may run across neighbouring words.
class UtilsScanner
{
public:
    [[nodiscard]] static std::optional<QString> detectID(const QString &text,
                                                         std::optional<account::DocumentType> kind);
    [[nodiscard]] static std::optional<QString>
    detectBirthDay(const QString &text, std::optional<account::DocumentType> kind);
    /// The second date of the front; none with fewer than two.
    [[nodiscard]] static std::optional<QString>
    detectExpiry(const QString &text, std::optional<account::DocumentType> kind);
    [[nodiscard]] static std::optional<QString>
    detectCreated(const QString &text, std::optional<account::DocumentType> kind);

    [[nodiscard]] static ExtractFrontOutPut extractFront(const QString &text,
                                                         std::optional<account::DocumentType> kind);
    [[nodiscard]] static ExtractBackOutPut extractBack(const QString &text,
                                                       std::optional<account::DocumentType> kind);

    /// The picture's turn for a sensor orientation: 0, 90, 180, else 270.
    [[nodiscard]] static int rotationFor(int sensorOrientation);

    /// The picture turned upright for its sensor.
    [[nodiscard]] static QImage uprightImage(const QImage &frame, int sensorOrientation);

    [[nodiscard]] static QCoro::Task<ExtractFrontOutPut>
    extractFrontFromCamera(TextRecognizer &recognizer, QImage frame, int sensorOrientation,
                           std::optional<account::DocumentType> kind);
    [[nodiscard]] static QCoro::Task<ExtractBackOutPut>
    extractBackFromCamera(TextRecognizer &recognizer, QImage frame, int sensorOrientation,
                          std::optional<account::DocumentType> kind);
    [[nodiscard]] static QCoro::Task<bool>
    extractFaceFromCamera(FaceDetector &detector, QImage frame, int sensorOrientation);
};

} // namespace tovra::ekyc
