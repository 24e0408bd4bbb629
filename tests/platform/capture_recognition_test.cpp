/*
 * Runs text recognition and face detection on drawn and stored identity pictures, then the picture
 * helpers and the file-backed camera on temporary files. Recognition gives flattened text, which
 * is searched for a number or a date, and detection gives a count of faces. The helpers and the
 * camera hand over their results as files on disk, which the tests load again to compare sizes.
 */
#include "platform/camera/camera_source.h"
#include "platform/camera/image_helper.h"
#include "platform/face/face_detector.h"
#include "platform/ocr/text_recognizer.h"
#include "support/identity_card_images.h"
#include "support/run_task.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace tovra::test {
namespace {

// Recognition is slow on a busy machine; this only bounds a hang.
constexpr int kRecognitionLimitMs = 60000;

// Searches for the two values instead of comparing the whole text, so misread letters elsewhere on
// the card do not matter.
TEST(TesseractTextRecognizer, ReadsTheNumberAndDatesOfARenderedCard)
{
    TesseractTextRecognizer recognizer;
    const QString flat = flattenRecognizedText(
        runTask(recognizer.processImage(identityCardFront()), kRecognitionLimitMs));
    EXPECT_TRUE(flat.contains(QStringLiteral("001099012345"))) << flat.toStdString();
    EXPECT_TRUE(flat.contains(QStringLiteral("15/08/1995"))) << flat.toStdString();
}

// A null picture must end in an exception, not in empty text that would look like a card without
// writing.
TEST(TesseractTextRecognizer, AnEmptyPictureFails)
{
    TesseractTextRecognizer recognizer;
    EXPECT_ANY_THROW(runTask(recognizer.processImage(QImage())));
}

// At least one face is enough where there is one, as a detector may report the same face twice.
// The back must give exactly zero.
TEST(OpenCvFaceDetector, FindsTheDrawnFaceAndNoneOnACardBack)
{
    OpenCvFaceDetector detector;
    EXPECT_GE(runTask(detector.processImage(identityPortrait())), 1);
    EXPECT_GE(runTask(detector.processImage(identityCardFront())), 1);
    EXPECT_EQ(runTask(detector.processImage(identityCardBack())), 0);
}

// The detector can be built with a bad path; the failure comes when a picture is processed.
TEST(OpenCvFaceDetector, AMissingCascadeFails)
{
    OpenCvFaceDetector detector(QStringLiteral("/nonexistent/cascade.xml"));
    EXPECT_ANY_THROW(runTask(detector.processImage(identityPortrait())));
}

TEST(SandboxIdentityPictures, TheCardsReadAsTheCaptureNeedsAndShowAFace)
{
    TesseractTextRecognizer recognizer;
    OpenCvFaceDetector detector;
    // The demo user's pictures: the ones a new user picks to verify with.
    for (const char *user : {"demo0000000000000000000001"}) {
        SCOPED_TRACE(user);
        const QString folder = QStringLiteral(TOVRA_SANDBOX_PICTURES "/") + QLatin1String(user) +
                               QStringLiteral("/ekyc/");
        const QImage front(folder + QStringLiteral("front.jpg"));
        const QImage back(folder + QStringLiteral("back.jpg"));
        const QImage face(folder + QStringLiteral("face.jpg"));
        // Stops here when a picture is missing, so that it is not mistaken for a recognition
        // failure.
        ASSERT_FALSE(front.isNull() || back.isNull() || face.isNull());
        // The front: its number and a date as the citizen card prints it, and the photo's face.
        const QString frontText =
            flattenRecognizedText(runTask(recognizer.processImage(front), kRecognitionLimitMs));
        // Any twelve digits in a row will do: the test is about the picture being legible, not
        // about one number.
        EXPECT_TRUE(frontText.contains(QRegularExpression(QStringLiteral("[0-9]{12}"))))
            << frontText.toStdString();
        EXPECT_TRUE(
            frontText.contains(QRegularExpression(QStringLiteral("[0-9]{2}/[0-9]{2}/[0-9]{4}"))))
            << frontText.toStdString();
        EXPECT_GE(runTask(detector.processImage(front)), 1);
        // The back: the issue date and no face.
        const QString backText =
            flattenRecognizedText(runTask(recognizer.processImage(back), kRecognitionLimitMs));
        EXPECT_TRUE(
            backText.contains(QRegularExpression(QStringLiteral("[0-9]{2}/[0-9]{2}/[0-9]{4}"))))
            << backText.toStdString();
        EXPECT_EQ(runTask(detector.processImage(back)), 0);
        EXPECT_GE(runTask(detector.processImage(face)), 1);
    }
}

// The crop overwrites the file at the given path and reports success as a bool, false when the
// file does not exist.
TEST(UtilsImageHelper, CropKeepsTheCardWindowWithTheCardProportions)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("p.png"));
    // A picture with the screen's proportions (375 x 750 at twice the size).
    QImage picture(750, 1500, QImage::Format_RGB32);
    picture.fill(Qt::white);
    ASSERT_TRUE(picture.save(path));
    ASSERT_TRUE(UtilsImageHelper::cropImage(path, {375, 750, 16, 100}));
    const QImage cropped(path);
    // The picture is twice as wide as the 375-wide screen, so the margin of 16 becomes 32 on each
    // side: 750 - 64 = 686. The height follows from the card's 85.6 by 53.98 proportions: 686 *
    // 53.98 / 85.6 is 432.6, cut to 432.
    EXPECT_EQ(cropped.width(), 750 - 2 * 32);
    EXPECT_EQ(cropped.height(), int((750 - 2 * 32) * 53.98 / 85.6));
    EXPECT_FALSE(
        UtilsImageHelper::cropImage(dir.filePath(QStringLiteral("none.png")), {375, 750, 16, 100}));
}

// Compression keeps the original and the pixel size, and the caller removes the new file. A source
// that cannot be read gives an empty path.
TEST(UtilsImageHelper, CompressWritesANewReadableFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("p.png"));
    ASSERT_TRUE(identityPortrait().save(path));
    const QString compressed = UtilsImageHelper::compressImage(path);
    ASSERT_FALSE(compressed.isEmpty());
    EXPECT_NE(compressed, path);
    EXPECT_EQ(QImage(compressed).size(), identityPortrait().size());
    QFile::remove(compressed);
    EXPECT_TRUE(UtilsImageHelper::compressImage(dir.filePath(QStringLiteral("x"))).isEmpty());
}

TEST(ImageFileCameraProvider, StreamsAndTakesTheChosenPictureAndACancelIsNoCamera)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("face.png"));
    ASSERT_TRUE(identityPortrait().save(path));
    // The callback plays the part of the file dialog and returns the path the user chose.
    ImageFileCameraProvider files([path] { return path; });
    const std::unique_ptr<CameraSource> camera = runTask(files.open(1));
    ASSERT_NE(camera, nullptr);
    EXPECT_EQ(camera->lastFrame().size(), identityPortrait().size());
    const QString taken = runTask(camera->takePicture());
    EXPECT_EQ(QImage(taken).size(), identityPortrait().size());
    QFile::remove(taken);

    // An empty path means the user cancelled, and the next provider names a file that was never
    // created. Both end in the same exception, so a caller handles them like a device without a
    // camera.
    ImageFileCameraProvider cancelled([] { return QString(); });
    EXPECT_THROW(runTask(cancelled.open(0)), CameraUnavailableException);
    ImageFileCameraProvider notAPicture([&dir] { return dir.filePath(QStringLiteral("x.txt")); });
    EXPECT_THROW(runTask(notAPicture.open(0)), CameraUnavailableException);
}

} // namespace
} // namespace tovra::test
