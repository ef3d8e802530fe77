#pragma once

#include "sdk/rx/OdTypes.h"

/// The enumerations that the database shares with the graphics layers.
namespace OdDb
{

enum OpenMode
{
    kNotOpen = -1,
    kForRead = 0,
    kForWrite = 1
};

enum Visibility
{
    kVisible = 0,
    kInvisible = 1
};

/// A line width in hundredths of a millimetre, or the place to take it from.
enum LineWeight : std::int32_t
{
    kLnWtByLwDefault = -3,
    kLnWtByBlock = -2,
    kLnWtByLayer = -1,
    kLnWt000 = 0,
    kLnWt005 = 5,
    kLnWt009 = 9,
    kLnWt013 = 13,
    kLnWt015 = 15,
    kLnWt018 = 18,
    kLnWt020 = 20,
    kLnWt025 = 25,
    kLnWt030 = 30,
    kLnWt035 = 35,
    kLnWt040 = 40,
    kLnWt050 = 50,
    kLnWt053 = 53,
    kLnWt060 = 60,
    kLnWt070 = 70,
    kLnWt080 = 80,
    kLnWt090 = 90,
    kLnWt100 = 100,
    kLnWt106 = 106,
    kLnWt120 = 120,
    kLnWt140 = 140,
    kLnWt158 = 158,
    kLnWt200 = 200,
    kLnWt211 = 211
};

enum PlotStyleNameType : std::int32_t
{
    kPlotStyleNameByLayer = 0,
    kPlotStyleNameByBlock = 1,
    kPlotStyleNameIsDictDefault = 2,
    kPlotStyleNameById = 3
};

enum SubentType : std::int32_t
{
    kNullSubentType = 0,
    kFaceSubentType = 1,
    kEdgeSubentType = 2,
    kVertexSubentType = 3,
    kMlineSubentCache = 4,
    kClassSubentType = 5
};

/// Which operands of an intersection are extended beyond their ends.
enum Intersect
{
    kOnBothOperands = 0,
    kExtendThis = 1,
    kExtendArg = 2,
    kExtendBoth = 3
};

/// The kinds of object snap. Mode n is bit n - 1 of the OSMODE word.
enum OsnapMode
{
    kOsModeEnd = 1,
    kOsModeMid = 2,
    kOsModeCen = 3,
    kOsModeNode = 4,
    kOsModeQuad = 5,
    kOsModeIntersec = 6,
    kOsModeIns = 7,
    kOsModePerp = 8,
    kOsModeTan = 9,
    kOsModeNear = 10,
    kOsModeApint = 12,
    kOsModeExtension = 13,
    kOsModePar = 14
};

enum Planarity
{
    kNonPlanar = 0,
    kPlanar = 1,
    kLinear = 2
};

/// How a viewport shows its geometry. The numbers are those of the graphics system's views.
enum RenderMode : std::int32_t
{
    k2DOptimized = 0,
    kWireframe = 1,
    kHiddenLine = 2,
    kFlatShaded = 3,
    kGouraudShaded = 4,
    kFlatShadedWithWireframe = 5,
    kGouraudShadedWithWireframe = 6
};

enum OrthographicView
{
    kNonOrthoView = 0,
    kTopView = 1,
    kBottomView = 2,
    kFrontView = 3,
    kBackView = 4,
    kLeftView = 5,
    kRightView = 6
};

enum XrefStatus
{
    kXrfNotAnXref = 0,
    kXrfResolved = 1,
    kXrfUnloaded = 2,
    kXrfUnreferenced = 3,
    kXrfFileNotFound = 4,
    kXrfUnresolved = 5
};

} // namespace OdDb
