#pragma once

#include <cstdint>

/// The bits of a node's flag word: its state, and the settings that its graphics depend on.
enum CWzGsNodeFlags : std::uint32_t
{
    kGsNodeGraphicsInvalid = 0x80,
    kGsNodeInvisible = 0x100,
    kGsNodeDetached = 0x200, ///< Has lost its drawable for good.
    kGsNodeListed = 0x400,   ///< Set and cleared again within one walk that must meet each node once.
    kGsNodeBlock = 0x800,
    kGsNodeStyledText = 0x1000,
    kGsNodeViewDependent = 0x2000,
    kGsNodePoint = 0x4000,
    kGsNodeAttribute = 0x8000,
    kGsNodeErased = 0x10000,
    kGsNodeDrawOrderCurrent = 0x20000, ///< A block without it renumbers its entities when it next draws.
    kGsNodeText = 0x80000,
    kGsNodeFillDependent = 0x100000,
    kGsNodeForeignChildren = 0x200000, ///< Has a child in another model.
    kGsNode3dSolid = 0x800000,
    kGsNodeSplineFrame = 0x1000000,
    kGsNodeAnnotative = 0x2000000,
    kGsNodeXref = 0x4000000,
    kGsNodeGroupable = 0x8000000, ///< Looks the same in every view, so is recorded once for all.
    kGsNodeWipeout = 0x10000000,
    kGsNodePlotDependent = 0x20000000,
    kGsNodePaperOrientated = 0x40000000,
};
