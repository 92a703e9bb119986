/*
 * Tests the fixed 512-byte printer config record and the files that hold it. encode packs a
 * PrinterConfig into zero-terminated texts and little-endian fields at fixed offsets, or refuses a
 * text too long for its field; decode reads any byte array back. Round trips, partial records and
 * odd text bytes are checked byte by byte. The file tests work through a Kernel whose
 * startDirectory is a temporary folder and whose reportCallback collects each message and code:
 * PrinterConfigWriter writes PrinterConfigs/<folder>.tcf, and ReadPrinterConfig loads it into
 * kernel.current, clamping values and refusing anything but a regular file it may also write.
 */
#include "core/Kernel.h"
#include "engine/PrinterConfigRecord.h"
#include "engine/PrinterConfigWriter.h"
#include "engine/ReadPrinterConfig.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <climits>
#include <functional>
#include <vector>

namespace {

// Every value is non-zero except forceLandscape, set beside a forcePortrait of 1, so a field
// written to the wrong offset shows up.
PrinterConfig sampleConfig()
{
    PrinterConfig config;
    config.printerName = QStringLiteral("Laser 2");
    config.startCodes = "[27]E";
    config.stopCodes = "[12]";
    config.copies = 3;
    config.border = 40;
    config.fitToPage = 1;
    config.forceLandscape = 0;
    config.forcePortrait = 1;
    config.neverScale = 1;
    config.dpiX = 600;
    config.dpiY = 300;
    config.widthMm = 210;
    config.heightMm = 297;
    config.askForCopies = 1;
    config.followJob = 1;
    config.countdownSeconds = 7;
    return config;
}

// Reads the 32-bit little-endian integer stored at offset.
qint32 intAt(const QByteArray& record, int offset)
{
    return qFromLittleEndian<qint32>(record.constData() + offset);
}

TEST(PrinterConfigRecordTest, FieldsSitAtTheirOffsetsAndEverythingElseIsZero)
{
    const QByteArray record = PrinterConfigRecord::encode(sampleConfig()).value();
    ASSERT_EQ(record.size(), 512);

    // 7 name bytes plus the zero terminator.
    EXPECT_EQ(record.mid(0, 8), QByteArray("Laser 2\0", 8));
    EXPECT_EQ(record.mid(100, 6), QByteArray("[27]E\0", 6));
    EXPECT_EQ(record.mid(200, 5), QByteArray("[12]\0", 5));
    struct IntField {
        int offset;
        qint32 value;
    };
    // Integer offsets: copies 256, border 260, dpiX 268, dpiY 272, widthMm 276, heightMm 280,
    // countdownSeconds 288.
    for (const IntField f : std::vector<IntField>{
             {256, 3}, {260, 40}, {268, 600}, {272, 300}, {276, 210}, {280, 297}, {288, 7}})
        EXPECT_EQ(intAt(record, f.offset), f.value) << "offset " << f.offset;
    // Flag bytes 264–267 hold fitToPage 1, forceLandscape 0, forcePortrait 1, neverScale 1.
    EXPECT_EQ(record.mid(264, 4), QByteArray("\1\0\1\1", 4));
    // Byte 284 is askForCopies and byte 285 is followJob.
    EXPECT_EQ(record.at(284), '\1');
    EXPECT_EQ(record.at(285), '\1');

    // Every byte outside the fields' contents is zero.
    QByteArray expectedZeros = record;
    // Blanks each field's content: 7 name bytes, 5 start-code bytes, 4 stop-code bytes, 256–267
    // for copies, border and flags, 268–283 for the four sizes, 284–285, and 288–291. Whatever
    // remains, terminators and padding up to 511, must then be zero.
    for (auto [offset, length] : std::vector<std::pair<int, int>>{
             {0, 7}, {100, 5}, {200, 4}, {256, 12}, {268, 16}, {284, 2}, {288, 4}})
        expectedZeros.replace(offset, length, QByteArray(length, '\0'));
    EXPECT_EQ(expectedZeros, QByteArray(512, '\0'));
}

TEST(PrinterConfigRecordTest, DecodeReadsBackWhatEncodeWrote)
{
    const PrinterConfig config = PrinterConfigRecord::decode(PrinterConfigRecord::encode(sampleConfig()).value());
    const PrinterConfig expected = sampleConfig();
    EXPECT_EQ(config.printerName, expected.printerName);
    EXPECT_EQ(config.startCodes, expected.startCodes);
    EXPECT_EQ(config.stopCodes, expected.stopCodes);
    EXPECT_EQ(config.copies, 3);
    EXPECT_EQ(config.border, 40);
    EXPECT_EQ(config.dpiX, 600);
    EXPECT_EQ(config.dpiY, 300);
    EXPECT_EQ(config.widthMm, 210);
    EXPECT_EQ(config.heightMm, 297);
    EXPECT_EQ(config.countdownSeconds, 7);
    EXPECT_TRUE(config.fitsToPage());
    EXPECT_FALSE(config.landscapeForced());
    EXPECT_TRUE(config.portraitForced());
    EXPECT_TRUE(config.neverScaled());
    EXPECT_TRUE(config.asksForCopies());
    EXPECT_TRUE(config.followsJob());
    // A record written before the option existed has a zero there: the file is removed at once.
    EXPECT_FALSE(PrinterConfigRecord::decode(QByteArray(285, '\0')).followsJob());
}

// Every flag byte is set to 2; only fitsToPage reads that as true.
TEST(PrinterConfigRecordTest, FlagByteTwoSetsOnlyFitToPage)
{
    QByteArray record(512, '\0');
    for (int offset : {264, 265, 266, 267, 284, 285})
        record[offset] = 2;
    const PrinterConfig config = PrinterConfigRecord::decode(record);
    EXPECT_TRUE(config.fitsToPage());
    EXPECT_FALSE(config.landscapeForced());
    EXPECT_FALSE(config.portraitForced());
    EXPECT_FALSE(config.neverScaled());
    EXPECT_FALSE(config.asksForCopies());
    EXPECT_FALSE(config.followsJob());
}

TEST(PrinterConfigRecordTest, TextWithoutTerminatorStaysInsideItsField)
{
    // No zero byte anywhere, so each text runs to the end of its field: 100, 100 and 56 bytes
    // (offsets 0, 100 and 200, the last ending at 256).
    QByteArray record(512, 'A');
    const PrinterConfig config = PrinterConfigRecord::decode(record);
    EXPECT_EQ(config.printerName.size(), 100);
    EXPECT_EQ(config.startCodes.size(), 100);
    EXPECT_EQ(config.stopCodes.size(), 56);
}

TEST(PrinterConfigRecordTest, TextsThatDoNotFitTheirFieldAreRefused)
{
    struct Case {
        std::function<void(PrinterConfig&, int bytes)> fill;
        int maxBytes;
        QString expectedError;
    };
    // Each field allows its width minus one byte for the terminator.
    const std::vector<Case> cases{
        {[](PrinterConfig& c, int n) { c.printerName = QString(n, QLatin1Char('x')); }, 99,
         QStringLiteral("Printer name is too long (at most 99 bytes)")},
        {[](PrinterConfig& c, int n) { c.startCodes = QByteArray(n, 'x'); }, 99,
         QStringLiteral("Start codes is too long (at most 99 bytes)")},
        {[](PrinterConfig& c, int n) { c.stopCodes = QByteArray(n, 'x'); }, 55,
         QStringLiteral("Stop codes is too long (at most 55 bytes)")},
    };
    for (const Case& c : cases) {
        PrinterConfig config;
        // fill overwrites the same field each time, so the second call replaces the first text
        // rather than adding to it.
        c.fill(config, c.maxBytes);
        EXPECT_TRUE(PrinterConfigRecord::encode(config).has_value()) << c.maxBytes;
        c.fill(config, c.maxBytes + 1);
        EXPECT_FALSE(PrinterConfigRecord::encode(config).has_value()) << c.maxBytes;
        // The message names the field and its limit.
        EXPECT_EQ(PrinterConfigRecord::textTooLong(config), c.expectedError);
    }

    // The limit counts UTF-8 bytes: 50 × "ü" are 100 bytes, one too many for the printer name.
    PrinterConfig umlauts;
    // 49 × 2 UTF-8 bytes = 98, within the 99 allowed, and it decodes back unchanged.
    umlauts.printerName = QString(49, QChar(0xFC));
    ASSERT_TRUE(PrinterConfigRecord::encode(umlauts).has_value());
    EXPECT_EQ(PrinterConfigRecord::decode(*PrinterConfigRecord::encode(umlauts)).printerName, umlauts.printerName);
    umlauts.printerName += QChar(0xFC);
    EXPECT_FALSE(PrinterConfigRecord::encode(umlauts).has_value());
}

TEST(PrinterConfigRecordTest, TextsFromWindowsKeepTheirMeaningAndCodesTheirBytes)
{
    struct Case {
        QByteArray stored;
        QString name;
    };
    // A name is read as UTF-8 when valid and as Windows-1252 otherwise, and control characters
    // (ESC, BEL, DEL, a C1 code) become U+FFFD. Codes keep their raw bytes either way.
    const std::vector<Case> cases{
        {"Z\xc3\xbcrich Laser", QStringLiteral("Z\u00fcrich Laser")}, // valid UTF-8
        {"Z\xfcrich \x80", QStringLiteral("Z\u00fcrich \u20ac")},     // Windows-1252
        {"Laser\x1b[31m\x07\x7f", QStringLiteral("Laser\ufffd[31m\ufffd\ufffd")},
        {"Laser \xc2\x9b" "2J", QStringLiteral("Laser \ufffd2J")}, // a C1 control in UTF-8 form
    };
    for (const Case& c : cases) {
        QByteArray record(512, '\0');
        // The same bytes go into all three fields; the zeroed record supplies each terminator.
        record.replace(0, c.stored.size(), c.stored);
        record.replace(100, c.stored.size(), c.stored);
        record.replace(200, c.stored.size(), c.stored);
        const PrinterConfig config = PrinterConfigRecord::decode(record);
        EXPECT_EQ(config.printerName, c.name) << c.stored.toStdString();
        EXPECT_EQ(config.startCodes, c.stored);
        EXPECT_EQ(config.stopCodes, c.stored);
        // Re-encoding writes the start codes back byte for byte.
        EXPECT_EQ(PrinterConfigRecord::encode(config)->mid(100, c.stored.size()), c.stored);
    }
    // codesText maps the raw byte 0xA7 to the character U+00A7.
    EXPECT_EQ(PrinterConfigRecord::codesText("[27]\xa7"), QStringLiteral("[27]\u00a7"));
}

class PrinterConfigFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // The kernel's start folder ends in a slash, and every report is captured rather than
        // shown.
        kernel.startDirectory = dir.path() + QLatin1Char('/');
        kernel.reportCallback = [this](const QString& message, int code) {
            reports.append(message);
            codes.push_back(code);
        };
    }

    // Writes any bytes as the config file for folder, bypassing the writer, so tests can plant
    // broken or short records.
    void writeRaw(const QString& folder, const QByteArray& bytes)
    {
        QDir().mkpath(dir.path() + QStringLiteral("/PrinterConfigs"));
        QFile file(printerConfigPath(kernel.startDirectory, folder));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    QTemporaryDir dir;
    Kernel kernel;
    QStringList reports;
    std::vector<int> codes;
};

TEST_F(PrinterConfigFileTest, WriterAndReaderAgreeAndTheFolderNameKeepsItsBlanks)
{
    QString error;
    ASSERT_TRUE(
        PrinterConfigWriter::write(kernel.startDirectory, QStringLiteral("Laser 2"), sampleConfig(), error))
        << error.toStdString();
    // The folder name keeps its blank in the file name.
    EXPECT_TRUE(QFile::exists(dir.path() + QStringLiteral("/PrinterConfigs/Laser 2.tcf")));

    EXPECT_TRUE(ReadPrinterConfig(kernel, QStringLiteral("Laser 2")));
    EXPECT_TRUE(kernel.configLoaded);
    EXPECT_EQ(kernel.current.printerName, QStringLiteral("Laser 2"));
    EXPECT_EQ(kernel.current.copies, 3);
    EXPECT_TRUE(reports.isEmpty());
}

TEST_F(PrinterConfigFileTest, ReaderClampsCopiesBorderAndCountdown)
{
    struct Case {
        qint32 copies, border, countdown;
        qint32 expectedCopies, expectedBorder, expectedCountdown;
    };
    // Copies are held to 1..100, a negative border becomes 0, and a negative countdown becomes 10
    // while 0 and 150 are kept. For example {0, -5, -1} reads as 1, 0, 10.
    for (const Case c : std::vector<Case>{{0, -5, -1, 1, 0, 10},
                                          {-7, 0, 0, 1, 0, 0},
                                          {2, 15, 99, 2, 15, 99},
                                          {100, 1, 150, 100, 1, 150},
                                          {101, 0, 0, 100, 0, 0},
                                          {INT_MAX, INT_MIN, INT_MIN, 100, 0, 10}}) {
        PrinterConfig config;
        config.copies = c.copies;
        config.border = c.border;
        config.countdownSeconds = c.countdown;
        writeRaw(QStringLiteral("LASER"), PrinterConfigRecord::encode(config).value());
        ASSERT_TRUE(ReadPrinterConfig(kernel, QStringLiteral("LASER")));
        EXPECT_EQ(kernel.current.copies, c.expectedCopies) << c.copies;
        EXPECT_EQ(kernel.current.border, c.expectedBorder) << c.border;
        EXPECT_EQ(kernel.current.countdownSeconds, c.expectedCountdown) << c.countdown;
    }
    // Only a cut of the copies is worth a word: the others repair values that mean nothing.
    EXPECT_EQ(reports, QStringList({QStringLiteral("101 copies set for folder LASER: printing 100"),
                                    QStringLiteral("2147483647 copies set for folder LASER: printing 100")}));
}

TEST_F(PrinterConfigFileTest, AnythingButARegularFileIsRefusedAtOnce)
{
    const QString path = printerConfigPath(kernel.startDirectory, QStringLiteral("LASER"));
    QDir().mkpath(dir.path() + QStringLiteral("/PrinterConfigs"));
    struct Case {
        const char* name;
        std::function<bool()> make;
    };
    // Opening a FIFO with no writer for reading blocks in the usual way, so it must be refused
    // before any open; the timer checks this.
    const std::vector<Case> cases{
        {"FIFO without a writer", [&] { return ::mkfifo(QFile::encodeName(path).constData(), 0666) == 0; }},
        {"directory", [&] { return QDir().mkdir(path); }},
        {"link to a device", [&] { return QFile::link(QStringLiteral("/dev/zero"), path); }},
    };
    for (const Case& c : cases) {
        reports.clear();
        ASSERT_TRUE(c.make()) << c.name;
        QElapsedTimer timer;
        timer.start();
        EXPECT_FALSE(ReadPrinterConfig(kernel, QStringLiteral("LASER"))) << c.name;
        EXPECT_LT(timer.elapsed(), 1000) << c.name;
        EXPECT_FALSE(kernel.configLoaded) << c.name;
        EXPECT_EQ(reports, QStringList{QStringLiteral("Printer settings are not defined!")}) << c.name;
        // The lower-level reader refuses these too, not just the kernel wrapper.
        EXPECT_FALSE(readPrinterConfigFile(path).has_value()) << c.name;
        // remove fails on a directory, which then needs rmdir.
        if (!QFile::remove(path))
            QDir().rmdir(path);
    }
}

TEST_F(PrinterConfigFileTest, ShortFileKeepsTextsAndCopiesAndZeroesTheRest)
{
    PrinterConfig config = sampleConfig();
    // 260 bytes cover the three texts and copies (256–259) and stop before the border.
    writeRaw(QStringLiteral("SHORT"), PrinterConfigRecord::encode(config).value().left(260));
    ASSERT_TRUE(ReadPrinterConfig(kernel, QStringLiteral("SHORT")));
    const PrinterConfig& read = kernel.current;
    EXPECT_EQ(read.printerName, config.printerName);
    EXPECT_EQ(read.startCodes, config.startCodes);
    EXPECT_EQ(read.stopCodes, config.stopCodes);
    EXPECT_EQ(read.copies, 3);
    for (qint32 value : {read.border, read.dpiX, read.dpiY, read.widthMm, read.heightMm, read.countdownSeconds})
        EXPECT_EQ(value, 0);
    for (quint8 flag : {read.fitToPage, read.forceLandscape, read.forcePortrait, read.neverScale, read.askForCopies})
        EXPECT_EQ(flag, 0);
}

TEST_F(PrinterConfigFileTest, MissingFileReportsOnceAndLeavesAnEmptyRecord)
{
    writeRaw(QStringLiteral("LASER"), PrinterConfigRecord::encode(sampleConfig()).value());
    ASSERT_TRUE(ReadPrinterConfig(kernel, QStringLiteral("LASER")));

    // A folder differing only in case finds no file on a case-sensitive file system. The earlier
    // load is cleared and reported once with code 0.
    EXPECT_FALSE(ReadPrinterConfig(kernel, QStringLiteral("laser")));
    EXPECT_FALSE(kernel.configLoaded);
    EXPECT_EQ(reports, QStringList{QStringLiteral("Printer settings are not defined!")});
    EXPECT_EQ(codes, std::vector<int>{0});
    EXPECT_TRUE(kernel.current.printerName.isEmpty());
    EXPECT_EQ(kernel.current.copies, 0);
}

TEST_F(PrinterConfigFileTest, ReadOnlyRecordCountsAsMissingAlsoForRoot)
{
    writeRaw(QStringLiteral("LASER"), PrinterConfigRecord::encode(sampleConfig()).value());
    const QString path = printerConfigPath(kernel.startDirectory, QStringLiteral("LASER"));
    // Read permission only, with no write for anyone.
    ASSERT_TRUE(QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther));

    EXPECT_FALSE(ReadPrinterConfig(kernel, QStringLiteral("LASER")));
    EXPECT_FALSE(kernel.configLoaded);
    EXPECT_EQ(reports, QStringList{QStringLiteral("Printer settings are not defined!")});

    // With owner write back, the same file loads.
    ASSERT_TRUE(QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    EXPECT_TRUE(ReadPrinterConfig(kernel, QStringLiteral("LASER")));
}

TEST_F(PrinterConfigFileTest, WriterOverwritesInPlaceWithoutTruncatingAndRefusesLongTexts)
{
    // 600 bytes, longer than a record, filled with a non-zero byte.
    writeRaw(QStringLiteral("LASER"), QByteArray(600, '\x7f'));
    QString error;
    ASSERT_TRUE(
        PrinterConfigWriter::write(kernel.startDirectory, QStringLiteral("LASER"), sampleConfig(), error));
    QFile file(printerConfigPath(kernel.startDirectory, QStringLiteral("LASER")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray written = file.readAll();
    file.close();
    // The file keeps its 600 bytes: the first 512 are replaced and the 88 after them stay.
    EXPECT_EQ(written.size(), 600);
    EXPECT_EQ(written.left(512), PrinterConfigRecord::encode(sampleConfig()).value());

    PrinterConfig tooLong = sampleConfig();
    tooLong.printerName = QString(100, QLatin1Char('p'));
    EXPECT_FALSE(PrinterConfigWriter::write(kernel.startDirectory, QStringLiteral("LASER"), tooLong, error));
    EXPECT_EQ(error, QStringLiteral("Printer name is too long (at most 99 bytes)"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // A refused write leaves the file exactly as before.
    EXPECT_EQ(file.readAll(), written);
}

} // namespace
