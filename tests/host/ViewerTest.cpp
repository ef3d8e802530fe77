/*
 * Runs the viewer's command-line entry point in process and judges what it leaves behind: text in
 * two string streams, and pictures or a PDF in a temporary folder. The tests of drawing go through
 * a helper that returns the written PNG, then count pixels of a colour or compare one renderer
 * with another. The tests of the PDF and of bad requests call the run directly, since they need
 * another kind of file or a failure.
 */
#include "host/viewer/WzViewer.h"
#include "sdk/db/entities/underlays/OdPdfPage.h"
#include "support/Pictures.h"

#include <QDir>
#include <QPainter>
#include <QTemporaryDir>

#include <sstream>

using testing::AllOf;
using testing::HasSubstr;
using testing::MatchesRegex;

namespace
{
class Viewer : public testing::Test
{
protected:
    int Run(const QString& commandLine)
    {
        m_out.str({});
        m_errors.str({});
        // DIR is replaced after the split, so a folder path with a space in it stays one argument.
        return wzRunViewer(QString(commandLine).split(' ').replaceInStrings("DIR", m_folder.path()), m_out, m_errors);
    }

    // Both checks are EXPECT_ because a gtest ASSERT_ cannot stand in a function that returns a
    // value. Each call writes the same a.png, so the image is loaded here, before another run
    // replaces it.
    QImage Picture(const QString& commandLine)
    {
        EXPECT_EQ(Run(commandLine + " --output DIR/a.png"), 0) << m_errors.str();
        EXPECT_EQ(m_out.str(), m_folder.filePath("a.png").toStdString() + '\n');
        return QImage(m_folder.filePath("a.png"));
    }

    QTemporaryDir m_folder;
    std::ostringstream m_out;
    std::ostringstream m_errors;
};
} // namespace

TEST_F(Viewer, PlanShowsEachOfItsLayersAndItsUnderlay)
{
    const QImage plan = Picture("--size 1290x790");
    EXPECT_EQ(plan.size(), QSize(1290, 790));
    // The model's background is the window's, black, on which the walls' colour shows white, and towards which the
    // underlay is faded.
    const std::pair<const char*, OdCmEntityColor> parts[] = {
        {"walls", {255, 255, 255}},    {"hatching", {120, 120, 120}}, {"openings", {30, 120, 200}},
        {"furniture", {165, 110, 55}}, {"dimensions", {195, 60, 50}}, {"garden", {70, 150, 70}},
        {"site on map", {195, 55, 45}}};
    // Each colour has to cover more than 300 of the 1290 * 790 = 1,019,100 pixels, so a few stray
    // ones do not pass for a part.
    for (const auto& [name, color] : parts)
        EXPECT_GT(CountPixels(plan, color), 300) << name;
}

TEST_F(Viewer, ScatterDrawsAsManyLinesAsAskedFor)
{
    constexpr OdCmEntityColor kWindowBackground(0, 0, 0);
    const QImage none = Picture("--sample scatter --count 0");
    EXPECT_EQ(CountPixels(none, kWindowBackground), none.width() * none.height());
    // The generator's first numbers are 0.417022 and 0.997185.
    const QImage one = Picture("--sample scatter --count 1");
    EXPECT_THAT(one, HasColorAt({800, 3}, {255, 0, 0}));
    // At most 21 * 21 = 441 pixels may differ from the background that filled the whole picture at
    // count 0.
    EXPECT_GE(CountPixels(one, kWindowBackground), one.width() * one.height() - 21 * 21);
}

TEST_F(Viewer, OutputIsTheSamePictureWhateverTheRenderer)
{
    for (const QString layout : {"Model", "Sheet"})
    {
        const QString commandLine = "--size 800x500 --layout " + layout + " --renderer ";
        const QImage painter = Picture(commandLine + "painter");
        // Where nothing is drawn: the model's background, or the surround of the sheet.
        EXPECT_EQ(painter.pixel(2, 2), layout == "Model" ? qRgb(0, 0, 0) : qRgb(220, 220, 220)) << layout.toStdString();
        // The painter's picture is the reference; the allowance for the others is 800 * 500 / 16 =
        // 25,000.
        for (const char* renderer : {"gl-core", "gl-glsl", "gl-fixed"})
        {
            // Text and the ends of lines are rounded differently, and no more.
            EXPECT_THAT(Picture(commandLine + renderer), LooksLike(painter, painter.width() * painter.height() / 16))
                << layout.toStdString() << " on " << renderer;
        }
    }
}

TEST_F(Viewer, ModeDecidesWhetherSolidsAreFilled)
{
    constexpr OdCmEntityColor kBox(200, 70, 60);
    const auto boxPixels = [&](int mode) {
        return CountPixels(Picture(QString("--sample solids --renderer painter --size 640x400 --mode %1").arg(mode)),
                           kBox);
    };
    const int wireframe = boxPixels(1);
    // Mode 1 sets the scale: if it gave 1000 pixels of the box's colour, mode 2 would have to give
    // 1 to 999 and mode 3 at least 5001.
    EXPECT_THAT(boxPixels(2), AllOf(testing::Gt(0), testing::Lt(wireframe)));
    EXPECT_GT(boxPixels(3), 5 * wireframe);
}

TEST_F(Viewer, SheetIsPlottedAsVectorsAndText)
{
    ASSERT_EQ(Run("--layout Sheet --output DIR/a.pdf"), 0) << m_errors.str();
    QFile file(m_folder.filePath("a.pdf"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    EXPECT_TRUE(bytes.contains("DejaVuSans"));

    const std::optional<OdPdfPage> page = OdPdfPage::load(file.fileName(), 0);
    ASSERT_TRUE(page);
    EXPECT_NEAR(page->sizeInInches().width(), 297 / 25.4, 0.05);
    // Four pixels to a millimetre: the border, the round viewport, and a corner that it cuts off.
    QImage paper(4 * 297, 4 * 210, QImage::Format_RGB32);
    // A new QImage has uninitialised pixels and the page is drawn over them, so the white has to
    // come first.
    paper.fill(Qt::white);
    QPainter(&paper).drawImage(0, 0, page->render(paper.size(), paper.rect()));
    EXPECT_THAT(paper, HasColorAt({4 * 8, 400}, {0, 0, 0}));
    // The patch begins 225 mm across and 40 mm down and is 36 mm, or 144 pixels, wide; the ink in
    // it must span more than 100 of those.
    EXPECT_GT(InkBox(paper.copy(4 * 225, 4 * 40, 4 * 36, 4 * 36)).width(), 100);
    EXPECT_THAT(paper, IsBlankAt({4 * 282, 4 * 18}, 4));
    EXPECT_THAT(paper, HasColorAt({4 * 59, 4 * 118}, {244, 232, 215}, 0)) << "the translucent rug";
}

TEST_F(Viewer, BadRequestGivesOneLineAndNoFile)
{
    // A folder of this name makes the write fail and, not being a file, does not upset the check
    // for leftover files below.
    ASSERT_TRUE(QDir(m_folder.path()).mkdir("taken.png"));
    const std::pair<const char*, const char*> cases[] = {
        {"--sample house --output DIR/a.png", "unknown sample 'house'"},
        {"--layout Nowhere --output DIR/a.pdf", "unknown layout 'Nowhere'"},
        {"--renderer crayon --output DIR/a.png", "unknown renderer 'crayon'"},
        {"--size 800 --output DIR/a.png", "bad size"},
        {"--size 0x600 --output DIR/a.png", "bad size"},
        {"--size 99999x99999 --output DIR/a.png", "bad size"},
        {"--mode 7 --output DIR/a.png", "bad mode"},
        {"--count many --output DIR/a.png", "bad count"},
        {"--output DIR/a.gif", "bad output"},
        {"--output DIR/missing/a.png", "cannot write"},
        {"--output DIR/missing/a.pdf", "cannot write"},
        {"--output DIR/taken.png", "cannot write"},
        {"--colour --output DIR/a.png", "colour"},
        {"plan --output DIR/a.png", "unexpected argument"}};
    for (const auto& [commandLine, message] : cases)
    {
        SCOPED_TRACE(commandLine);
        EXPECT_NE(Run(commandLine), 0);
        // MatchesRegex has to match the whole text, so a second line or a missing line end fails
        // too.
        EXPECT_THAT(m_errors.str(), AllOf(MatchesRegex("wzview: [^\n]+\n"), HasSubstr(message)));
        EXPECT_EQ(m_out.str(), "");
        EXPECT_TRUE(QDir(m_folder.path()).entryList(QDir::Files | QDir::Hidden).isEmpty());
    }
}
