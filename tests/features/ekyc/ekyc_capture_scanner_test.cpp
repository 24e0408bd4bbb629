/*
 * Checks document scanning in three layers. Flattened text goes straight into the extraction
 * rules, then hand-made outputs go through the accept rules, and last the frame loop arms or
 * disarms on the results. Loop tests either feed verdicts through applyAnalysis, which leaves the
 * recognisers out, or push pictures through imageListener and wait for isProcessing to clear
 * before reading any state. Scripted recognisers make the loop's counting predictable; the final
 * test swaps in the real ones on rendered cards.
 */
#include "features/ekyc/document_capture/domain/document_frame_loop.h"
#include "features/ekyc/document_capture/domain/utils_scanner.h"
#include "platform/face/face_detector.h"
#include "platform/ocr/text_recognizer.h"
#include "support/identity_card_images.h"
#include "support/run_task.h"

#include <gtest/gtest.h>

#include <QTest>

#include <stdexcept>

namespace tovra::test {
namespace {

using account::DocumentType;
using ekyc::DocumentFrameLoop;
using ekyc::ExtractBackOutPut;
using ekyc::ExtractFrontOutPut;
using ekyc::UtilsScanner;

// One row of the front table: the input text and kind, then the expected fields. An empty optional
// means the field must be absent, which is not the same as an empty string.
struct ScannerCase
{
    const char *text;
    std::optional<DocumentType> kind;
    std::optional<const char *> id;
    std::optional<const char *> birthDay;
    std::optional<const char *> expiry;
};

std::optional<QString> scannerText(std::optional<const char *> text)
{
    // The explicit optional type gives both branches a common type; a bare QString and nullopt
    // have none.
    return text ? std::optional<QString>(QString::fromUtf8(*text)) : std::nullopt;
}

TEST(UtilsScanner, FrontRulesPerKindOnFlattenedText)
{
    const ScannerCase cases[] = {
        // Twelve digits and one slash date: no expiry.
        {"Số:001099012345Ngàysinh:15/08/1995", DocumentType::cccd, "001099012345", "15/08/1995",
         std::nullopt},
        // A longer run gives its first twelve digits; the second of three dates is the expiry.
        {"0010990123456789x01/01/2000y02/02/2030z03/03/2040", DocumentType::cccd_chip,
         "001099012345", "01/01/2000", "02/02/2030"},
        // The nine-digit card reads dashes only: slash dates are ignored.
        {"123456789sinh01/02/1990", DocumentType::cmnd, "123456789", std::nullopt, std::nullopt},
        {"123456789sinh01-02-1990han03-04-2030", DocumentType::cmnd, "123456789", "01-02-1990",
         "03-04-2030"},
        // No kind reads as a twelve-digit card with slashes.
        {"12345678901205/06/1980", std::nullopt, "123456789012", "05/06/1980", std::nullopt},
        // A number split across words still matches once flattened.
        {"no digits here", DocumentType::cccd, std::nullopt, std::nullopt, std::nullopt},
    };
    for (const ScannerCase &c : cases) {
        const ExtractFrontOutPut out =
            UtilsScanner::extractFront(QString::fromUtf8(c.text), c.kind);
        // Adds the row's input to any failure below, since all rows share the same assertions.
        SCOPED_TRACE(c.text);
        // The kind is echoed as given. The row without a kind is read by the twelve-digit rules,
        // yet its output kind stays empty.
        EXPECT_EQ(out.documentType, c.kind);
        EXPECT_EQ(out.id, scannerText(c.id));
        EXPECT_EQ(out.birthDay, scannerText(c.birthDay));
        EXPECT_EQ(out.expiry, scannerText(c.expiry));
    }
    // Words are joined with no separator: seven digits plus five give the twelve that the card
    // number rule needs.
    EXPECT_EQ(flattenRecognizedText({QStringLiteral("0010990"), QStringLiteral("12345")}),
              QStringLiteral("001099012345"));
}

TEST(UtilsScanner, BackRuleAndRotation)
{
    // The chip card needs a whole slash date, so a lone year gives nothing. The other two kinds
    // take just the four-digit year, even from the same "cap20/04/2021".
    EXPECT_EQ(UtilsScanner::detectCreated(QStringLiteral("cap20/04/2021"), DocumentType::cccd_chip),
              QStringLiteral("20/04/2021"));
    EXPECT_EQ(UtilsScanner::detectCreated(QStringLiteral("nam2015"), DocumentType::cccd_chip),
              std::nullopt);
    EXPECT_EQ(UtilsScanner::detectCreated(QStringLiteral("cap20/04/2021"), DocumentType::cccd),
              QStringLiteral("2021"));
    EXPECT_EQ(UtilsScanner::detectCreated(QStringLiteral("nam2015"), DocumentType::cmnd),
              QStringLiteral("2015"));
    // Quarter turns map to themselves and other angles fall back to 270, as 45 shows. The first
    // element names std::pair so that the list's element type can be deduced.
    for (const auto &[sensor, rotation] :
         {std::pair{0, 0}, {90, 90}, {180, 180}, {270, 270}, {45, 270}, {-90, 270}})
        EXPECT_EQ(UtilsScanner::rotationFor(sensor), rotation) << sensor;
}

TEST(DocumentFrameLoop, AcceptanceOfFrontAndBack)
{
    const ExtractFrontOutPut cccd{DocumentType::cccd, QStringLiteral("001099012345"),
                                  QStringLiteral("15/08/1995"), std::nullopt};
    // The leading flag must be true for a front and false for a back. A cccd front also needs its
    // birth date, while a cmnd front passes on its number alone; neither needs an expiry. A back
    // needs its created value.
    EXPECT_TRUE(DocumentFrameLoop::acceptFront(true, cccd));
    EXPECT_FALSE(DocumentFrameLoop::acceptFront(false, cccd));
    EXPECT_FALSE(DocumentFrameLoop::acceptFront(
        true, {DocumentType::cccd, QStringLiteral("001099012345"), std::nullopt, std::nullopt}));
    EXPECT_TRUE(DocumentFrameLoop::acceptFront(
        true, {DocumentType::cmnd, QStringLiteral("123456789"), std::nullopt, std::nullopt}));
    EXPECT_TRUE(DocumentFrameLoop::acceptBack(false, {DocumentType::cccd, QStringLiteral("2021")}));
    EXPECT_FALSE(DocumentFrameLoop::acceptBack(true, {DocumentType::cccd, QStringLiteral("2021")}));
    EXPECT_FALSE(DocumentFrameLoop::acceptBack(false, {DocumentType::cccd, std::nullopt}));
}

class ScriptedRecognizer final : public TextRecognizer
{
public:
    QCoro::Task<QStringList> processImage(QImage) override
    {
        // Counted before the throw, so failing frames show up in calls too.
        ++calls;
        // As this is a coroutine, the exception is held in the task and reaches the caller when it
        // awaits the result.
        if (fail)
            throw std::runtime_error("recogniser failed");
        co_return words;
    }
    QStringList words;
    bool fail = false;
    int calls = 0;
};

class ScriptedFaces final : public FaceDetector
{
public:
    QCoro::Task<int> processImage(QImage) override { co_return faces; }
    int faces = 1;
};

TEST(DocumentFrameLoop, FifthRejectedFrameWhileArmedDisarmsEvenWithAcceptedOnesBetween)
{
    ScriptedRecognizer text;
    ScriptedFaces faces;
    DocumentFrameLoop loop(true, text, faces, [] { return DocumentType::cccd; });
    loop.applyAnalysis(true);
    ASSERT_TRUE(loop.detected());
    // Each pass adds one miss, and the accepted frame after it does not clear the count: 1, 2, 3,
    // 4. The next rejection is the fifth, which disarms and returns the count to zero.
    for (int i = 0; i < 4; ++i) {
        loop.applyAnalysis(false);
        loop.applyAnalysis(true);
    }
    EXPECT_TRUE(loop.detected());
    EXPECT_EQ(loop.missCount(), 4);
    loop.applyAnalysis(false);
    EXPECT_FALSE(loop.detected());
    EXPECT_EQ(loop.missCount(), 0);
    // Rejected frames while disarmed are not counted.
    loop.applyAnalysis(false);
    EXPECT_EQ(loop.missCount(), 0);
}

TEST(DocumentFrameLoop, BackArmingKeepsTheMissCount)
{
    ScriptedRecognizer text;
    ScriptedFaces faces;
    DocumentFrameLoop loop(false, text, faces, {});
    loop.applyAnalysis(true);
    loop.applyAnalysis(false);
    loop.applyAnalysis(false);
    ASSERT_EQ(loop.missCount(), 2);
    // Neither resuming nor the accepted frame that follows clears the two misses.
    loop.resume();
    loop.applyAnalysis(true);
    EXPECT_TRUE(loop.detected());
    EXPECT_EQ(loop.missCount(), 2);
}

TEST(DocumentFrameLoop, FramesDuringAnAnalysisAreDroppedAndAFailureDoesNotStopTheLoop)
{
    ScriptedRecognizer text;
    text.words = {QStringLiteral("Số:"), QStringLiteral("001099012345"),
                  QStringLiteral("15/08/1995")};
    ScriptedFaces faces;
    // The loop refers to the fakes rather than copying them, so changing text.fail later affects
    // its next frame. They must outlive it.
    DocumentFrameLoop loop(true, text, faces, [] { return DocumentType::cccd_chip; });
    QImage frame(40, 30, QImage::Format_RGB32);
    loop.imageListener(frame);
    // Arrives while the first frame is still in progress and is dropped, not queued, so calls
    // stays at 1.
    loop.imageListener(frame);
    // qWaitFor runs the event loop while it polls, which lets pending work finish.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !loop.isProcessing(); }, 2000));
    EXPECT_EQ(text.calls, 1);
    EXPECT_TRUE(loop.detected());
    ASSERT_TRUE(loop.frontOutput().has_value());
    EXPECT_EQ(loop.frontOutput()->id, QStringLiteral("001099012345"));

    // A throwing recogniser counts as a rejected frame: one miss, and processing ends so that the
    // next frame can enter.
    text.fail = true;
    loop.imageListener(frame);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !loop.isProcessing(); }, 2000));
    EXPECT_EQ(loop.missCount(), 1);
    text.fail = false;
    // Even a null image reaches the recogniser, taking calls to 3 after the good frame and the
    // failing one.
    loop.imageListener(QImage());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !loop.isProcessing(); }, 2000));
    EXPECT_EQ(text.calls, 3) << "the loop stopped after a failing frame";
    // The accepted output survives the rejected frames.
    EXPECT_EQ(loop.frontOutput()->birthDay, QStringLiteral("15/08/1995"));

    loop.setStopped(true);
    // Checked at once, without waiting, because a stopped loop must not begin on the frame.
    loop.imageListener(frame);
    EXPECT_FALSE(loop.isProcessing());
}

TEST(DocumentFrameLoop, ArmsOnTheRenderedCardSidesWithTheRealRecognisers)
{
    TesseractTextRecognizer text;
    OpenCvFaceDetector faces;
    struct Case
    {
        bool front;
        QImage frame;
        bool arms;
    };
    // Each side is shown to both loops: the matching one must arm and the other must not.
    for (const Case &c :
         {Case{true, identityCardFront(), true}, Case{true, identityCardBack(), false},
          Case{false, identityCardBack(), true}, Case{false, identityCardFront(), false}}) {
        // A fresh loop per case keeps arming, misses and outputs from carrying over, while the
        // recognisers are shared.
        DocumentFrameLoop loop(c.front, text, faces, [] { return DocumentType::cccd_chip; });
        loop.imageListener(c.frame);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !loop.isProcessing(); }, 60000));
        EXPECT_EQ(loop.detected(), c.arms) << c.front;
        if (c.arms && c.front) {
            EXPECT_EQ(loop.frontOutput()->id, QStringLiteral("001099012345"));
            EXPECT_EQ(loop.frontOutput()->birthDay, QStringLiteral("15/08/1995"));
            EXPECT_EQ(loop.frontOutput()->expiry, QStringLiteral("15/08/2035"));
        } else if (c.arms) {
            // The full date is the chip card's form; the cccd rule would give just 2021.
            EXPECT_EQ(loop.backOutput()->created, QStringLiteral("20/04/2021"));
        }
    }
}

} // namespace
} // namespace tovra::test
