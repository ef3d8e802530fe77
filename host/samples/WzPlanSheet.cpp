// What surrounds the floor plan: the legend in model space, and the paper layout.

#include "host/WzHostDocument.h"
#include "host/samples/WzPlanParts.h"
#include "sdk/db/entities/blocks/OdDbTable.h"
#include "sdk/db/entities/images/OdDbOle2Frame.h"
#include "sdk/db/entities/text/OdDbMText.h"
#include "sdk/db/entities/underlays/OdDbPdfReference.h"
#include "sdk/db/views/OdDbLayout.h"
#include "sdk/db/views/OdDbViewport.h"

#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryFile>

using namespace WzBuild;
using namespace WzPlan;

namespace
{
// The left edge of the legend. Its parts share a width of 6.3: the map, the table of three
// columns, and the two pictures with their gap of 0.3.
constexpr double kColumn = 15.4;
constexpr double kMillimetresPerMetre = 1000.0;

/// A page of 3 by 2 inches with the streets around the site.
void WriteLocationMap(QIODevice& file)
{
    QPdfWriter writer(&file);
    // With an exact match the page keeps this size and is not rounded to a similar standard one.
    writer.setPageSize(QPageSize(QSizeF(3, 2), QPageSize::Inch, {}, QPageSize::ExactMatch));
    writer.setPageMargins({});
    // Being declared after the writer, the painter is destroyed first, which finishes the PDF
    // before the caller closes the file.
    QPainter painter(&writer);
    // The 300 by 200 units cover 3 by 2 inches, so 100 units make an inch both ways and nothing is
    // distorted.
    painter.setWindow(0, 0, 300, 200);
    painter.setPen(QPen(Qt::darkGray, 0.7));
    for (const int y : {14, 128})
        for (int x = 8; x < 290; x += 58)
        {
            painter.setBrush(Qt::NoBrush);
            painter.drawRect(x, y, 52, 60);
            // The site is the third plot of the lower row.
            painter.setBrush(x == 124 && y == 128 ? QColor(210, 70, 60) : QColor(Qt::lightGray));
            // The houses stand 8 units from the street side of their plots: the upper ones end at
            // 66 in a plot that ends at 74, the lower ones start at 136 in a plot that starts at
            // 128.
            painter.drawRect(x + 10, y == 14 ? 44 : 136, 32, 22);
        }
    painter.drawLines(QVector<QLine>{{0, 84, 300, 84}, {0, 118, 300, 118}});
    QFont font("DejaVu Sans");
    // The size counts in the units of the window set above, so the letters fit between the
    // street's lines at 84 and 118.
    font.setPixelSize(13);
    painter.setFont(font);
    painter.drawText(QRect(0, 84, 300, 34), Qt::AlignCenter, "ORCHARD LANE");
}

QImage BrickPicture()
{
    constexpr int kLength = 44;
    constexpr int kCourse = 15;
    // Six bricks by ten courses give 264 by 150 pixels, close to the proportions of 3.0 by 1.7 at
    // which AddLegend places the picture.
    QImage picture(6 * kLength, 10 * kCourse, QImage::Format_RGB32);
    picture.fill(QColor(215, 208, 195));
    QPainter painter(&picture);
    for (int y = 0, brick = 0; y < picture.height(); y += kCourse)
        for (int x = y % 2 ? -kLength / 2 : 0; x < picture.width(); x += kLength, ++brick)
            painter.fillRect(x + 1, y + 1, kLength - 2, kCourse - 2,
                             QColor::fromHsv(10 + brick * 7 % 12, 160, 150 + brick * 37 % 50));
    return picture;
}

/// As another application would have painted it.
QImage EnergyChart()
{
    constexpr int kBands = 5;
    QImage picture(264, 150, QImage::Format_RGB32);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    for (int band = 0; band < kBands; ++band)
    {
        // The bars grow from 90 to 230 pixels and the last ends at y = 143, so five just fit the
        // picture.
        const QRect bar(10, 8 + band * 28, 90 + band * 35, 23);
        // The hue goes from 120, green, down to 0, red; a sixth band would make it negative.
        painter.fillRect(bar, QColor::fromHsv(120 - band * 30, 190, 215));
        painter.drawText(bar.adjusted(8, 0, 0, 0), Qt::AlignVCenter, QString(QChar('A' + band)));
    }
    return picture;
}

void AddLocationMap(CWzHostDocument& document, const Styles& styles)
{
    // The definition keeps the page's bytes, so the file need not last.
    QTemporaryFile file;
    // The file has a name only once it has been opened, and load() below needs that name.
    if (!file.open())
        throw OdError(eCantOpenFile, "The location map could not be written");
    WriteLocationMap(file);
    // Closing flushes the page to disk before it is read back by name; the file itself lasts until
    // the object is destroyed.
    file.close();

    const OdDbPdfDefinitionPtr definition = OdDbPdfDefinition::createObject();
    if (const OdResult result = definition->load(file.fileName()); result != eOk)
        throw OdError(result, "The location map could not be read");
    document.Add(Entity<OdDbPdfReference>()
                     .With(&OdDbPdfReference::setDefinitionId, document.Database().addOdDbObject(definition))
                     .With(&OdDbPdfReference::setTransform,
                           OdGeMatrix3d::translation({kColumn, 6.0, 0.0}) * OdGeMatrix3d::scaling(2.1))
                     .Layer(styles.notes));
}

void AddSchedule(CWzHostDocument& document, const Styles& styles)
{
    const char* const cells[][3] = {{"ROOM", "FLOOR", "HEIGHT"},
                                    {"Living", "Oak", "2.60"},
                                    {"Kitchen", "Slate", "2.60"},
                                    {"Bedroom", "Carpet", "2.60"},
                                    {"Bath", "Tile", "2.40"}};
    const Entity<OdDbTable> table;
    table->setPosition({kColumn, 5.1, 0.0});
    // The table takes its size from the array and needs it before the cells are filled. Five rows
    // of 0.4 reach from y = 5.1 down to 3.1; two more would run into the heading at 2.4.
    table->setSize(std::size(cells), std::size(cells[0]), 0.4, 2.1);
    for (unsigned row = 0; row < std::size(cells); ++row)
        for (unsigned column = 0; column < std::size(cells[0]); ++column)
            table->setTextString(row, column, cells[row][column]);
    document.Add(table.Layer(styles.notes));
}

Entity<OdDbMText> Paragraphs(const At& topLeft, double height, double width, const OdString& text, OdDbObjectId style)
{
    const Entity<OdDbMText> paragraphs;
    paragraphs->setLocation(topLeft);
    paragraphs->setTextHeight(height);
    paragraphs->setWidth(width);
    paragraphs->setContents(text);
    paragraphs->setTextStyle(style);
    return paragraphs;
}

// The centre, width and height are millimetres on the sheet, while the point shown is in metres of
// the model.
Entity<OdDbViewport> Viewport(const At& center, double width, double height, const OdGePoint2d& shown, double scale)
{
    const Entity<OdDbViewport> viewport;
    viewport->setCenterPoint(center);
    viewport->setWidth(width);
    viewport->setHeight(height);
    viewport->setViewCenter(shown);
    // The custom scale is sheet units per model unit: 1:100 gives 10 mm for a metre and 1:50 gives
    // 20.
    viewport->setCustomScale(kMillimetresPerMetre / scale);
    return viewport;
}

OdDbObjectId AddTitleBlock(OdDbDatabase& database, OdDbObjectId style)
{
    const auto caption = [](const At& position, const char* text) { return Text(position, 1.5, text); };
    // Three rows of 14 make the height of 42. The order of the attribute definitions is that of
    // the values in AddSheet.
    return AddBlock(
        database, "Title block",
        {ClosedPolyline(Rectangle({0, 0}, {92, 42})).Weight(OdDb::kLnWt050), Line({0, 14}, {92, 14}),
         Line({0, 28}, {92, 28}), Line({34, 0}, {34, 14}), Line({62, 0}, {62, 14}), caption({2, 38.5}, "PROJECT"),
         caption({2, 24.5}, "DRAWING"), caption({2, 10.5}, "SCALE"), caption({36, 10.5}, "NUMBER"),
         caption({64, 10.5}, "REVISION"), AttributeDefinition({2, 31}, 4, "PROJECT", style),
         AttributeDefinition({2, 17}, 4, "TITLE", style), AttributeDefinition({2, 3}, 3.2, "SCALE", style),
         AttributeDefinition({36, 3}, 3.2, "NUMBER", style), AttributeDefinition({64, 3}, 3.2, "REVISION", style)});
}
} // namespace

void WzPlan::AddLegend(CWzHostDocument& document, const Styles& styles)
{
    const auto heading = [&](const At& position, const char* text) {
        document.Add(Text(position, 0.22, text, styles.lettering).Layer(styles.notes));
    };
    heading({kColumn, 10.4}, "LOCATION");
    AddLocationMap(document, styles);
    heading({kColumn, 5.3}, "FINISHES");
    AddSchedule(document, styles);
    heading({kColumn, 2.4}, "FACING BRICK");
    document.Add(Image(AddImageDefinition(document.Database(), BrickPicture()), {kColumn, 0.5}, 3.0, 1.7));
    heading({kColumn + 3.3, 2.4}, "ENERGY RATING");
    document.Add(Entity<OdDbOle2Frame>()
                     .With(&OdDbOle2Frame::setPicture, EnergyChart())
                     .With(&OdDbOle2Frame::setOrientation, At(kColumn + 3.3, 0.5), OdGeVector3d(3, 0, 0),
                           OdGeVector3d(0, 1.7, 0)));
    heading({kColumn, -0.2}, "NOTES");
    document.Add(Paragraphs({kColumn, -0.45}, 0.17, 6.3,
                            "1. Dimensions are in metres. Do not scale from this drawing.\\P"
                            "2. Outer walls are 300 mm cavity brickwork, partitions 120 mm blockwork.\\P"
                            "3. Dashed lines show the eaves and the beam overhead.",
                            {})
                     .Layer(styles.notes));
    // The code %%u underlines the text that follows it.
    document.Add(Text({kColumn, -3.4}, 0.36, "%%uGROUND FLOOR PLAN", styles.lettering).Layer(styles.notes));
}

void WzPlan::AddSheet(CWzHostDocument& document, const Styles& styles)
{
    const OdDbLayoutPtr layout = document.Database().createLayout("Sheet").safeOpenObject(OdDb::kForWrite);
    layout->setMargins(0, 0, 0, 0);
    // Dash lengths are meant in metres of the model. With this on they would count in sheet units,
    // and a dash of 0.2 would shrink to 0.2 mm.
    layout->setPSLTSCALE(false);
    // The rug is translucent on paper too.
    layout->setPlotTransparency(true);
    // Naming the layout's block puts the entity on the sheet.
    const auto add = [&](OdDbEntity* entity) { return document.Add(entity, layout->getBlockTableRecordId()); };

    add(ClosedPolyline(Rectangle({8, 8}, {289, 202})).Weight(OdDb::kLnWt070));
    add(Insert(AddTitleBlock(document.Database(), styles.lettering), {197, 8})
            .With(FillAttributes, QStringList{"House at Orchard Lane", "Ground floor plan", "As shown", "A-101", "B"}));

    // At 1:100 this shows 18.1 by 16.8 m. It ends at x = 5.9 + 9.05 = 14.95, just short of the
    // legend column.
    add(Viewport({102.5, 113}, 181, 168, {5.9, 3.2}, 100));
    add(CenteredText({102.5, 18}, 4, "%%uGROUND FLOOR  1:100", styles.lettering));

    // The ring comes first because the viewport is clipped by its id. Its radius is half the
    // viewport's side, so the circle touches all four edges and shows 4.2 m across at 1:50.
    const OdDbObjectId ring = add(Circle({243, 153}, 42));
    add(Viewport({243, 153}, 84, 84, {10.3, 6.05}, 50)
            .With(&OdDbViewport::setNonRectClipEntityId, ring)
            .With(&OdDbViewport::setNonRectClipOn, true));
    add(CenteredText({243, 101}, 4, "%%uBATHROOM  1:50", styles.lettering));

    add(Circle({243, 72}, 9));
    // Only the left half of the north arrow is filled; the outline around both halves follows.
    add(Hatch({{243, 81}, {239, 64}, {243, 68}}));
    add(ClosedPolyline({{243, 81}, {239, 64}, {243, 68}, {247, 64}}));
    add(CenteredText({243, 83}, 3.2, "N", styles.lettering));
}
